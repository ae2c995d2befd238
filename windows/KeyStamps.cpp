// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "KeyStamps.h"

#include <algorithm>

#include <QKeyEvent>

bool KeyStamps::Note::matches(const QKeyEvent &event) const
{
    return type == event.type() && key == event.key() && scanCode == event.nativeScanCode();
}

void KeyStamps::restoreStamp(QObject *receiver, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
        return;
    }
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->nativeScanCode() == 0) {
        return;
    }
    if (receiver->isWindowType()) {
        if (key->timestamp() != 0) {
            if (m_notes.size() == MostNotes) {
                m_notes.pop_front();
            }
            m_notes.push_back({key->type(), key->key(), key->nativeScanCode(), key->timestamp()});
            return;
        }
        const auto note = std::find_if(m_notes.begin(), m_notes.end(),
                                       [&](const Note &each) { return each.matches(*key); });
        if (note != m_notes.end()) {
            key->setTimestamp(note->stamp);
            // The bridge hands keys back in order: older notes were kept by the screen reader.
            m_notes.erase(m_notes.begin(), note + 1);
        }
        return;
    }
    // The window handed the key on to a widget, so no bridge held it back.
    if (key->timestamp() != 0 && !m_notes.empty() && m_notes.back().matches(*key) &&
        m_notes.back().stamp == key->timestamp()) {
        m_notes.pop_back();
    }
}
