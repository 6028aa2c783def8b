# What the two cross builds share: MinGW-w64 for the target named in
# PALAVERIX_MINGW_TARGET (the toolchain file that includes this sets it), its own
# headers and libraries, the build machine's programs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${PALAVERIX_MINGW_TARGET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PALAVERIX_MINGW_TARGET}-g++-posix)
set(CMAKE_RC_COMPILER ${PALAVERIX_MINGW_TARGET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${PALAVERIX_MINGW_TARGET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
