#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
# SPDX-License-Identifier: GPL-3.0-or-later
# The package's files under a root folder (/ where it is installed): the desktop entry's command,
# found on the PATH as the menu finds it, starts the program from another folder, and one trial
# appends its score. Arguments: the root folder, the seed copy.
source "$(dirname "$0")/common.sh"
root=${1%/}

entry=$root/usr/share/applications/zandel-programm.desktop
command=$(sed -n 's/^Exec=//p' "$entry") || fail "no desktop entry at $entry"
program=$(PATH=$root/usr/local/bin:$root/usr/bin:$root/bin:$root/usr/games command -v "$command") ||
    fail "$command is not on the PATH"
play_one_trial_and_quit
echo "PASS: $program, the menu's command, scored $points"
