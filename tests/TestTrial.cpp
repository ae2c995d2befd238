// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <limits>
#include <utility>

#include <QFile>
#include <QTest>

#include "NumberText.h"
#include "PlatformError.h"
#include "TrialRig.h"

class TestTrial : public QObject
{
    Q_OBJECT

private slots:
    // Load seeds the generator once and loads the blank picture. The image path is compared as
    // exact text, including its backslash separator.
    void loadShowsTheBlankPictureAndSeeds()
    {
        TrialRig rig;
        rig.trial.load();
        QCOMPARE(rig.runtime.seedCount, 1);
        QCOMPARE(rig.log.take(), QStringList({QStringLiteral("image ") + rig.folders.application() +
                                                  QStringLiteral(R"(\leer.jpg)"),
                                              QStringLiteral("picture")}));
        QVERIFY(!rig.display.picture.isNull());
        QVERIFY(!rig.trial.isRunning());
        QVERIFY(!rig.trial.startzeit.has_value());
    }

    void startRunsItsStepsInOrder()
    {
        TrialRig rig;
        rig.trial.load();
        rig.log.take();
        rig.runtime.feedSlots({1});
        rig.runtime.now = 5000;
        rig.trial.start();
        // The call log's order shows that the result list is cleared and the 1000 ms pause runs
        // before the arrow is drawn, and that the clock is read last.
        QCOMPARE(
            rig.log.take(),
            QStringList({QStringLiteral("list clear"), QStringLiteral("pause 1000"), QStringLiteral("watch"),
                         QStringLiteral("image ") + rig.arrowPath(1), QStringLiteral("picture"),
                         QStringLiteral("start off"), QStringLiteral("clock")}));
        // FakeRuntime::pause moves the fake clock forward, so a start at 5000 puts the start time
        // at 5000 + 1000 = 6000.
        QCOMPARE(rig.trial.startzeit, 6000);
        QVERIFY(rig.trial.isRunning());
    }

