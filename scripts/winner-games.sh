#!/usr/bin/env bash
# Plays game after game with the mouse on a screen of its own (Xvfb) under a window manager, and
# counts the games whose end the window manager shows and the keyboard answers: the winner window
# (or the draw message) must appear and close on a key pressed where the keyboard is, as a player
# presses it, with no click into the window first. A check by hand, not a test.
#
#   scripts/winner-games.sh WM SIZE [GAMES] [CASE] [SECONDS_BETWEEN_CLICKS] [GAMES_PER_START] [BINARY]
#   e.g. scripts/winner-games.sh icewm 1 30 status-back
#
# WM: openbox, icewm, fluxbox, jwm, xfwm4, mutter, kwin_x11, marco, metacity, fvwm, or none.
# SIZE: the saved window size, 1 to 3; the screen is 1920x1080, or 2560x1600 for size 3 (which
# does not fit the smaller one); SCREEN=WxH sets another.
# CASE:
#   plain        blue drops into columns 1, 1, 2, 2, 3, 3, 4 and wins along the bottom row
#   status-back  the same with the status window on: it is closed with the window manager's close
#                before the winning stone, and the status update brings it back with the win
#   draw         42 stones and no four, the status window closed before the last one: it comes
#                back with the draw message; the next game starts with Ctrl+N
# Two players at the board (computer off). Every fourth winner window is closed with Escape, the
# rest and every draw message with Return. The winner window's OK starts the next game.
set -euo pipefail

wm=${1:?window manager, e.g. openbox, or none}
size=${2:?saved window size, 1 to 3}
games=${3:-30}
case_=${4:-plain}
pause=${5:-0.15}
perStart=${6:-25}
binary=$(realpath "${7:-$(dirname "$0")/../build/app/plumdrop}")

case $size in
    1) contentHeight=329 screen=1920x1080 ;;
    2) contentHeight=658 screen=1920x1080 ;;
    3) contentHeight=987 screen=2560x1600 ;;
    *) echo "size must be 1, 2 or 3" >&2; exit 2 ;;
esac
screen=${SCREEN:-$screen}
case $case_ in
    plain | status-back) columns=(1 1 2 2 3 3 4) ;;
    draw) columns=(1 4 1 7 2 4 1 6 5 2 2 2 2 3 5 4 6 3 4 4 2 1 1 6 4 1 3 7 7 3 3 7 7 5 7 3 5 5 6 6 5 6) ;;
    *) echo "case must be plain, status-back or draw" >&2; exit 2 ;;
esac
[ "$case_" = plain ] && status=0 || status=1
# Middle of each column's third cell, in the board's own coordinates.
columnX=(0 91 146 201 256 311 366 421)
cellY=191
if [ "$size" = 2 ]; then columnX=(0 182 293 403 513 622 733 843); cellY=376; fi
if [ "$size" = 3 ]; then columnX=(0 272 438 602 768 932 1097 1262); cellY=556; fi
for tool in Xvfb xdotool xwininfo xprop wmctrl; do
    command -v "$tool" >/dev/null || { echo "$tool is needed" >&2; exit 2; }
done
if [ "$wm" != none ]; then
    command -v "$wm" >/dev/null || { echo "$wm is needed" >&2; exit 2; }
fi

home=$(mktemp -d)
pid= xvfb= wmpid=
# Whether a process of the group is alive (one that has ended and waits for its parent to be
# told is not).
groupAlive() { ps -eo pgid=,stat= | awk -v group="$1" '$1 == group && $2 !~ /^Z/ { found = 1 } END { exit !found }'; }
cleanUp() {
    set +e  # every step, whatever the one before gave
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    # The screen before the window manager: a window manager ends when its screen goes, and
    # dbus-run-session then ends the bus. A TERM can hang it for good instead: fluxbox's handler
    # talks to the X server, and when the signal comes in the middle of a request, it waits for
    # the lock that the request it interrupted holds.
    if [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; then
        # Not a child of this shell: gone once it no longer answers.
        for _ in $(seq 50); do kill -0 "$xvfb" 2>/dev/null || break; sleep 0.1; done
    fi
    if [ -n "$wmpid" ]; then
        # Whatever of the group outlives its screen is told to end, and then killed.
        for signal in none TERM KILL; do
            [ "$signal" = none ] || kill -"$signal" -- -"$wmpid" 2>/dev/null
            for _ in $(seq 30); do groupAlive "$wmpid" || break 2; sleep 0.1; done
        done
        wait "$wmpid" 2>/dev/null
    fi
    rm -rf "$home"
}
trap cleanUp EXIT

# A screen of its own, on the first free display.
exec 3< <(Xvfb -displayfd 1 -screen 0 "${screen}x24" -nolisten tcp -noreset 2>/dev/null & echo "pid $!")
read -r _ xvfb <&3
read -r number <&3
export DISPLAY=:$number
if [ "$wm" != none ]; then
    case $wm in
        mutter) start=(mutter --x11 --replace) ;;
        kwin_x11 | marco | metacity) start=("$wm" --replace) ;;
        *) start=("$wm") ;;
    esac
    # In a process group of its own, which it leads (a background job of a script is no group
    # leader, so setsid needs no fork): the group is ended as one.
    setsid dbus-run-session -- "${start[@]}" >/dev/null 2>&1 &
    wmpid=$!
    # The window manager is up once it has claimed the screen.
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
fi

