// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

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

// The scale factors Qt takes from QT_SCALE_FACTOR and QT_SCREEN_SCALE_FACTORS, within which the
// main window is usable. Qt takes any number: at 0 or below its painting can crash (Qt 6.4, at
// -1), at 0.001 the window is one pixel, at 1e9 no window comes at all, and at 100 the pictures
// take gigabytes. Below a half, the arrows and texts are too small to see; above 4, the main window
// takes 4108 x 2940 pixels, more than the largest screens, before a desktop's own scale.
inline constexpr double SmallestScale = 0.5;
inline constexpr double LargestScale = 4;
// Whether every factor in such a value, if a number, lies within them.
bool usableScaleFactors(const QString &factors);

// Before the application object: leaves out scale factors outside those bounds, with a line saying
// so, and chooses the platform where the person did not.
void prepareEnvironment();
// Holds Qt's messages from here until started(), and turns Qt's abort into the German line.
void holdMessages();
// Passes the held messages on, and from now on follows Qt's line on a lost display with a German
// one, then lastWords (while set), before Qt ends the program.
void started();
void whenDisplayLost(std::function<void()> lastWords);

} // namespace StartUp
