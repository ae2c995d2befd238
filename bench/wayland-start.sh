#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up natively on Wayland, on a headless weston of its own: from the launch to the compositor's
# first repaint that shows the window (its timeline), for the program and for a minimal Qt window.
# Arguments: the build folder, the number of runs. Prints "program baseline", medians in ms.
set -euo pipefail
build=$1 runs=$2
tmp=$(mktemp -d)
weston_pid=
trap '[[ -n $weston_pid ]] && kill "$weston_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$tmp"' EXIT
export XDG_RUNTIME_DIR=$tmp/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
weston --backend=headless-backend.so --use-pixman --socket=wayland-start --idle-time=0 --debug \
    --width=1100 --height=800 --log="$tmp/weston.log" 2>/dev/null &
weston_pid=$!
for _ in $(seq 600); do
    [[ -S $XDG_RUNTIME_DIR/wayland-start ]] && break
    sleep 0.05
done
export WAYLAND_DISPLAY=wayland-start

# CLOCK_MONOTONIC in seconds, the timeline's clock.
now() { perl -MTime::HiRes=clock_gettime,CLOCK_MONOTONIC -e 'printf "%.6f\n", clock_gettime(CLOCK_MONOTONIC)'; }
# When the first repaint showed the surface of the window titled $1, from the timeline in $2.
first_shown() {
    awk -v title="'$1'" '
        /"type":"weston_surface"/ && index($0, title) { split($0, f, /[:,]/); surface = f[2] + 0 }
        surface && /"N":"core_flush_damage"/ && index($0, "\"ws\":" surface ",") {
            match($0, /"T":\[[0-9]+, *[0-9]+\]/); split(substr($0, RSTART + 5, RLENGTH - 6), t, /, */)
            printf "%.6f\n", t[1] + t[2] / 1e9; exit
        }' "$2"
}
# Milliseconds from the launch of a command to the first picture of its window titled $1.
start_time() {
    local title=$1 debug pid start shown=
    shift
    weston-debug timeline >"$tmp/timeline" 2>/dev/null &
    debug=$!
    sleep 0.3 # subscribed
    start=$(now)
    env -u DISPLAY QT_QPA_PLATFORM=wayland "$@" >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 400); do
        shown=$(first_shown "$title" "$tmp/timeline")
        [[ -n $shown ]] && break
        sleep 0.025
    done
    kill "$pid" "$debug" 2>/dev/null || true
    wait "$pid" "$debug" 2>/dev/null || true
    [[ -n $shown ]] && awk -v a="$shown" -v b="$start" 'BEGIN { printf "%.1f\n", (a - b) * 1000 }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

cd "$build" # the seed copy lies here
start_time "Zandel-Programm" "$build/zandel-programm" >/dev/null # seeds the score file, uncounted
program=() baseline=()
for _ in $(seq "$runs"); do
    program+=("$(start_time "Zandel-Programm" "$build/zandel-programm")")
    baseline+=("$(start_time "Minimal" "$build/bench/bench-minimal-window")")
done
echo "$(printf '%s\n' "${program[@]}" | median) $(printf '%s\n' "${baseline[@]}" | median)"
