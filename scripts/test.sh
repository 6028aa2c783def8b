#!/bin/sh
# Builds everything and runs every test: the pure logic natively under the
# sanitizers, then the Windows builds under Wine and Xvfb.
set -eu
. "$(dirname "$0")/common.sh"
. "$top/scripts/emulator32.sh"
"$top/scripts/deps.sh"

# Warnings are errors here, as in CI: a build that warns fails.
configure_and_build "$top/build/native" "" -DCMAKE_BUILD_TYPE=Debug -DPALAVERIX_WERROR=ON
(cd "$top/build/native" && ctest --output-on-failure -j "$jobs")

configure_and_build "$top/build/win32" mingw-i686.cmake -DPALAVERIX_WIN64_BUILD="$top/build/win64" -DPALAVERIX_WERROR=ON
configure_and_build "$top/build/win64" mingw-x86_64.cmake -DPALAVERIX_WERROR=ON

status=0
run_ctest() { # <arch> [ctest args...]
    dir="$top/build/$1"; shift
    (cd "$dir" && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure "$@") || status=1
    stop_wine "$dir/wineprefix"
    stop_wine "$dir/wineprefix-forms"
}

# The whole suite runs on the 64-bit build, and first: while the emulator below is
# registered, every 32-bit process costs a minute or more, and so does making a prefix.
run_ctest win64

case $(wine32_mode) in
native)
    echo "32-bit code runs natively: the whole suite runs on the 32-bit build too, its smoke suite included."
    run_ctest win32
    ;;
*)
    # Through the emulator only the smoke suite of the 32-bit build runs (the whole suite
    # would take hours). The registration made here is removed at the end, also on failure.
    trap emulator32_release EXIT
    trap 'exit 129' HUP
    trap 'exit 130' INT
    trap 'exit 143' TERM
    if emulator32_use; then
        echo "32-bit Wine runs through qemu-user-static: the smoke suite runs on the 32-bit build."
        run_ctest win32 -L smoke32 -j 4
    else
        echo "32-bit Wine cannot run on this machine: the 32-bit build is built, its tests run in the 64-bit build."
    fi
    emulator32_release
    ;;
esac
exit $status
