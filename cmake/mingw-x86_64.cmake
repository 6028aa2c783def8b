# Same program for 64-bit Windows. Tests run this build where the host cannot
# execute 32-bit code (then only 64-bit Wine works); the code is pointer-size clean.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(PALAVERIX_MINGW_TARGET x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
set(PALAVERIX_WINE_LOADER /usr/lib/wine/wine64 CACHE STRING "Wine loader that runs this build's exes")
