#!/bin/sh
# Builds everything and runs every test: the pure logic natively under the
# sanitizers, then the Windows builds under Wine and Xvfb.
set -eu
. "$(dirname "$0")/common.sh"
"$top/scripts/deps.sh"

configure_and_build "$top/build/native" "" -DCMAKE_BUILD_TYPE=Debug
(cd "$top/build/native" && ctest --output-on-failure)

configure_and_build "$top/build/win32" mingw-i686.cmake
configure_and_build "$top/build/win64" mingw-x86_64.cmake

status=0
for arch in win64 win32; do
    if [ "$arch" = win32 ] && ! can_run_wine32; then
        echo "32-bit Wine cannot run on this machine: the 32-bit build is built, its tests run in the 64-bit build."
        continue
    fi
    dir="$top/build/$arch"
    (cd "$dir" && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure) || status=1
    stop_wine "$dir/wineprefix"
done
exit $status
