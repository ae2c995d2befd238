#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
# SPDX-License-Identifier: GPL-3.0-or-later
# The platform options take CMake's true and false constants in any letter case, as a packager may
# write them, and refuse anything else by name. Configures only. Arguments: the source folder.
set -uo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Configures into a fresh folder; the log is left in $work/log.
configure() {
    rm -rf "$work/build"
    cmake -S "$source_dir" -B "$work/build" -G Ninja -DBUILD_TESTING=OFF "$@" >"$work/log" 2>&1
}
# Fails unless the build's config header says value (0 or 1) for the option.
expect() {
    local option=$1 value=$2 header=$work/build/display/DisplayConfig.h
    grep -qxF "#define ZANDEL_$option $value" "$header" ||
        fail "ZANDEL_$option is not $value: $(grep "ZANDEL_$option" "$header")"
}

configure -DWITH_X11=off -DWITH_X11_SHM=off -DWITH_WAYLAND=FALSE || { cat "$work/log" >&2; fail "off and FALSE refused"; }
expect WITH_X11 0
expect WITH_X11_SHM 0
expect WITH_WAYLAND 0

# On where the headers are here, in the spellings a packager may use; off as 0 and No.
configure -DWITH_X11=on -DWITH_X11_SHM=No -DWITH_WAYLAND=0 || { cat "$work/log" >&2; fail "on, No and 0 refused"; }
expect WITH_X11 1
expect WITH_X11_SHM 0
expect WITH_WAYLAND 0
configure -DWITH_X11=1 -DWITH_X11_SHM=True -DWITH_WAYLAND=yes || { cat "$work/log" >&2; fail "1, True and yes refused"; }
expect WITH_X11 1
expect WITH_X11_SHM 1
expect WITH_WAYLAND 1

if configure -DWITH_WAYLAND=maybe; then
    fail "WITH_WAYLAND=maybe was taken"
fi
grep -q 'WITH_WAYLAND is "maybe"' "$work/log" || { cat "$work/log" >&2; fail "the refusal does not name the option"; }
echo "PASS: off, FALSE, No and 0 leave the platform code out; on, 1, True and yes build it in; maybe is refused"
