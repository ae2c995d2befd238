// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FakeDisplay.h"

#include "CallLog.h"

FakeDisplay::FakeDisplay(CallLog &log) : m_log(log) {}

// Each method logs a fixed word before storing its value, so tests check both the order of calls
// and the final state.
void FakeDisplay::setPicture(const QImage &image)
{
    m_log.add(QStringLiteral("picture"));
    picture = image;
}

void FakeDisplay::setStartEnabled(bool enabled)
{
    m_log.add(enabled ? QStringLiteral("start on") : QStringLiteral("start off"));
    startEnabled = enabled;
}

void FakeDisplay::clearResultList()
{
    m_log.add(QStringLiteral("list clear"));
    resultLines.clear();
}

void FakeDisplay::addResultLine(const QString &text)
{
    m_log.add(QStringLiteral("list add"));
    resultLines.append(text);
}

void FakeDisplay::watchNextPicture()
{
    // This only logs. The sighting that watchedPictureSeen reports comes from the public seen
    // field, which the test sets.
    m_log.add(QStringLiteral("watch"));
}

void FakeDisplay::showResultWindow()
{
    m_log.add(QStringLiteral("result shown"));
    // The count lets a test tell how often the result window opened.
    ++resultWindowShown;
}
