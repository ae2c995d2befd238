// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QKeyEvent>
#include <QProcess>
#include <QTest>

#include "Application.h"
#include "WindowRig.h"

namespace {

// Counts the key events that reach a widget, and those of them that Qt got from the display.
class KeyCounter : public QObject
{
public:
    explicit KeyCounter(QObject *target) { target->installEventFilter(this); }

    int presses = 0;
    int releases = 0;
    int spontaneous = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            (event->type() == QEvent::KeyPress ? presses : releases) += 1;
            spontaneous += event->spontaneous() ? 1 : 0;
        }
        return false;
    }
};

// A key as the X server gets it from a keyboard: XTEST, through xdotool.
bool xdotool(const QString &action, const QString &key)
{
    return QProcess::execute(QStringLiteral("xdotool"), {action, key}) == 0;
}

} // namespace

// A key held down on a real X server, in every build, whichever platform options it has.
class TestHeldKeyOnX11 : public QObject
{
    Q_OBJECT

private slots:
    // Also run with a screen reader's key listener (tests/key-listener.sh), which makes Qt's
    // accessibility bridge hand the box copies of the key events without their time stamps.
    void aHeldKeyAnswersOneArrow()
    {
        WindowRig rig;
        rig.runtime.feedSlots({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        rig.click("Command1");
        int hits = 0;
        rig.runtime.onPause = [&](int) { ++hits; };
        const KeyCounter keys(rig.picture());
        QVERIFY(xdotool(QStringLiteral("keydown"), QStringLiteral("Up")));
        // The press and a good many of the server's repeats, each of which met another up arrow.
        QTRY_VERIFY_WITH_TIMEOUT(keys.presses >= 12, 20000);
        QVERIFY(xdotool(QStringLiteral("keyup"), QStringLiteral("Up")));
        QTRY_VERIFY(keys.releases >= 1);
        if (qEnvironmentVariableIsSet("ZANDEL_KEY_LISTENER")) {
            QCOMPARE(keys.spontaneous, 0); // the bridge's copies, so the listener did listen
        }
        QCOMPARE(hits, 1);
    }
};

int main(int argc, char **argv)
{
    // The program's own application object: keys pass it before any event filter, as they do there.
    Application app(argc, argv);
    TestHeldKeyOnX11 test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestHeldKeyOnX11.moc"
