#!/usr/bin/env bash
# Wins game after game with the mouse on an X display with a window manager and counts the wins
# whose winner window the window manager shows. A check by hand, not a test: it needs a running
# X server and window manager (e.g. Xvfb and openbox).
#
#   scripts/winner-games.sh DISPLAY SIZE [GAMES] [SECONDS_BETWEEN_CLICKS] [GAMES_PER_START] [BINARY]
#   e.g. Xvfb :11 -screen 0 1920x1080x24 & DISPLAY=:11 openbox & scripts/winner-games.sh :11 1 200 0.15
#
# Two players at the board (computer off); blue drops into columns 1, 1, 2, 2, 3, 3, 4 and wins
# along the bottom row. The winner window's OK starts the next game.
set -euo pipefail

display=${1:?display, e.g. :11}
size=${2:?saved window size, 1 to 3}
games=${3:-200}
pause=${4:-0.15}
perStart=${5:-25}
binary=${6:-$(dirname "$0")/../build/app/plumdrop}
export DISPLAY=$display

case $size in
    1) contentHeight=329 ;;
    2) contentHeight=658 ;;
    3) contentHeight=987 ;;
    *) echo "size must be 1, 2 or 3" >&2; exit 2 ;;
esac
# Middle of each column's third cell, in the board's own coordinates.
columnX=(0 91 146 201 256 311 366 421)
cellY=191
if [ "$size" = 2 ]; then columnX=(0 182 293 403 513 622 733 843); cellY=376; fi
if [ "$size" = 3 ]; then columnX=(0 272 438 602 768 932 1097 1262); cellY=556; fi
for tool in xdotool xwininfo xprop; do
    command -v "$tool" >/dev/null || { echo "$tool is needed" >&2; exit 2; }
done

home=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$home"' EXIT

mapped() {  # window id -> whether the window manager shows it
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

shown=0 missing=0 played=0
while ((played < games)); do
    rm -rf "${home:?}"/*
    prefs="$home/config/com.orvanel.plumdrop"
    mkdir -p "$prefs" "$home/data"
    printf '1\n1\n0\n0\n%s\n0\n12\n' "$size" >"$prefs/Ztb10 Prefs.txt"
    HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data "$binary" >/dev/null 2>&1 &
    pid=$!
    main=$(timeout 20 xdotool search --all --sync --onlyvisible --pid "$pid" --name '^Plumdrop$' | head -n 1 || true)
    [ -n "$main" ] || { echo "start $played: no main window" >&2; exit 1; }
    sleep 1.5
    # The board starts below the menu bar and toolbar.
    height=$(xwininfo -id "$main" | sed -n 's/.*Height: \([0-9]*\).*/\1/p')
    top=$((height - contentHeight))
    for ((g = 0; g < perStart && played < games; ++g)); do
        played=$((played + 1))
        for column in 1 1 2 2 3 3 4; do
            # A click plays into the column the pointer last entered: out and in again first.
            xdotool mousemove --window "$main" 5 $((top + 5)) sleep 0.03 \
                mousemove --window "$main" "${columnX[$column]}" $((top + cellY)) sleep 0.03 click 1
            sleep "$pause"
        done
        winner=
        for ((wait = 0; wait < 50; ++wait)); do
            for w in $(xdotool search --all --pid "$pid" --name '^And the winner is' 2>/dev/null || true); do
                if mapped "$w"; then winner=$w; fi
            done
            [ -n "$winner" ] && break
            sleep 0.1
        done
        if [ -n "$winner" ]; then
            shown=$((shown + 1))
            sleep 0.3  # a player reads it first
            xdotool windowfocus --sync "$winner" 2>/dev/null || true
            xdotool key Return
        else
            windows=$(xdotool search --all --pid "$pid" --name '^And the winner is' 2>/dev/null || true)
            if [ -z "$windows" ]; then
                # A click went astray and nobody won: not a game to count.
                echo "game $played: not won, played again" >&2
                played=$((played - 1))
                xdotool windowfocus --sync "$main" 2>/dev/null || true
                xdotool key ctrl+n
                sleep 0.5
                continue
            fi
            missing=$((missing + 1))
            echo "game $played: winner window made but not shown" >&2
            for w in $windows; do
                xwininfo -id "$w" | grep -E 'Map State|geometry' >&2 || true
                xprop -id "$w" WM_STATE WM_TRANSIENT_FOR _NET_WM_WINDOW_TYPE >&2 || true
            done
            xdotool key Return  # closes the window nobody sees
        fi
        # The next game starts once the winner window has gone.
        for ((wait = 0; wait < 50; ++wait)); do
            still=
            for w in $(xdotool search --all --pid "$pid" --name '^And the winner is' 2>/dev/null || true); do
                if mapped "$w"; then still=1; fi
            done
            [ -z "$still" ] && break
            sleep 0.1
        done
        sleep 0.3
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=
done
echo "size $size, ${pause}s between clicks: winner window shown in $shown of $played won games, missing in $missing"
[ "$missing" = 0 ]
