// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QTest>

#include "StartUp.h"

// Why Qt could not open the display, from the lines its platform plugins write on Qt 6.4 and 6.8.
class TestStartUp : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the messages Qt's platform plugin wrote, the DISPLAY and WAYLAND_DISPLAY
    // values, the listens flag and the expected detail text.
    void namesTheCause_data()
    {
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("x11");
        QTest::addColumn<QString>("wayland");
        QTest::addColumn<bool>("listens");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *name, const QStringList &messages, const char *x11,
                            const char *wayland, bool listens, const char *expected) {
            QTest::newRow(name) << messages << QString::fromUtf8(x11) << QString::fromUtf8(wayland) << listens
                                << QString::fromUtf8(expected);
        };
        // The xcb lines name display :7, which matches the x11 value used in most rows.
        const QStringList xcb{QStringLiteral("could not connect to display :7"),
                              QStringLiteral("This application failed to start because no Qt platform plugin "
                                             "could be initialized.")};
        const QStringList wayland{QStringLiteral("Failed to create wl_display (No such file or directory)")};
        row("nothing set", xcb, "", "", false, "weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt");
        row("no server", xcb, ":7", "", false, ":7 ist nicht erreichbar");
        row("refused", xcb, ":7", "", true, "Zugriff auf :7 verweigert");
        row("X11 asked, only Wayland set", xcb, "", "w-1", false, "DISPLAY ist nicht gesetzt");
        row("no compositor", wayland, "", "w-1", false, "w-1 ist nicht erreichbar");
        // The only row with one message and x11 ":7"; the check in namesTheCause expects this row,
        // and no other, to be something other than NoWindowSystem.
        row("a toolkit fault", {QStringLiteral("Could not load the Qt platform plugin \"xcb\"")}, ":7", "",
            true, "Qt-Plattform xcb");
    }
    // The lists show that factors from 0.5 up to 4 pass, as does text that cannot be read, while
    // zero, negatives, values under 0.5 or over 4, inf and nan fail, including in any entry of a
    // list such as "1;1e9".
    void scaleFactorsWithinBounds()
    {
        for (const char *usable :
             {"", "1", "0.5", "4", "1.25;2", "one=1;two=2", "Qt leaves out what it cannot read"}) {
            QVERIFY2(StartUp::usableScaleFactors(QString::fromUtf8(usable)), usable);
        }
        for (const char *unusable :
             {"-1", "0", "0.001", "1e-300", "4.5", "100", "1e9", "inf", "nan", "1;1e9", "one=1;two=0"}) {
            QVERIFY2(!StartUp::usableScaleFactors(QString::fromUtf8(unusable)), unusable);
        }
    }

    void namesTheCause()
    {
        QFETCH(QStringList, messages);
        QFETCH(QString, x11);
        QFETCH(QString, wayland);
        QFETCH(bool, listens);
        QFETCH(QString, expected);
        const PlatformError error =
            StartUp::failure(messages, {x11, wayland, QStringLiteral("xcb"), listens});
        // For "a toolkit fault" the right side is true and the kind must not be NoWindowSystem;
        // for the other rows both sides are false, so the kind must be NoWindowSystem.
        QCOMPARE(error.kind() == PlatformError::Kind::NoWindowSystem, messages.size() == 1 && x11 == ":7");
        QCOMPARE(error.detail(), expected);
    }
};

// Makes no QApplication, so failure can be checked without opening a display.
QTEST_APPLESS_MAIN(TestStartUp)
#include "TestStartUp.moc"
