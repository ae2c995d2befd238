#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: built by scripts/package.sh and passed by lintian, with the files it must hold.
# As root, where the package is not installed yet, Debian's own test (debian/tests) runs on it with
# autopkgtest, which installs it; it is then removed, and must leave none of its files behind.
# Otherwise the machine is left as it is: the package is unpacked into a folder of the test's, and
# its menu command plays a trial there. Arguments: unused, the seed copy.
source "$(dirname "$0")/common.sh"
ZANDEL_ROOT=$(cd "$(dirname "$0")/../.." && pwd)
source "$ZANDEL_ROOT/scripts/common.sh"

bash "$ZANDEL_ROOT/scripts/package.sh" "$tmp/package" >"$tmp/package.log" 2>&1 ||
    { tail -n 40 "$tmp/package.log" >&2; fail "scripts/package.sh failed"; }
deb=$(tail -n 1 "$tmp/package.log")
[[ -f $deb ]] || fail "scripts/package.sh did not end with the package's path: $deb"

expected=(
    usr/games/zandel-programm
    usr/lib/zandel-programm/zandel-programm
    usr/lib/zandel-programm/leer.jpg
    usr/lib/zandel-programm/Zandel_oben.jpg
    usr/lib/zandel-programm/ppunkte.txt
    usr/share/applications/zandel-programm.desktop
    usr/share/metainfo/invalid.zandel_programm.ZandelProgramm.metainfo.xml
    usr/share/icons/hicolor/48x48/apps/zandel-programm.png
    usr/share/icons/hicolor/scalable/apps/zandel-programm.svg
    usr/share/man/man6/zandel-programm.6.gz
    usr/share/doc/zandel-programm/copyright
)
contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
for file in "${expected[@]}"; do
    grep -qxF "./$file" <<<"$contents" || fail "not in the package: $file"
done

installed_before=$(dpkg-query -W -f='${Status}' zandel-programm 2>/dev/null || true)
if [[ $(id -u) -ne 0 || $installed_before == *" installed" ]]; then
    [[ $(id -u) -ne 0 ]] && why="not root" || why="zandel-programm was installed before the test and is left as it was"
    unpacked=$tmp/unpacked
    dpkg-deb -x "$deb" "$unpacked"
    bash "$ZANDEL_ROOT/tests/program/menu-command.sh" "$unpacked" "$unpacked/usr/lib/zandel-programm/ppunkte.txt" ||
        fail "the unpacked package did not play a trial"
    echo "PASS: package built, passed by lintian and played unpacked in a folder; $why, so it was not installed"
    exit 0
fi

# autopkgtest runs the tests from a copy of the source tree; the builds stay out of it.
zandel_export_source "$tmp/source"
remove_package() { zandel_apt_get remove --purge -y zandel-programm >>"$tmp/apt.log" 2>&1; }
trap 'remove_package || true; cleanup' EXIT
autopkgtest "$deb" "$tmp/source/" -- null >"$tmp/autopkgtest.log" 2>&1 ||
    { cat "$tmp/autopkgtest.log" >&2; fail "autopkgtest failed"; }
grep -E '^play-trial +PASS' "$tmp/autopkgtest.log" || { cat "$tmp/autopkgtest.log" >&2; fail "play-trial did not pass"; }
mapfile -t installed < <(dpkg -L zandel-programm)
for file in "${expected[@]}"; do
    [[ -f /$file ]] || fail "not installed: /$file"
done

remove_package || fail "apt-get could not remove the package"
for file in "${installed[@]}"; do
    [[ -d $file || ! -e $file ]] || fail "left behind after removal: $file"
done
[[ ! -e /usr/lib/zandel-programm ]] || fail "the program folder was left behind"
echo "PASS: autopkgtest installed the package and played a trial from its menu command; removed cleanly"
