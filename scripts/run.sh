#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building and running need, builds the program alone, and starts it beside its
# images and seed copy.
set -euo pipefail
ZANDEL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$ZANDEL_ROOT/scripts/common.sh"

zandel_install_missing
# A first build leaves the tests out; one that scripts/test.sh configured keeps them, unbuilt.
settings=()
[[ -f $ZANDEL_ROOT/build/CMakeCache.txt ]] || settings=(-DBUILD_TESTING=OFF)
ZANDEL_TARGET=zandel-programm zandel_build "${settings[@]}"
cd "$ZANDEL_ROOT/build"
exec ./zandel-programm
