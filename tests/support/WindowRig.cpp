// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowRig.h"

#include <QApplication>
#include <QTest>

WindowRig::WindowRig(bool activate)
{
    form1.show();
    if (activate) {
        activateMainWindow();
    }
}

void WindowRig::activateMainWindow()
{
    form1.activateWindow();
    // Every later key press needs the focus in this window, so the run stops here.
    if (!QTest::qWaitForWindowActive(&form1)) {
        qFatal("the main window did not become active");
    }
}

PictureBox *WindowRig::picture() const
{
    return form1.findChild<PictureBox *>(QStringLiteral("Picture1"));
}

void WindowRig::click(const char *name) const
{
    QTest::mouseClick(button(name), Qt::LeftButton);
}

void WindowRig::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // Static, because the key goes to the application's focus widget rather than to form1.
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

void WindowRig::playEqualArrows()
{
    // HitsPerTrial + 1 draws, all of slot 0: one for the first arrow and one after each hit, so
    // every arrow is up.
    for (int hit = 0; hit <= Trial::HitsPerTrial; ++hit) {
        runtime.feedSlots({0});
    }
    form1.trial().start();
    for (int hit = 0; hit < Trial::HitsPerTrial; ++hit) {
        // The trial is called directly, with no key events and no window in between.
        form1.trial().keyDown(Trial::KeyUp);
    }
}

void WindowRig::playTrial()
{
    const int arrows[] = {1, 3, 0, 2, 2, 1, 0, 3, 3, 1, 0};
    // Indexed by slot, in the arrow table's order: up, right, down, left.
    const Qt::Key keys[] = {Qt::Key_Up, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left};
    // Eleven draws, as start shows one arrow and each hit draws the next.
    for (int slot : arrows) {
        runtime.feedSlots({slot});
    }
    // The person comes back to the main window, as after reading a result.
    activateMainWindow();
    click("Command1");
    for (int hit = 0; hit < Trial::HitsPerTrial; ++hit) {
        press(keys[arrows[hit]]);
    }
}
