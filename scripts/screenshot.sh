#!/bin/sh
# Starts the program under Xvfb in a scratch folder, opens the options panel with a
# click on "options" and saves a picture of the main window as docs/main-window.png
# (the README shows it).
set -eu
. "$(dirname "$0")/common.sh"
"$top/scripts/deps.sh"
configure_and_build "$top/build/win64" mingw-x86_64.cmake

work="$top/build/screenshot"
rm -rf "$work/app"
mkdir -p "$work/app"
cp "$top/build/win64/palaverix.exe" "$work/app/"
export WINEPREFIX="$work/prefix" WINELOADER=/usr/lib/wine/wine64

xvfb-run -a -s "-screen 0 1024x768x24" sh -c '
    "$1/scripts/wine-run" "$2/app/palaverix.exe" &
    for i in $(seq 1 120); do
        id=$(xdotool search --name "^Palaverix\$" 2>/dev/null | head -n 1) && [ -n "$id" ] && break
        sleep 0.5
    done
    sleep 2
    eval "$(xdotool getwindowgeometry --shell "$id")"
    # "options" lies at 332..381, 7..26 of the client area (465 high), which ends at the
    # bottom of the window whether or not the window has a frame of its own.
    xdotool mousemove $((X + 356)) $((Y + HEIGHT - 465 + 16)) click 1
    sleep 2
    xdotool mousemove 0 0
    sleep 1
    eval "$(xdotool getwindowgeometry --shell "$id")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" "$1/docs/main-window.png"
    wineserver -k
' sh "$top" "$work"
echo "saved docs/main-window.png"
