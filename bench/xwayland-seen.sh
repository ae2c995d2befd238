#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
# SPDX-License-Identifier: GPL-3.0-or-later
# On a screen that refreshes, through XWayland: the program or the floor as an X11 client of a
# headless weston of its own, played by seen-player.py, which waits for weston's presentation of
# each arrow before pressing. Arguments: program or floor, the build folder, the number of trials.
# Prints what seen-player.py prints.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../tests/support/windows.sh"
kind=$1 build=$2 trials=$3
tmp=$(mktemp -d)
weston_pid= pid=
trap '[[ -n $pid ]] && kill "$pid" 2>/dev/null; [[ -n $weston_pid ]] && kill "$weston_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$tmp"' EXIT
export XDG_RUNTIME_DIR=$tmp/runtime XDG_DATA_HOME=$tmp/data
mkdir -m 700 "$XDG_RUNTIME_DIR"
weston --backend=headless-backend.so --use-pixman --xwayland --socket=wayland-seen --idle-time=0 --debug \
    --width=1280 --height=1024 --log="$tmp/weston.log" 2>/dev/null &
weston_pid=$!
display=
for _ in $(seq 600); do
    display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$tmp/weston.log" 2>/dev/null || true)
    [[ -S $XDG_RUNTIME_DIR/wayland-seen && -n $display ]] && break
    sleep 0.05
done
[[ -n $display ]] || { echo "weston started no X server" >&2; exit 1; }
export WAYLAND_DISPLAY=wayland-seen DISPLAY=$display
# The window once shown; no focus asked, which takes a pointer warp (see seen-player.py).
wait_shown() {
    local id
    for _ in $(seq 600); do
        id=$(find_window "$1")
        [[ -n $id ]] && { echo "$id"; return 0; }
        sleep 0.05
    done
    return 1
}
cd "$build" # the seed copy lies here
if [[ $kind == floor ]]; then
    "$build/bench/floor" >/dev/null 2>&1 &
    pid=$!
    window=$(wait_shown Floor)
    python3 "$here/seen-player.py" "$build/bench/photodiode" "$window" \
        "${PICTURE_AREA[@]}" key Return "$trials"
else
    QT_QPA_PLATFORM=xcb "$build/zandel-programm" >/dev/null 2>&1 &
    pid=$!
    window=$(wait_shown Zandel-Programm)
    python3 "$here/seen-player.py" "$build/bench/photodiode" "$window" \
        "${PICTURE_AREA[@]}" "${START[@]}" "$trials" "$XDG_DATA_HOME/zandel-programm/Programme/ppunkte.txt" \
        "${BACK_FROM_RESULT[@]}"
fi
