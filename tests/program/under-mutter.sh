#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Under GNOME's window manager, which prevents focus stealing: a fast trial whose keys keep coming
# after the tenth hit still brings the result window to the front with the focus; neither window
# offers to be resized, minimised or maximised, and each frame is centred; but a person who clicks
# into another program right after the tenth hit keeps the focus there. Runs in dbus-run-session.
source "$(dirname "$0")/common.sh"

mutter --x11 --replace --sm-disable >"$tmp/mutter.log" 2>&1 &
wm=$!
stop_wm() {
    kill "$wm" 2>/dev/null || true
    wait "$wm" 2>/dev/null || true
    cleanup
}
trap stop_wm EXIT
for _ in $(seq 600); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "mutter did not start: $(cat "$tmp/mutter.log")"

# Whether a window's frame, title bar included, is centred on the screen within 2 px; waits up to
# 30 s, as the window is centred again once mutter has told its frame. Keeps what it saw in $framing.
framing=
wait_centred() {
    local left right top bottom x y width height screen_width screen_height centre_x centre_y
    read -r screen_width screen_height < <(xwininfo -root |
        awk '/^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print w, h }')
    for _ in $(seq 600); do
        read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
        read -r x y width height < <(xwininfo -id "$1" |
            awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 } /^  Width:/ { w = $2 }
                 /^  Height:/ { h = $2 } END { print x, y, w, h }')
        framing="client at $x,$y ${width}x$height, extents $left $right $top $bottom"
        if [[ $left =~ ^[0-9]+$ && $top =~ ^[0-9]+$ ]]; then
            centre_x=$(( (x - left) * 2 + width + left + right ))
            centre_y=$(( (y - top) * 2 + height + top + bottom ))
            (( centre_x - screen_width >= -2 && centre_x - screen_width <= 2 &&
               centre_y - screen_height >= -2 && centre_y - screen_height <= 2 )) && return 0
        fi
        sleep 0.05
    done
    return 1
}

cp "$seed" ppunkte.txt
export QT_LOGGING_RULES="zandel.display.debug=true;zandel.files.debug=true"
start_program
main=$(wait_window "Zandel-Programm") || fail "the main window did not appear"
# Clicked once it stands where it stays: a click while it moves may miss Start.
wait_centred "$main" || fail "frame not centred: $framing"
# Clicks once the point is the window's own: under mutter 48 the frame of a window just hidden may
# stand over it for a while.
click_when_reachable() {
    xdotool mousemove --window "$1" "$2" "$3"
    for _ in $(seq 200); do
        [[ $(xdotool getmouselocation --shell | sed -n 's/^WINDOW=//p') == "$1" ]] && break
        sleep 0.05
    done
    xdotool click 1
}
# Start, then keys until a score is written.
play_trial() {
    click_when_reachable "$main" "${START[@]}"
    local size_before
    size_before=$(stat -c %s "$score")
    for _ in $(seq 300); do
        xdotool key --delay 10 Up Right Down Left
        [[ $(stat -c %s "$score") -gt $size_before ]] && break
    done
    [[ $(stat -c %s "$score") -gt $size_before ]] || fail "the trial did not finish"
}
play_trial
# Keys still coming while the result window opens.
xdotool key --delay 10 $(printf "Up Right Down Left %.0s" $(seq 10))

result=
active=
for _ in $(seq 600); do
    result=$(find_window 'Ergebnis Zandel')
    active=$(xdotool getactivewindow 2>/dev/null || true)
    [[ -n $result && $active == "$result" ]] && break
    sleep 0.05
done
[[ -n $result ]] || fail "the result window was not shown"
[[ $active == "$result" ]] ||
    fail "the result window did not take the focus: $(xprop -id "$result" _NET_WM_STATE)"
on_top=$(xprop -root _NET_CLIENT_LIST_STACKING | awk '{ print $NF }')
(( on_top == result )) || fail "the result window is not on top: $(xprop -root _NET_CLIENT_LIST_STACKING)"

