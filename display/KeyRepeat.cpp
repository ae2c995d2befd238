// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "KeyRepeat.h"

#include "DisplayPlatform.h"

namespace KeyRepeat {

void sendRepeatsWithoutReleases()
{
    static bool done = false;
    if (!done) {
        done = true;
        DisplayPlatform::current().sendRepeatsWithoutReleases();
    }
}

} // namespace KeyRepeat
