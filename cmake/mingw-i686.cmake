# Cross build of the shipped program: 32-bit Windows, MinGW-w64, static runtime.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(PALAVERIX_MINGW_TARGET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
set(PALAVERIX_WINE_LOADER /usr/lib/wine/wine CACHE STRING "Wine loader that runs this build's exes")
