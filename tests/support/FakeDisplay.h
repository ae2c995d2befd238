// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "TrialDisplay.h"

struct CallLog;

// Records what the trial shows.
class FakeDisplay : public TrialDisplay
{
public:
    explicit FakeDisplay(CallLog &log);

    QImage picture;
    bool startEnabled = true;
    QStringList resultLines;
    int resultWindowShown = 0;
    // When the watched picture was seen, as the display tells it; empty: it cannot tell.
    std::optional<std::chrono::steady_clock::time_point> seen;

    void setPicture(const QImage &image) override;
    void setStartEnabled(bool enabled) override;
    void clearResultList() override;
    void addResultLine(const QString &text) override;
    void showResultWindow() override;
    void watchNextPicture() override;
    std::optional<std::chrono::steady_clock::time_point> watchedPictureSeen() override { return seen; }

private:
    CallLog &m_log;
};
