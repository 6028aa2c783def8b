# Shared by the run and test scripts: where the builds live and which Wine runs them.
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

# The shipped program is 32-bit. Some Linux kernels cannot run 32-bit code, and then
# 32-bit Wine cannot start; there the 64-bit build of the same sources is what runs.
can_run_wine32() { /usr/lib/wine/wine --version >/dev/null 2>&1; }

configure_and_build() { # <build dir> <toolchain file or empty> [cmake args...]
    dir=$1; toolchain=$2; shift 2
    if [ -n "$toolchain" ]; then
        set -- -DCMAKE_TOOLCHAIN_FILE="$top/cmake/$toolchain" "$@"
    fi
    cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
}

stop_wine() { # <prefix>
    [ -d "$1" ] && WINEPREFIX=$1 wineserver -k 2>/dev/null || true
}
