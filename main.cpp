// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QList>
#include <QRegularExpression>

#include "Application.h"
#include "ErrorReport.h"
#include "Form1.h"
#include "PlatformError.h"
#include "SystemRuntime.h"

namespace {

// The context's strings are literals of the code that logged, so they outlive the message.
struct HeldMessage
{
    QtMsgType type;
    const char *file;
    int line;
    const char *function;
    const char *category;
    QString text;
};

QList<HeldMessage> heldMessages;

// Whether an X server listens on this machine for the display (":1", "unix:1.0"), so that a failed
// connection was refused by it (a missing or wrong authorisation), not left unanswered. Displays on
// other hosts are not asked.
bool localServerListens(const QString &display)
{
    static const QRegularExpression local(QStringLiteral("^(unix)?:(\\d+)(\\.\\d+)?$"));
    const QRegularExpressionMatch match = local.match(display);
    if (!match.hasMatch()) {
        return false;
    }
    const QByteArray path = "/tmp/.X11-unix/X" + match.captured(2).toLatin1();
    // The abstract socket that servers on Linux offer first, then the file.
    for (const bool abstract : {true, false}) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + (abstract ? 1 : 0), path.constData(),
                    static_cast<std::size_t>(path.size()));
        const auto length =
            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + (abstract ? 1 : 0) + path.size());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const bool listens =
            fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr *>(&address), length) == 0;
        if (fd >= 0) {
            ::close(fd);
        }
        if (listens) {
            return true;
        }
    }
    return false;
}

// Why Qt could not start: a display that cannot be reached (Qt's platform plugins say so in these
// words on Qt 6.4 and 6.8), or else a fault of the toolkit itself.
PlatformError startFailure()
{
    const QString x11 = qEnvironmentVariable("DISPLAY");
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (x11.isEmpty() && wayland.isEmpty()) {
        return PlatformError(PlatformError::Kind::NoDisplay,
                             QStringLiteral("weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt"));
    }
    for (const HeldMessage &message : std::as_const(heldMessages)) {
        if (message.text.startsWith(QLatin1String("could not connect to display"))) {
            if (x11.isEmpty()) {
                return PlatformError(PlatformError::Kind::NoDisplay,
                                     QStringLiteral("DISPLAY ist nicht gesetzt"));
            }
            if (localServerListens(x11)) {
                return PlatformError(PlatformError::Kind::NoDisplay,
                                     QStringLiteral("Zugriff auf ") + x11 + QStringLiteral(" verweigert"));
            }
            return PlatformError(PlatformError::Kind::NoDisplay,
                                 x11 + QStringLiteral(" ist nicht erreichbar"));
        }
        if (message.text.startsWith(QLatin1String("Failed to create wl_display"))) {
            return PlatformError(PlatformError::Kind::NoDisplay,
                                 (wayland.isEmpty() ? QStringLiteral("wayland-0") : wayland) +
                                     QStringLiteral(" ist nicht erreichbar"));
        }
    }
    return PlatformError(PlatformError::Kind::NoWindowSystem,
                         QStringLiteral("Qt-Plattform ") + qEnvironmentVariable("QT_QPA_PLATFORM", "xcb"));
}

// Qt's messages while it opens the display. Without a display Qt aborts with English lines; the
// person gets one German line instead, and no file is touched. A fault of the toolkit keeps Qt's
// lines, which name its cause, before the German one.
void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        const PlatformError error = startFailure();
        if (error.kind() != PlatformError::Kind::NoDisplay) {
            heldMessages.append({type, context.file, context.line, context.function, context.category, text});
            for (const HeldMessage &message : std::as_const(heldMessages)) {
                const QMessageLogContext held(message.file, message.line, message.function, message.category);
                std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(message.type, held, message.text)));
            }
        }
        std::fprintf(stderr, "%s\n", error.what());
        std::fflush(stderr);
        std::_Exit(1);
    }
    heldMessages.append({type, context.file, context.line, context.function, context.category, text});
}

QtMessageHandler qtHandler = nullptr;

// Qt ends the program at once when the display goes away in the middle of a run, with an English
// line; no window can show anything then, so a German line follows it on standard error. Qt's exit
// status is 1.
void noteLostDisplay(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (qtHandler) {
        qtHandler(type, context, text);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
    }
    if (text.startsWith(QLatin1String("The X11 connection broke")) ||
        text.startsWith(QLatin1String("The Wayland connection"))) {
        const QString display = QGuiApplication::platformName() == QLatin1String("xcb")
                                    ? qEnvironmentVariable("DISPLAY")
                                    : qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
        std::fprintf(stderr, "%s\n", PlatformError(PlatformError::Kind::DisplayLost, display).what());
        std::fflush(stderr);
    }
}

// On a Wayland desktop with XWayland the program takes X11, where its pictures take the measured
// path and the server shows the blank while the trial pauses; natively on Wayland it runs when there
// is no X display, or when the person asks for it. A choice of the person's own stands.
void choosePlatform()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        return;
    }
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (x11 && wayland) {
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    } else if (wayland) {
        qputenv("QT_QPA_PLATFORM", "wayland");
    }
}

// Qt takes any number from QT_SCALE_FACTOR, and at 0 or below its windows show nothing usable and its
// painting can crash (Qt 6.4, at -1). Such a factor is left out, with a line saying so; what Qt
// cannot read as a number it leaves out itself.
void dropUnusableScaleFactor()
{
    bool isNumber = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&isNumber);
    if (isNumber && !(factor > 0 && std::isfinite(factor))) {
        std::fprintf(stderr, "QT_SCALE_FACTOR=%s bleibt unbeachtet: der Maßstab muss größer als 0 sein\n",
                     qgetenv("QT_SCALE_FACTOR").constData());
        qunsetenv("QT_SCALE_FACTOR");
    }
}

} // namespace

int main(int argc, char *argv[])
{
    dropUnusableScaleFactor();
    choosePlatform();
    const QtMessageHandler previousHandler = qInstallMessageHandler(holdMessage);
    Application app(argc, argv);
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage &message : std::as_const(heldMessages)) {
        const QMessageLogContext context(message.file, message.line, message.function, message.category);
        qt_message_output(message.type, context, message.text);
    }
    heldMessages.clear();
    qtHandler = qInstallMessageHandler(noteLostDisplay);

    // A Wayland compositor matches the windows to the desktop entry, and so to its name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("zandel-programm"));
    // The program ends by Quit, the main window's close box, or an error; never by hiding a window.
    QApplication::setQuitOnLastWindowClosed(false);
    try {
        SystemRuntime runtime(SystemRuntime::defaultDriveFolder(), QCoreApplication::applicationDirPath());
        Form1 form1(runtime, &ErrorReport::show);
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