mapped() {  # window id -> whether the window manager shows it
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}
# The mapped windows of the program whose title matches.
shownWindows() {
    local w
    for w in $(xdotool search --all --pid "$pid" --name "$1" 2>/dev/null || true); do
        mapped "$w" && echo "$w"
    done
    return 0
}
# The window that ends the game: the winner window, or the draw message (titled as the main
# window is).
endWindow() {
    if [ "$case_" = draw ]; then
        shownWindows '^Plumdrop$' | grep -v "^$main\$" | head -n 1
    else
        shownWindows '^And the winner is' | head -n 1
    fi
}
click() {
    # A click plays into the column the pointer last entered: out and in again first.
    xdotool mousemove --window "$main" 5 $((top + 5)) sleep 0.03 \
        mousemove --window "$main" "${columnX[$1]}" $((top + cellY)) sleep 0.03 click 1
    sleep "$pause"
}
# Out of the way of the board, beside the main window.
statusAside() {
    local w
    for w in $(shownWindows '^Number of figures on board$'); do
        xdotool windowmove "$w" $((mainX + mainWidth + 40)) "$mainY" 2>/dev/null || true
    done
}

shown=0 answered=0 deaf=0 missing=0 played=0 key=Return
while ((played < games)); do
    rm -rf "${home:?}"/*
    prefs="$home/config/com.orvanel.plumdrop"
    mkdir -p "$prefs" "$home/data"
    printf '1\n1\n0\n%s\n%s\n0\n12\n' "$status" "$size" >"$prefs/Ztb10 Prefs.txt"
    HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data "$binary" >/dev/null 2>&1 &
    pid=$!
    main=$(timeout 20 xdotool search --all --sync --onlyvisible --pid "$pid" --name '^Plumdrop$' | head -n 1 || true)
    [ -n "$main" ] || { echo "start $played: no main window" >&2; exit 1; }
    sleep 1.5
    # The board starts below the menu bar and toolbar.
    eval "$(xdotool getwindowgeometry --shell "$main" | sed 's/^/main/')"
    top=$((mainHEIGHT - contentHeight)) mainWidth=$mainWIDTH
    for ((g = 0; g < perStart && played < games; ++g)); do
        played=$((played + 1))
        statusAside
        sleep 0.2
        last=$((${#columns[@]} - 1))
        for i in "${!columns[@]}"; do
            if [ "$i" = "$last" ] && [ "$status" = 1 ]; then
                for w in $(shownWindows '^Number of figures on board$'); do wmctrl -ic "$w"; done
                sleep 0.5
            fi
            click "${columns[$i]}"
        done
        ending=
        for ((wait = 0; wait < 50; ++wait)); do
            ending=$(endWindow)
            [ -n "$ending" ] && break
            sleep 0.1
        done
        if [ -z "$ending" ]; then
            if [ "$case_" != draw ] && [ -n "$(xdotool search --all --pid "$pid" --name '^And the winner is' 2>/dev/null || true)" ]; then
                missing=$((missing + 1))
                echo "game $played: winner window made but not shown" >&2
                exit 1
            fi
            # A click went astray and the game did not end: not a game to count.
            echo "game $played: not ended, played again" >&2
            played=$((played - 1))
            xdotool windowfocus --sync "$main" 2>/dev/null || true
            xdotool key ctrl+n
            sleep 0.5
            continue
        fi
        shown=$((shown + 1))
        if [ "$case_" = draw ]; then key=Return; elif ((shown % 4 == 0)); then key=Escape; else key=Return; fi
        sleep 0.3  # a player reads it first
        xdotool key "$key"  # where the keyboard is: no focus given first
        gone=
        for ((wait = 0; wait < 30; ++wait)); do
            mapped "$ending" || { gone=1; break; }
            sleep 0.1
        done
        if [ -n "$gone" ]; then
            answered=$((answered + 1))
        else
            deaf=$((deaf + 1))
            echo "game $played: $key did not close the window; keyboard on $(xdotool getwindowfocus 2>/dev/null)," \
                "window $ending, main $main" >&2
            # A click into it gives it the keyboard, so that the next game can start.
            xdotool mousemove --window "$ending" 10 10 click 1 sleep 0.2 key Return
            sleep 0.5
            mapped "$ending" && { echo "the window does not close" >&2; exit 1; }
        fi
        sleep 0.3
        if [ "$case_" = draw ]; then
            xdotool windowfocus --sync "$main" 2>/dev/null || true
            xdotool key ctrl+n
            sleep 0.5
        fi
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=
done
echo "$wm, size $size, $case_: shown in $shown of $played games, closed by the key in $answered," \
    "deaf to it in $deaf, missing in $missing"
[ "$missing" = 0 ] && [ "$deaf" = 0 ]
