// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstdlib>

#include <QApplication>
#include <QScopeGuard>

#include "Application.h"
#include "ErrorReport.h"
#include "Form1.h"
#include "PlatformError.h"
#include "StartUp.h"
#include "SystemRuntime.h"

int main(int argc, char *argv[])
{
    StartUp::prepareEnvironment();
    StartUp::holdMessages();
    Application app(argc, argv);
    StartUp::started();

    // A Wayland compositor matches the windows to the desktop entry, and so to its name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("zandel-programm"));
    // The program ends by Quit, the main window's close box, or an error; never by hiding a window.
    QApplication::setQuitOnLastWindowClosed(false);
    try {
        SystemRuntime runtime(SystemRuntime::defaultDriveFolder(), QCoreApplication::applicationDirPath());
        Form1 form1(runtime, &ErrorReport::show);
        // Without a display Qt ends the program at once; a finished score is never lost to that.
        StartUp::whenDisplayLost([&form1] { form1.saveWaitingScore(); });
        const auto forget = qScopeGuard([] { StartUp::whenDisplayLost(nullptr); });
        form1.show();
        const int status = QApplication::exec();
        if (status != 0) {
            // After an error, which may be memory running out, tearing the windows down could fail
            // in turn; the files are closed between operations, so nothing is left to finish.
            std::_Exit(status);
        }
        return status;
    } catch (...) {
        ErrorReport::show(PlatformError::from(std::current_exception()));
        return 1;
    }
}
