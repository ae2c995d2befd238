#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command natively on a KWin of its own, on a virtual screen, without a frame plugin (as KWin
# is where Breeze is not installed): it offers frames, but answers that each program draws its own.
# Runs in dbus-run-session.
set -euo pipefail

tmp=$(mktemp -d)
kwin_pid=
cleanup() {
    [[ -n $kwin_pid ]] && kill "$kwin_pid" 2>/dev/null
    wait 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR=$tmp/runtime XDG_CONFIG_HOME=$tmp/config
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir "$XDG_CONFIG_HOME"
printf '[org.kde.kdecoration2]\nNoPlugin=true\n' >"$XDG_CONFIG_HOME/kwinrc"
# A copy, without the file capabilities that the installed one asks for and a container refuses.
cp "$(command -v kwin_wayland)" "$tmp/kwin_wayland"
KWIN_COMPOSE=Q "$tmp/kwin_wayland" --virtual --socket wayland-kwin --width 1280 --height 1024 \
    --no-lockscreen --no-global-shortcuts >"$tmp/kwin.log" 2>&1 &
kwin_pid=$!
for _ in $(seq 600); do
    [[ -S $XDG_RUNTIME_DIR/wayland-kwin ]] && break
    kill -0 "$kwin_pid" 2>/dev/null || { cat "$tmp/kwin.log" >&2; exit 1; }
    sleep 0.05
done
[[ -S $XDG_RUNTIME_DIR/wayland-kwin ]] || { echo "KWin did not start: $(cat "$tmp/kwin.log")" >&2; exit 1; }
env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-kwin ZANDEL_FRAMES_BY_PROGRAM=1 "$@"
