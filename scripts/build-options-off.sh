#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program with every platform option off, as a packager for a system without X11 or
# Wayland headers might, into build-options-off/; fails on a compiler warning. Runs the quick tests,
# the held-key tests and the lost display, whose outcome must not depend on the options.
set -euo pipefail
ZANDEL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$ZANDEL_ROOT/scripts/common.sh"

ZANDEL_PACKAGES+=("${ZANDEL_TEST_PACKAGES[@]}")
zandel_install_missing
ZANDEL_BUILD=$ZANDEL_ROOT/build-options-off zandel_build -DWITH_X11=OFF -DWITH_X11_SHM=OFF -DWITH_WAYLAND=OFF \
    -DBUILD_TESTING=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cd "$ZANDEL_ROOT/build-options-off"
ctest --output-on-failure -L unit
ctest --output-on-failure -R '^(HeldKey|program-display-lost$)'

