// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <deque>

#include <QEvent>

class QKeyEvent;
class QObject;

// Gives the key events that an accessibility bridge holds back, while a screen reader listens to
// the keys, their time stamps back. Qt's bridge takes a key from the window, asks the screen reader
// whether it wants it, and posts the window a copy without the stamp; a held key's repeats, which
// an X server sends as a release and a press with one stamp, would then count as new presses. So
// each stamped key that arrives at a window is noted, in order; one that then reaches a widget was
// not held back and is forgotten, and a copy without a stamp takes the oldest note that matches.
// Only keys with a scan code are noted: those come from a keyboard.
class KeyStamps
{
public:
    // For every event, before Qt delivers it: notes a stamped key at a window, or gives a copy
    // without a stamp the stamp of the key it copies.
    void restoreStamp(QObject *receiver, QEvent *event);

private:
    struct Note
    {
        QEvent::Type type;
        int key;
        quint32 scanCode;
        quint64 stamp;
        bool matches(const QKeyEvent &event) const;
    };
    // A screen reader that keeps a key for itself leaves its note behind; a bounded number of notes
    // is plenty for the keys the bridge holds at once.
    static constexpr std::size_t MostNotes = 64;
    std::deque<Note> m_notes;
};
