#!/bin/sh
# Builds the program and starts it under Wine (inside Xvfb when there is no display).
set -eu
. "$(dirname "$0")/common.sh"
"$top/scripts/deps.sh"

if can_run_wine32; then arch=win32 toolchain=mingw-i686.cmake loader=/usr/lib/wine/wine
else arch=win64 toolchain=mingw-x86_64.cmake loader=/usr/lib/wine/wine64; fi
configure_and_build "$top/build/$arch" "$toolchain"

export WINEPREFIX="$top/build/run-prefix" WINELOADER="$loader"
exe="$top/build/$arch/palaverix.exe"
if [ -n "${DISPLAY:-}" ]; then
    "$top/scripts/wine-run" "$exe"
else
    xvfb-run -a -s "-screen 0 1280x1024x24" "$top/scripts/wine-run" "$exe"
fi
stop_wine "$WINEPREFIX"
