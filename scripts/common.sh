# SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the scripts: installs what is missing and builds.
# Sourced, not run; expects ZANDEL_ROOT to be the project's folder.

# What building and running the program need: scripts/run.sh installs these alone.
ZANDEL_PACKAGES=(
    cmake ninja-build g++ qt6-base-dev pkgconf libx11-dev  # build
    libxcb-shm0-dev libxcb-xkb-dev       # the picture box and held keys on X11
    qt6-base-private-dev libwayland-dev wayland-protocols  # the picture box and frames on Wayland
    qt6-wayland                          # running natively on Wayland
    fonts-liberation                     # a face that stands in for Arial
)
# What the tests need besides: scripts/test.sh and the benchmark add them.
ZANDEL_TEST_PACKAGES=(
    xvfb xauth xdotool x11-xkb-utils x11-utils x11-xserver-utils  # tests of the real program
    clang-format                         # the layout check
    reuse                                # the licence check
    dpkg-dev debhelper fakeroot lintian autopkgtest  # the Debian package and its test
    weston                               # the Wayland test
    kwin-wayland                         # the Wayland frames test
    mutter dbus-daemon                   # the test under GNOME's window manager
    at-spi2-core python3-pyatspi         # the test with a screen reader's key listener
)

zandel_install_missing() {
    local missing=() package
    for package in "${ZANDEL_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    if ((${#missing[@]} == 0)); then
        return 0
    fi
    echo "Installing: ${missing[*]}"
    zandel_apt_get update
    zandel_apt_get install -y --no-install-recommends "${missing[@]}"
}

# apt-get as root, waiting up to ten minutes while another apt or dpkg holds its locks. Installing
# waits by apt's own option; apt-get update takes the lists' lock without waiting, whatever the
# option says, so a call that found a lock taken is made again until the time is up.
ZANDEL_APT_LOCK_SECONDS=600
zandel_apt_get() {
    local deadline=$((SECONDS + ZANDEL_APT_LOCK_SECONDS)) log status
    log=$(mktemp)
    while :; do
        status=0
        zandel_as_root env DEBIAN_FRONTEND=noninteractive \
            apt-get -o DPkg::Lock::Timeout="$ZANDEL_APT_LOCK_SECONDS" "$@" 2>"$log" || status=$?
        cat "$log" >&2
        if ((status == 0)) || ! grep -q '^E: Could not get lock' "$log" || ((SECONDS >= deadline)); then
            rm -f "$log"
            return "$status"
        fi
        echo "Another apt holds its lock; trying again" >&2
        sleep 5
    done
}

# Runs a command as root, through sudo where this is not root already.
zandel_as_root() {
    if [[ $(id -u) -ne 0 ]]; then
        sudo "$@"
    else
        "$@"
    fi
}

# Builds into ZANDEL_BUILD (build/ unless set) what ZANDEL_TARGET names, or everything. Arguments:
# further CMake settings.
zandel_build() {
    local folder=${ZANDEL_BUILD:-$ZANDEL_ROOT/build}
    cmake -S "$ZANDEL_ROOT" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build "$folder" ${ZANDEL_TARGET:+--target "$ZANDEL_TARGET"}
}

# Copies what the work tree holds, less the builds and whatever git ignores, into the folder given.
zandel_export_source() {
    local destination=$1
    mkdir -p "$destination"
    if git -C "$ZANDEL_ROOT" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        (cd "$ZANDEL_ROOT" && git ls-files -z --cached --others --exclude-standard |
            while IFS= read -r -d '' file; do [[ -e $file ]] && printf '%s\0' "$file"; done |
            tar --null -T - -cf -) | tar -C "$destination" -xf -
    else
        tar -C "$ZANDEL_ROOT" --exclude='./build*' -cf - . | tar -C "$destination" -xf -
    fi
}

# Fails when a C++ file is not laid out as .clang-format says.
zandel_check_format() {
    (cd "$ZANDEL_ROOT" && find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0 |
        xargs -0 clang-format --dry-run -Werror)
}

# Fails when a file carries no licence and copyright, in its header or in .reuse/dep5.
zandel_check_licences() {
    (cd "$ZANDEL_ROOT" && reuse lint --quiet) || { (cd "$ZANDEL_ROOT" && reuse lint | tail -n 20); return 1; }
}
