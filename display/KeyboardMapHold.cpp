// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "KeyboardMapHold.h"

#include "DisplayLog.h"
#include "DisplayPlatform.h"

// The platform's own hold wins. Otherwise a plain KeyboardMapHold is returned, so the result is
// never null.
std::unique_ptr<KeyboardMapHold> KeyboardMapHold::create()
{
    if (std::unique_ptr<KeyboardMapHold> hold = DisplayPlatform::current().keyboardMapHold()) {
        return hold;
    }
    qCDebug(lcDisplay, "keyboard map: read whenever the platform says");
    return std::make_unique<KeyboardMapHold>();
}
