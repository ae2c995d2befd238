// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>

#include "KeyStamps.h"

// The application object. An exception that leaves any event handler (memory running out while Qt
// paints, say) ends the program through the German error report with status 1, never an abort.
// Keys pass KeyStamps first, ahead of every event filter, an accessibility bridge's included.
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

private:
    KeyStamps m_keyStamps;
};
