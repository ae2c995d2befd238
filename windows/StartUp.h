// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include "PlatformError.h"

// What happens before the application object exists and while it opens the display. Without a
// display Qt aborts with English lines; the person gets one German line instead, and no file is
// touched. A fault of the toolkit keeps Qt's lines, which name its cause, before the German one.
namespace StartUp {

// The environment Qt reads as it opens the display.
struct Display
{
    QString x11;      // DISPLAY
    QString wayland;  // WAYLAND_DISPLAY
    QString platform; // QT_QPA_PLATFORM
    // Whether an X server on this machine listens for x11, so that a failed connection was refused
    // (a missing or wrong authorisation), not left unanswered.
    bool x11Listens = false;
};

// Why Qt could not start, from its messages until then (the wordings of its platform plugins on
// Qt 6.4 and 6.8): no display named, one that cannot be reached or refuses, or a fault of the
// toolkit itself (NoWindowSystem).
PlatformError failure(const QStringList &messages, const Display &display);

// Before the application object: leaves out a scale factor Qt cannot paint at, and chooses the
// platform where the person did not.
void prepareEnvironment();
// Holds Qt's messages from here until started(), and turns Qt's abort into the German line.
void holdMessages();
// Passes the held messages on, and from now on follows Qt's line on a lost display with a German
// one.
void started();

} // namespace StartUp
