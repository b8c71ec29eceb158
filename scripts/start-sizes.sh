#!/usr/bin/env bash
# Starts the game again and again on an X display with a window manager, each time with a saved
# window size, and counts the starts whose main window settles at that size's width. A check by
# hand, not a test: it needs a running X server and window manager (e.g. Xvfb and openbox).
#
#   scripts/start-sizes.sh DISPLAY SIZE [STARTS] [BINARY]
#   e.g. Xvfb :11 -screen 0 2560x1600x24 & DISPLAY=:11 openbox & scripts/start-sizes.sh :11 3 50
set -euo pipefail

display=${1:?display, e.g. :11}
size=${2:?saved window size, 1 to 3}
starts=${3:-50}
binary=${4:-$(dirname "$0")/../build/app/plumdrop}

case $size in
    1) want=520 ;;
    2) want=1036 ;;
    3) want=1560 ;;
    *) echo "size must be 1, 2 or 3" >&2; exit 2 ;;
esac
for tool in xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is needed" >&2; exit 2; }
done

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
good=0
widths=()
for ((i = 1; i <= starts; ++i)); do
    rm -rf "$home"/*
    prefs="$home/config/com.orvanel.plumdrop"
    mkdir -p "$prefs" "$home/data"
    printf '1\n1\n0\n0\n%s\n0\n12\n' "$size" >"$prefs/Ztb10 Prefs.txt"
    HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data DISPLAY=$display \
        "$binary" >/dev/null 2>&1 &
    pid=$!
    window=$(DISPLAY=$display timeout 20 xdotool search --all --sync --onlyvisible --pid "$pid" --name '^Plumdrop$' | head -n 1 || true)
    width="no window"
    if [ -n "$window" ]; then
        # Long enough for every late answer of the window manager to have come in.
        sleep 1.5
        width=$(DISPLAY=$display xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p' || true)
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    widths+=("$width")
    [ "$width" = "$want" ] && good=$((good + 1))
done
echo "size $size: $good of $starts starts at width $want"
printf '%s\n' "${widths[@]}" | sort | uniq -c | sed 's/^/  width /'
[ "$good" = "$starts" ]
