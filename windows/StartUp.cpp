// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StartUp.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <utility>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QList>
#include <QLocale>
#include <QRegularExpression>
#include <QThread>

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

    QMessageLogContext context() const { return {file, line, function, category}; }
};

QList<HeldMessage> heldMessages;
QtMessageHandler qtHandler = nullptr;
std::function<void()> lastWords;

// Whether an X server listens on this machine for the display (":1", "unix:1.0"). Displays on other
// hosts are not asked.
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

void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    heldMessages.append({type, context.file, context.line, context.function, context.category, text});
    if (type != QtFatalMsg) {
        return;
    }
    StartUp::Display display{qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("WAYLAND_DISPLAY"),
                             qEnvironmentVariable("QT_QPA_PLATFORM")};
    display.x11Listens = localServerListens(display.x11);
    QStringList texts;
    for (const HeldMessage &message : std::as_const(heldMessages)) {
        texts.append(message.text);
    }
    const PlatformError error = StartUp::failure(texts, display);
    if (error.kind() != PlatformError::Kind::NoDisplay) {
        for (const HeldMessage &message : std::as_const(heldMessages)) {
            std::fprintf(stderr, "%s\n",
                         qPrintable(qFormatLogMessage(message.type, message.context(), message.text)));
        }
    }
    std::fprintf(stderr, "%s\n", error.what());
    std::fflush(stderr);
    std::_Exit(1);
}

// Qt ends the program at once when the display goes away in the middle of a run, with an English
// line; no window can show anything then, so a German line follows it, and the program ends here
// with status 1 whatever status Qt would take (Qt 6.8 takes 255 when a Wayland compositor dies).
void noteLostDisplay(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (qtHandler) {
        qtHandler(type, context, text);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
    }
    if (!text.startsWith(QLatin1String("The X11 connection broke")) &&
        !text.startsWith(QLatin1String("The Wayland connection"))) {
        return;
    }
    static std::atomic_flag told;
    if (!told.test_and_set()) {
        const QString display = QGuiApplication::platformName() == QLatin1String("xcb")
                                    ? qEnvironmentVariable("DISPLAY")
                                    : qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
        std::fprintf(stderr, "%s\n", PlatformError(PlatformError::Kind::DisplayLost, display).what());
        std::fflush(stderr);
    }
    // The last words belong to the main thread, whose state they finish. Qt 6.4 may first tell from
    // its Wayland reader thread while the main thread waits for the score's lock, and would end the
    // program when this returns; that thread waits here until the main thread has been told too.
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
        while (true) {
            std::this_thread::sleep_for(std::chrono::hours(1));
        }
    }
    if (lastWords) {
        std::exchange(lastWords, nullptr)();
    }
    std::_Exit(1);
}

} // namespace

namespace StartUp {

PlatformError failure(const QStringList &messages, const Display &display)
{
    using Kind = PlatformError::Kind;
    if (display.x11.isEmpty() && display.wayland.isEmpty()) {
        return {Kind::NoDisplay, QStringLiteral("weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt")};
    }
    for (const QString &message : messages) {
        if (message.startsWith(QLatin1String("could not connect to display"))) {
            if (display.x11.isEmpty()) {
                return {Kind::NoDisplay, QStringLiteral("DISPLAY ist nicht gesetzt")};
            }
            if (display.x11Listens) {
                return {Kind::NoDisplay,
                        QStringLiteral("Zugriff auf ") + display.x11 + QStringLiteral(" verweigert")};
            }
            return {Kind::NoDisplay, display.x11 + QStringLiteral(" ist nicht erreichbar")};
        }
        if (message.startsWith(QLatin1String("Failed to create wl_display"))) {
            return {Kind::NoDisplay,
                    (display.wayland.isEmpty() ? QStringLiteral("wayland-0") : display.wayland) +
                        QStringLiteral(" ist nicht erreichbar")};
        }
    }
    return {Kind::NoWindowSystem,
            QStringLiteral("Qt-Plattform ") +
                (display.platform.isEmpty() ? QStringLiteral("xcb") : display.platform)};
}

bool usableScaleFactors(const QString &factors)
{
    // One factor, or one a screen: "2", "1;2" or "HDMI-1=1;eDP-1=2". What Qt cannot read as a
    // number it leaves out itself.
    for (const QString &each : factors.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        bool isNumber = false;
        const double factor = each.section(QLatin1Char('='), -1).toDouble(&isNumber);
        if (isNumber && !(factor >= SmallestScale && factor <= LargestScale)) {
            return false;
        }
    }
    return true;
}

void prepareEnvironment()
{
    const QLocale german(QLocale::German);
    for (const char *name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"}) {
        if (!usableScaleFactors(qEnvironmentVariable(name))) {
            std::fprintf(stderr, "%s=%s bleibt unbeachtet: der Maßstab muss zwischen %s und %s liegen\n",
                         name, qgetenv(name).constData(), qPrintable(german.toString(SmallestScale)),
                         qPrintable(german.toString(LargestScale)));
            qunsetenv(name);
        }
    }
    // On a Wayland desktop with XWayland the program takes X11, where its pictures take the measured
    // path and the server shows the blank while the trial pauses; natively on Wayland it runs when
    // there is no X display. A choice of the person's own stands.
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

void whenDisplayLost(std::function<void()> words)
{
    lastWords = std::move(words);
}

void holdMessages()
{
    qtHandler = qInstallMessageHandler(holdMessage);
}

void started()
{
    qInstallMessageHandler(qtHandler);
    for (const HeldMessage &message : std::as_const(heldMessages)) {
        qt_message_output(message.type, message.context(), message.text);
    }
    heldMessages.clear();
    qtHandler = qInstallMessageHandler(noteLostDisplay);
}

} // namespace StartUp