# A fixed frame: moving and closing only (Motif functions 0x24), border, title and menu (0x1a); and
# what mutter then allows.
for window in "$main" "$result"; do
    hints=$(xprop -id "$window" _MOTIF_WM_HINTS)
    [[ $hints == *'= 0x3, 0x24, 0x1a, 0x0, 0x0' ]] || fail "Motif hints: $hints"
    allowed=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)
    [[ $allowed == *_NET_WM_ACTION_CLOSE* ]] || fail "no close: $allowed"
    [[ $allowed != *MINIMIZE* && $allowed != *MAXIMIZE* && $allowed != *RESIZE* && $allowed != *FULLSCREEN* ]] ||
        fail "more allowed than moving and closing: $allowed"
done

for window in "$main" "$result"; do
    wait_centred "$window" || fail "frame not centred: $framing"
done
# Clicks Zurück in a window until it is hidden: mutter 48 may pass over a click that comes as its
# frames client is still drawing the frame.
go_back() {
    for _ in 1 2 3; do
        click_at "$1" "${@:3}"
        for _ in $(seq 40); do
            [[ -z $(find_window "$2") ]] && return 0
            sleep 0.05
        done
    done
    return 1
}
# Shown again and again, the result and rules windows stay centred: mutter tells Qt the frame's
# place as a withdrawn window's own, which once moved them up by a title bar at every showing.
for round in 1 2 3; do
    go_back "$result" 'Ergebnis Zandel' "${BACK_FROM_RESULT[@]}" ||
        fail "Zurück did not hide the result window at showing $round"
    click_at "$main" "${EXPLANATION[@]}"
    rules=$(wait_window 'Erklärung Zandel-Programm') || fail "the rules window was not shown"
    wait_centred "$rules" || fail "rules frame not centred at showing $round: $framing"
    # Zurück has the keyboard focus. Mutter 48's frames client may leave the frame of a window shown
    # anew below the main window's, while mutter's own stack has it on top, so a click there can
    # land in the main window.
    xdotool key space
    wait_window_gone 'Erklärung Zandel-Programm' || fail "Zurück did not hide the rules window at showing $round"
    play_trial
    result=$(wait_window 'Ergebnis Zandel') || fail "the result window was not shown again"
    wait_centred "$result" || fail "result frame not centred at showing $((round + 1)): $framing"
done

# Another program, and a person who turns to it after the tenth key, while the score waits for
# another copy's lock: the result window opens after the click, but the window manager must not hand
# it the focus, since the person's last input to this program came before the click.
click_at "$result" "${BACK_FROM_RESULT[@]}"
wait_window_gone 'Ergebnis Zandel' || fail "Zurück did not hide the result window"
xmessage -buttons '' -geometry 400x200+0+0 'Ein anderes Programm' &
other_pid=$!
trap 'kill "$other_pid" 2>/dev/null || true; stop_wm' EXIT
other=$(wait_window xmessage) || fail "the other program's window did not appear"
hold_score_lock
click_at "$main" "${START[@]}"
play_until_score_waits || fail "the second trial's score did not wait for the lock"
click_at "$other" 20 20
for _ in $(seq 600); do
    [[ $(xdotool getactivewindow 2>/dev/null) == "$other" ]] && break
    sleep 0.05
done
[[ $(xdotool getactivewindow 2>/dev/null) == "$other" ]] || fail "the click did not focus the other program"
asked_before=$(grep -c 'asking for Ergebnis' "$tmp/err" || true)
let_go_of_score_lock
# The program asks for the result window until it is active, or for five seconds.
for _ in $(seq 600); do
    (( $(grep -c 'asking for Ergebnis' "$tmp/err" || true) > asked_before )) && break
    sleep 0.05
done
(( $(grep -c 'asking for Ergebnis' "$tmp/err" || true) > asked_before )) || fail "the asking did not end"
result=$(find_window 'Ergebnis Zandel')
[[ -n $result ]] || fail "the second result window was not shown"
active=$(xdotool getactivewindow 2>/dev/null || true)
[[ $active == "$other" ]] || fail "the focus went from the other program to window $active (result: $result)"
echo "PASS: under mutter the result window is in front with the focus, every frame fixed and centred at every showing;" \
    "a click into another program keeps the focus there"
