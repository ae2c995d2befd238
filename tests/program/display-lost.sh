#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
# SPDX-License-Identifier: GPL-3.0-or-later
# A display that goes away in the middle of a trial ends the program with status 1 and a German line
# after Qt's, and writes no score line. One that goes away while a finished score waits for another
# copy's lock does not cost the score: it is written once the lock comes, then the program ends.
source "$(dirname "$0")/common.sh"

cp "$seed" ppunkte.txt
export QT_LOGGING_RULES="zandel.files.debug=true"
server= compositor=
trap '[[ -z $compositor ]] || kill -9 -- -"$compositor" 2>/dev/null || true
      [[ -z $server ]] || kill "$server" 2>/dev/null || true
      cleanup' EXIT

# An X server of the program's own, which the test can take away; sets DISPLAY.
start_server() {
    rm -f "$tmp/display"
    Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1280x1024x24 3>"$tmp/display" 2>/dev/null &
    server=$!
    for _ in $(seq 200); do
        [[ -s $tmp/display ]] && break
        sleep 0.05
    done
    [[ -s $tmp/display ]] || fail "Xvfb did not start"
    export DISPLAY=:$(<"$tmp/display")
}
lose_server() {
    kill -9 "$server"
    wait "$server" 2>/dev/null || true
    server=
}
expect_german_line() {
    grep -qxF "Verbindung zur grafischen Anzeige verloren: $DISPLAY" "$tmp/err" ||
        fail "no German line for the lost display $DISPLAY"
}

# 1. In the middle of a trial.
start_server
start_program
main=$(wait_window "Zandel-Programm") || fail "the program did not come up"
click_at "$main" "${START[@]}"
xdotool key --delay 20 Up Right Down Left
lose_server
wait_exit || fail "the program outlived its display"
[[ $status -eq 1 ]] || fail "exit status $status, not 1, for a display lost mid-trial"
expect_german_line
cmp "$seed" "$score" || fail "a trial that was not finished wrote a score line"

# 2. While a finished score waits for another copy's lock.
start_server
start_program
main=$(wait_window "Zandel-Programm") || fail "the program did not come up again"
hold_score_lock
click_at "$main" "${START[@]}"
play_until_score_waits || fail "the finished score did not wait for the lock"
lose_server
kill -0 "$pid" 2>/dev/null || fail "the program ended with the display while the score waited"
let_go_of_score_lock
wait_exit || fail "the program did not end after the score was written"
[[ $status -eq 1 ]] || fail "exit status $status, not 1, after the display was lost"
expect_german_line
added=$(tail -c +$(($(stat -c %s "$seed") + 1)) "$score")
[[ $added =~ ^\ ([0-9]{1,3})$'\r'$ ]] || fail "not one score line after the lost display: $(printf '%s' "$added" | od -An -c)"

# 3. The same natively on Wayland: a compositor of the program's own, shown on the X server and
#    driven through it. Its output is about the main window's size, so a click at its lower left
#    falls on the window, which takes the keys then: Tab goes to Start.
before=$(stat -c %s "$score")
start_server
export XDG_RUNTIME_DIR=$tmp/runtime QT_LOGGING_RULES="zandel.files.debug=true;zandel.display.debug=true"
mkdir -m 700 "$XDG_RUNTIME_DIR"
setsid weston --backend=x11-backend.so --use-pixman --width=1027 --height=797 --socket=wayland-lost \
    --idle-time=0 --log="$tmp/weston.log" >/dev/null 2>&1 &
compositor=$!
for _ in $(seq 200); do [[ -S $XDG_RUNTIME_DIR/wayland-lost ]] && break; sleep 0.05; done
WAYLAND_DISPLAY=wayland-lost QT_QPA_PLATFORM=wayland start_program
for _ in $(seq 600); do grep -q "pictures: " "$tmp/err" && break; sleep 0.05; done
hold_score_lock
xdotool mousemove 1 1 sleep 0.2 mousemove 100 600 sleep 0.2 click 1 sleep 0.2 key Tab space
play_until_score_waits || fail "natively on Wayland, the finished score did not wait for the lock"
kill -9 -- -"$compositor" # with the clients it started
compositor=
kill -0 "$pid" 2>/dev/null || fail "the program ended with the compositor while the score waited"
# The other copy lets go once the program has taken the loss in, and Qt may tell of it again then.
for _ in $(seq 600); do grep -q "verloren: wayland-lost" "$tmp/err" && break; sleep 0.05; done
let_go_of_score_lock
wait_exit || fail "the program did not end after the score was written"
[[ $status -eq 1 ]] || fail "exit status $status, not 1, after the compositor was lost"
grep -qxF "Verbindung zur grafischen Anzeige verloren: wayland-lost" "$tmp/err" || fail "no German line for the lost compositor"
[[ $(tail -c +$((before + 1)) "$score") =~ ^\ [0-9]{1,3}$'\r'$ ]] || fail "natively on Wayland, not one score line"
echo "PASS: a lost display or compositor ends the program in German; a waiting score was still written"
