// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QPushButton>

#include "CallLog.h"
#include "FakeRuntime.h"
#include "Form1.h"
#include "PictureBox.h"
#include "PlatformError.h"
#include "TrialFolders.h"

// The main window on the runtime double, shown and active (or shown only, where the compositor
// decides); errors are recorded instead of shown.
struct WindowRig
{
    TrialFolders folders;
    CallLog log;
    FakeRuntime runtime{folders.drive(), folders.application(), log};
    QList<PlatformError> errors;
    Form1 form1{runtime, [this](const PlatformError &error) { errors.append(error); }};

    explicit WindowRig(bool activate = true);

    void activateMainWindow();
    PictureBox *picture() const;
    QPushButton *button(const char *name) const
    {
        return form1.findChild<QPushButton *>(QLatin1String(name));
    }
    void click(const char *name) const;
    // Presses a key where the keyboard focus is, as a person would.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Start, then the right arrow key for each of ten arrows.
    void playTrial();
    // Ten equal arrows, each answered at once through the trial itself: only the blanks between
    // them tell them apart.
    void playEqualArrows();
};