    void wholeTrialIgnoresWrongAndOtherKeys()
    {
        TrialRig rig;
        rig.trial.load();
        // Eleven draws are fed because the tenth hit draws one more arrow before the trial ends.
        rig.runtime.feedSlots({0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2});
        rig.trial.start();
        const int shown[] = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1};
        // None of these codes may answer: 56, 54, 52 and 50 are the main-row digit codes that the
        // keypad test also rejects, and the rest are ordinary, zero, negative and extreme values.
        const std::int16_t others[] = {65, 13, 32, 56, 54,
                                       52, 50, 0,  -1, std::numeric_limits<std::int16_t>::max()};
        bool first = true;
        for (int slot : shown) {
            rig.log.take();
            for (int wrong = 0; wrong < 4; ++wrong) {
                // Every arrow key except the one for the shown slot is pressed, and none may end
                // the hit.
                if (wrong != slot) {
                    rig.press(TrialRig::keyFor(wrong));
                }
            }
            for (std::int16_t key : others) {
                rig.press(key);
            }
            // Only the trial's first key, of any kind, reads the clock.
            QCOMPARE(rig.log.take(),
                     std::exchange(first, false) ? QStringList{QStringLiteral("clock")} : QStringList());
            // Only the matching key moves the trial on to the next arrow.
            rig.press(TrialRig::keyFor(slot));
        }
        QVERIFY(!rig.trial.isRunning());
        // The pauses are the only time that passed: ten fixed pauses make a perfect 400.
        QCOMPARE(rig.trial.gesamtzeit, 2000);
        // The score rows fit (10000 − elapsed) / 20, so 2000 ms gives 8000 / 20 = 400.
        QCOMPARE(rig.trial.punkte, 400);
        // A whole number of seconds is shown without decimals. Compare the 2.345 in the byte test.
        QCOMPARE(rig.display.resultLines,
                 QStringList({QStringLiteral(" "), QStringLiteral(" Erreichte Punktzahl:  400"),
                              QStringLiteral(" "), QStringLiteral(" Benötigte Zeit:       2 Sekunden")}));
        QCOMPARE(rig.display.resultWindowShown, 1);
        QVERIFY(rig.display.startEnabled);
        // The score file gains one line holding the score's text, which starts with a space, ended
        // by CRLF.
        QVERIFY(TrialFolders::readAll(rig.folders.scoreFile()).endsWith("\r\n 400\r\n"));
    }

    void pausesOfAWholeTrial()
    {
        TrialRig rig;
        rig.trial.load();
        rig.log.take();
        rig.playTrial();
        // One 1000 ms pause comes before the first arrow. Each of the ten hits then pauses 200 ms
        // before the next picture, the tenth hit included.
        const QStringList pauses = rig.log.entries.filter(QStringLiteral("pause"));
        QCOMPARE(pauses.size(), 11);
        QCOMPARE(pauses.first(), QStringLiteral("pause 1000"));
        QCOMPARE(pauses.count(QStringLiteral("pause 200")), 10);
    }

    void tenthHitFinishesInOrder()
    {
        TrialRig rig;
        rig.trial.load();
        rig.runtime.feedSlots({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3});
        rig.trial.start();
        for (int hit = 0; hit < 9; ++hit) {
            rig.press(Trial::KeyUp);
        }
        rig.log.take();
        rig.press(Trial::KeyUp);
        const QString blank =
            QStringLiteral("image ") + rig.folders.application() + QStringLiteral("/leer.jpg");
        // The tenth hit blanks the picture, pauses, draws the eleventh fed arrow and reads the
        // clock. It then writes four result lines, re-enables Start, opens the result window and
        // blanks the picture again.
        QCOMPARE(
            rig.log.take(),
            QStringList({blank, QStringLiteral("picture"), QStringLiteral("pause 200"),
                         QStringLiteral("image ") + rig.arrowPath(3), QStringLiteral("picture"),
                         QStringLiteral("clock"), QStringLiteral("list add"), QStringLiteral("list add"),
                         QStringLiteral("list add"), QStringLiteral("list add"), QStringLiteral("start on"),
                         QStringLiteral("result shown"), blank, QStringLiteral("picture")}));
    }

    // The rows fit score = (10000 − elapsed) / 20, rounded half to even and never below zero. For
    // example, 2030 gives 398.5, which becomes 398, and 9990 gives 0.5, which becomes 0. Anything
    // from 10000 up scores 0.
    void scoreFromTime_data()
    {
        QTest::addColumn<qint64>("elapsed");
        QTest::addColumn<int>("score");
        QTest::newRow("2000") << qint64(2000) << 400;
        QTest::newRow("2010, 399.5 to even") << qint64(2010) << 400;
        QTest::newRow("2030, 398.5 to even") << qint64(2030) << 398;
        QTest::newRow("5000") << qint64(5000) << 250;
        QTest::newRow("9970, 1.5 to even") << qint64(9970) << 2;
        QTest::newRow("9990, 0.5 to even") << qint64(9990) << 0;
        QTest::newRow("10000") << qint64(10000) << 0;
        QTest::newRow("10001") << qint64(10001) << 0;
        QTest::newRow("an hour") << qint64(3600000) << 0;
    }
    void scoreFromTime()
    {
        QFETCH(qint64, elapsed);
        QFETCH(int, score);
        TrialRig rig;
        rig.trial.load();
        rig.playTrial(elapsed);
        // This check confirms that the measured length equals the requested one before the score
        // is judged.
        QCOMPARE(rig.trial.gesamtzeit, elapsed);
        QCOMPARE(rig.trial.punkte, score);
        QCOMPARE(rig.display.resultLines.at(1),
                 QStringLiteral(" Erreichte Punktzahl: ") + NumberText::fromNumber(score));
        QVERIFY(TrialFolders::readAll(rig.folders.scoreFile())
                    .endsWith(NumberText::fromNumber(score).toUtf8() + "\r\n"));
    }

    void resultLinesByteForByte()
    {
        TrialRig rig;
        rig.trial.load();
        // 2345 ms scores (10000 − 2345) / 20 = 382.75, which rounds to 383. The time keeps its
        // three decimals with a point, and the bytes are compared so that the ö must appear in
        // UTF-8.
        rig.playTrial(2345);
        QCOMPARE(rig.display.resultLines.size(), 4);
        QCOMPARE(rig.display.resultLines.at(0).toUtf8(), QByteArray(" "));
        QCOMPARE(rig.display.resultLines.at(1).toUtf8(), QByteArray(" Erreichte Punktzahl:  383"));
        QCOMPARE(rig.display.resultLines.at(2).toUtf8(), QByteArray(" "));
        QCOMPARE(rig.display.resultLines.at(3).toUtf8(),
                 QByteArray(" Ben\xC3\xB6tigte Zeit:       2.345 Sekunden"));
    }

    // Tick counts are signed 32-bit. Each row starts so that the 2030 ms trial crosses a wrap, and
    // the length must still come out as 2030.
    void clockWrapKeepsTheTrueLength_data()
    {
        QTest::addColumn<qint64>("startedAt");
        // INT32_MAX − 500 plus 2030 runs past the sign change into negative readings.
        QTest::newRow("across the sign change") << qint64(std::numeric_limits<std::int32_t>::max() - 500);
        // −700 plus 2030 reads 1330, which crosses zero.
        QTest::newRow("across the wrap to zero") << qint64(-700);
        QTest::newRow("negative reading") << qint64(std::numeric_limits<std::int32_t>::min() + 3);
    }
    void clockWrapKeepsTheTrueLength()
    {
        QFETCH(qint64, startedAt);
        TrialRig rig;
        rig.trial.load();
        // The 1000 ms pause is subtracted before the cast so that the pause brings the clock back
        // to startedAt. For the INT32_MIN + 3 row, the subtraction leaves the int32 range and the
        // cast wraps it.
        rig.runtime.now = static_cast<std::int32_t>(startedAt - Trial::PauseBeforeFirstArrow);
        rig.playTrial(2030);
        QCOMPARE(rig.trial.startzeit, static_cast<std::int32_t>(startedAt));
        QCOMPARE(rig.trial.gesamtzeit, 2030);
        QCOMPARE(rig.trial.punkte, 398);
    }

    // The clock starts when the display tells the first arrow was seen, if that lies between its
    // sending and the first key; else when it was sent.
    void clockStartsWhenTheFirstArrowIsSeen_data()
    {
        QTest::addColumn<qint64>("startedAt");
        QTest::addColumn<int>("seenAfter"); // INT_MIN: the display cannot tell
        QTest::addColumn<int>("counted");
        // With the arrow sent at 6000 and seen 25 ms later, 2000 − 25 = 1975 ms are counted. Seen
        // at 300, the same moment as the first key, it leaves 1700.
        QTest::newRow("a frame after it was sent") << qint64(6000) << 25 << 1975;
        QTest::newRow("as the first key came") << qint64(6000) << 300 << 1700;
        QTest::newRow("across the wrap to zero") << qint64(-10) << 25 << 1975;
        // A sighting after the first key or before the sending is ignored, and the full 2000 ms
        // are counted.
        QTest::newRow("after the first key") << qint64(6000) << 301 << 2000;
        QTest::newRow("before it was sent") << qint64(6000) << -1 << 2000;
        QTest::newRow("not told") << qint64(6000) << std::numeric_limits<int>::min() << 2000;
    }
    void clockStartsWhenTheFirstArrowIsSeen()
    {
        QFETCH(qint64, startedAt);
        QFETCH(int, seenAfter);
        QFETCH(int, counted);
        TrialRig rig;
        rig.trial.load();
        rig.runtime.now = static_cast<std::int32_t>(startedAt - Trial::PauseBeforeFirstArrow);
        // INT_MIN leaves seen empty, so watchedPictureSeen returns no value.
        if (seenAfter != std::numeric_limits<int>::min()) {
            // The time point is built from the sum's low 32 bits, so the −10 row puts the sighting
            // at 15 ms. The expected 1975 then needs the sighting matched to the 32-bit ticks
            // across the wrap.
            rig.display.seen = std::chrono::steady_clock::time_point(
                std::chrono::milliseconds(static_cast<std::uint32_t>(startedAt + seenAfter)));
        }
        rig.playTrial(2000, 300);
        QCOMPARE(rig.trial.gesamtzeit, counted);
    }

    // Keypad 8, 6, 2 and 4 answer slots 0 to 3, while the main-row codes for the same digits do
    // not.
    void keypadDigitsAnswerLikeArrows()
    {
        TrialRig rig;
        rig.trial.load();
        const int arrows[] = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2};
        for (int slot : arrows) {
            rig.runtime.feedSlots({slot});
        }
        const std::int16_t keypad[] = {Trial::KeyPad8, Trial::KeyPad6, Trial::KeyPad2, Trial::KeyPad4};
        const std::int16_t mainRow[] = {56, 54, 50, 52};
        rig.trial.start();
        for (int hit = 0; hit < Trial::HitsPerTrial; ++hit) {
            rig.log.take();
            rig.press(mainRow[arrows[hit]]);
            // The main-row press only reads the clock, and only on the first hit, because any
            // first key does.
            QCOMPARE(rig.log.take(), hit == 0 ? QStringList{QStringLiteral("clock")} : QStringList());
            rig.press(keypad[arrows[hit]]);
            // The keypad press moved the trial on, so the log is not empty.
            QVERIFY(!rig.log.entries.isEmpty());
        }
        QCOMPARE(rig.display.resultWindowShown, 1);
    }

    void keysOutsideATrialDoNothing()
    {
        TrialRig rig;
        rig.trial.load();
        const QByteArray seeded = TrialFolders::readAll(rig.folders.scoreFile());
        rig.log.take();
        // Before the first Start the empty arrow reads as "up".
        for (int i = 0; i < 12; ++i) {
            rig.press(Trial::KeyUp);
        }
        // No clock read, draw or pause took place, so keys before the first Start are ignored.
        QVERIFY(rig.log.entries.isEmpty());

        rig.playTrial();
        rig.log.take();
        const QByteArray afterTrial = TrialFolders::readAll(rig.folders.scoreFile());
        // The finished trial appended exactly one score line to what load wrote.
        QCOMPARE(afterTrial, seeded + " 400\r\n");
        // The last drawn arrow is still set, but without a Start no key counts.
        for (int i = 0; i < 12; ++i) {
            for (int slot = 0; slot < 4; ++slot) {
                rig.press(TrialRig::keyFor(slot));
            }
        }
        QVERIFY(rig.log.entries.isEmpty());
        QCOMPARE(rig.display.resultLines.size(), 4);
        // After the trial, the keys changed neither the result list nor the score file.
        QCOMPARE(TrialFolders::readAll(rig.folders.scoreFile()), afterTrial);
    }

    void startClearsTheLastResult()
    {
        TrialRig rig;
        rig.trial.load();
        rig.playTrial(5000);
        QCOMPARE(rig.display.resultLines.size(), 4);
        rig.runtime.feedSlots({0});
        rig.trial.start();
        // Start clears the previous result lines.
        QVERIFY(rig.display.resultLines.isEmpty());
    }

    void drawRule_data()
    {
        QTest::addColumn<float>("random");
        QTest::addColumn<int>("slot");
        QTest::newRow("0") << 0.0f << 0;
        QTest::newRow("just below a quarter") << 0.2499999f << 0;
        QTest::newRow("a quarter") << 0.25f << 1;
        QTest::newRow("a half") << 0.5f << 2;
        QTest::newRow("three quarters") << 0.75f << 3;
        // The slot is the draw times four, rounded down. 0.2499999 × 4 stays below 1 and gives 0,
        // and the largest float below 1 gives just under 4, which is slot 3.
        QTest::newRow("largest float below 1") << std::nextafter(1.0f, 0.0f) << 3;
    }
    void drawRule()
    {
        QFETCH(float, random);
        QFETCH(int, slot);
        TrialRig rig;
        rig.trial.load();
        rig.log.take();
        // Start draws exactly one arrow, so one number is enough.
        rig.runtime.randoms.push_back(random);
        rig.trial.start();
        QVERIFY(rig.log.entries.contains(QStringLiteral("image ") + rig.arrowPath(slot)));
    }

    // Arrow images are loaded only when drawn. Slot 3's file is removed, yet load, start and the
    // first hit succeed.
    void missingArrowFailsOnlyWhenDrawn()
    {
        TrialRig rig;
        QVERIFY(QFile::remove(rig.folders.application() + QStringLiteral("/Zandel_links.jpg")));
        rig.trial.load();
        rig.runtime.feedSlots({0, 1, 3});
        rig.trial.start();
        rig.press(Trial::KeyUp);
        try {
            // KeyUp answered slot 0, and KeyRight answers slot 1, whose next draw is slot 3. That
            // draw throws FileNotFound with the path as detail.
            rig.press(Trial::KeyRight);
            QFAIL("the missing left arrow was not reported");
        } catch (const PlatformError &error) {
            QCOMPARE(error.kind(), PlatformError::Kind::FileNotFound);
            QCOMPARE(error.detail(), rig.arrowPath(3));
        }
    }

    void missingBlankPictureFailsTheLoadStep()
    {
        TrialRig rig;
        QVERIFY(QFile::remove(rig.folders.application() + QStringLiteral("/leer.jpg")));
        try {
            rig.trial.load();
            QFAIL("the missing blank picture was not reported");
        } catch (const PlatformError &error) {
            QCOMPARE(error.kind(), PlatformError::Kind::FileNotFound);
        }
        // The missing picture stops load before the score file is created.
        QVERIFY(!QFileInfo::exists(rig.folders.scoreFile()));
    }
};

QTEST_GUILESS_MAIN(TestTrial)
#include "TestTrial.moc"
