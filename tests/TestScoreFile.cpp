// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <chrono>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "FileAccess.h"
#include "LockWaiter.h"
#include "PlatformError.h"
#include "TrialRig.h"

namespace {

// The seed copy shipped with the program.
const QByteArray Seed = TrialFolders::readAll(QStringLiteral(ZANDEL_ASSET_DIR "/ppunkte.txt"));

// Another copy of the program: it holds the score file's lock, changes the file after a while as it
// likes, and lets go.
class OtherCopy
{
public:
    // The lock is taken with a zero timeout while the object is constructed, so it is already held
    // when the test's own call starts; m_lock is declared before m_thread, so it exists before the
    // thread that later assigns to it is started.
    OtherCopy(const QString &scoreFile, std::function<void()> change)
        : m_lock(FileAccess::lockFolderOf(scoreFile, std::chrono::milliseconds(0))),
          m_thread([this, change = std::move(change)] {
              // The 300 ms head start lets the test's own call reach the held lock and begin
              // waiting before the change is made.
              std::this_thread::sleep_for(std::chrono::milliseconds(300));
              change();
              // Assigning an empty FileLock gives up the lock only after change has written, so
              // the waiting call sees the changed file.
              m_lock = FileLock();
          })
    {
    }
    // Joining here makes the end of the enclosing block wait until the change is written and the
    // lock is gone, so a comparison after the block sees both copies' work.
    ~OtherCopy() { m_thread.join(); }

private:
    FileLock m_lock;
    std::thread m_thread;
};

} // namespace

// Each test builds its own folders through TrialRig or TrialFolders, acts through Trial,
// FileAccess or a forked child, and then compares the bytes on disk with the exact bytes expected.
class TestScoreFile : public QObject
{
    Q_OBJECT

private slots:
    // Checks that the shipped copy is long enough and is made only of records: a space, one to
    // three digits and CR LF, such as " 250\r\n".
    void theSeedCopyHoldsRecordsAndOutlastsTheThreshold()
    {
        TrialFolders folders;
        const QByteArray seed = TrialFolders::readAll(folders.seedCopy());
        // Shorter, and every start would seed the file again.
        QVERIFY(seed.size() >= Trial::SeedThreshold);
        QVERIFY(seed.endsWith("\r\n"));
        static const QRegularExpression record(QStringLiteral("^ [1-9]?[0-9]?[0-9]$"));
        // chopped(1) drops the last '\n' so that split yields no empty line at the end; each line
        // must then end in '\r' and match the record pattern without it.
        const QList<QByteArray> lines = seed.chopped(1).split('\n');
        for (const QByteArray &line : lines) {
            QVERIFY2(line.endsWith('\r') && record.match(QString::fromLatin1(line.chopped(1))).hasMatch(),
                     line);
        }
    }

    void recordsAreSpaceDigitsCrLf_data()
    {
        QTest::addColumn<int>("score");
        QTest::addColumn<QByteArray>("record");
        // The rows cover one digit and three digits; each record is a space, the digits and CR LF.
        QTest::newRow("0") << 0 << QByteArray(" 0\r\n");
        QTest::newRow("7") << 7 << QByteArray(" 7\r\n");
        QTest::newRow("400") << 400 << QByteArray(" 400\r\n");
        QTest::newRow("500") << 500 << QByteArray(" 500\r\n");
    }
    // Saving the same score twice checks that each record carries its own line end and that the
    // second call appends rather than replaces; for 7 the file must hold " 7\r\n 7\r\n".
    void recordsAreSpaceDigitsCrLf()
    {
        QFETCH(int, score);
        QFETCH(QByteArray, record);
        TrialRig rig;
        rig.trial.punkte = score;
        rig.trial.speichern(Trial::ScoreFile);
        rig.trial.speichern(Trial::ScoreFile);
        QCOMPARE(TrialFolders::readAll(rig.folders.scoreFile()), record + record);
    }

    // After seeding and one trial, the file holds the seed and then one record, and the drive
    // holds just one subfolder, spelled "Programme", so no second folder was made under another
    // spelling.
    void bothSpellingsNameOneFile()
    {
        TrialRig rig;
        rig.trial.load();
        rig.playTrial(5000);
        QCOMPARE(TrialFolders::readAll(rig.folders.scoreFile()), Seed + " 250\r\n");
        QCOMPARE(QDir(rig.folders.drive()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("Programme")});
    }

    // The rows bracket the size at which start-up seeds the file: a missing or empty file and
    // files of 4 or 9 bytes get the seed put in front of their bytes, while both 10-byte files
    // stay as they were.
    void startUpCheck_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("missing") << false << QByteArray() << Seed;
        QTest::newRow("empty") << true << QByteArray() << Seed;
        QTest::newRow("one record kept after the seed") << true << QByteArray(" 0\r\n") << Seed + " 0\r\n";
        QTest::newRow("9 bytes kept after the seed")
            << true << QByteArray(" 1\r\n 12\r\n") << Seed + " 1\r\n 12\r\n";
        QTest::newRow("10 bytes stay")
            << true << QByteArray(" 12\r\n 34\r\n") << QByteArray(" 12\r\n 34\r\n");
        QTest::newRow("10 bytes of 1 and 3 digits stay")
            << true << QByteArray(" 1\r\n 123\r\n") << QByteArray(" 1\r\n 123\r\n");
    }
    // Only the rows with exists set write a file first; the comparison then shows what load left
    // on disk.
    void startUpCheck()
    {
        QFETCH(bool, exists);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        TrialRig rig;
        if (exists) {
            QVERIFY(QDir().mkpath(rig.folders.drive() + QStringLiteral("/Programme")));
            TrialFolders::writeAll(rig.folders.scoreFile(), before);
        }
        rig.trial.load();
        QCOMPARE(TrialFolders::readAll(rig.folders.scoreFile()), after);
    }

    // A seed that does not end in a line end gets "\r\n" before the kept bytes, so " 5" still
    // begins its own line: "Beispiel" and " 5\r\n" give "Beispiel\r\n 5\r\n".
    void seedWithoutLineEndGetsOneBeforeKeptScores()
    {
        TrialRig rig;
        TrialFolders::writeAll(rig.folders.seedCopy(), "Beispiel");
        TrialFolders::writeAll(rig.folders.scoreFile(), " 5\r\n");
        rig.trial.load();
        QCOMPARE(TrialFolders::readAll(rig.folders.scoreFile()), QByteArray("Beispiel\r\n 5\r\n"));
    }

    // The score file is short enough to be seeded, so load must read the seed copy; the error
    // names the seed copy's path, and the old 4 bytes are still there afterwards.
    void missingSeedCopyIsAnErrorAndKeepsTheFile()
    {
        TrialRig rig;
        QVERIFY(QFile::remove(rig.folders.seedCopy()));
        TrialFolders::writeAll(rig.folders.scoreFile(), " 5\r\n");
        try {
            rig.trial.load();
            QFAIL("the missing seed copy was not reported");
        } catch (const PlatformError &error) {
            QCOMPARE(error.kind(), PlatformError::Kind::FileNotFound);
            QCOMPARE(error.message(), QStringLiteral("Datei nicht gefunden: ") + rig.folders.seedCopy());
        }
        QCOMPARE(TrialFolders::readAll(rig.folders.scoreFile()), QByteArray(" 5\r\n"));
    }

    // After the rename only the application folder holds a seed copy, and load still throws, so
    // only the path that seedCopy() gives is read.
    void seedCopyIsTakenFromTheWorkingDirectory()
    {
        TrialRig rig;
        // A seed copy beside the executable does not count.
        QVERIFY(QFile::rename(rig.folders.seedCopy(),
                              rig.folders.application() + QStringLiteral("/ppunkte.txt")));
        QVERIFY_THROWS_EXCEPTION(PlatformError, rig.trial.load());
    }

    // The other copy holds the lock when speichern starts; " 7" coming before " 400" shows that
    // speichern waited for the lock and appended after the other copy's record.
    void anotherCopysOperationIsWaitedFor()
    {
        TrialRig rig;
        // Its record comes first, since it held the lock before this copy appended.
        TrialFolders::writeAll(rig.folders.scoreFile(), Seed);
        {
            OtherCopy other(rig.folders.scoreFile(),
                            [&] { FileAccess::appendRecord(rig.folders.scoreFile(), " 7\r\n"); });
            rig.trial.punkte = 400;
            rig.trial.speichern(Trial::ScoreFile);
        }
        QCOMPARE(TrialFolders::readAll(rig.folders.scoreFile()), Seed + " 7\r\n 400\r\n");

        // Two copies started at once: the one that comes second finds the file grown, and seeds none.
        TrialFolders::writeAll(rig.folders.scoreFile(), " 5\r\n");
        {
            OtherCopy other(rig.folders.scoreFile(),
                            [&] { FileAccess::appendRecord(rig.folders.scoreFile(), " 77\r\n 88\r\n"); });
            // load starts while the file holds 4 bytes, but it judges the file only after the
            // other copy has appended and let go; by then the file holds 14 bytes, so no seed is
            // put in front.
            rig.trial.load();
        }
        QCOMPARE(TrialFolders::readAll(rig.folders.scoreFile()), QByteArray(" 5\r\n 77\r\n 88\r\n"));
    }

    void aLockHeldOnIsReportedAtStartUpAndWaitedForWithAScore()
    {
        TrialRig rig;
        TrialFolders::writeAll(rig.folders.scoreFile(), Seed);
        // The test holds the lock itself for the whole function, until the waiter below drops it.
        FileLock held = FileAccess::lockFolderOf(rig.folders.scoreFile(), std::chrono::milliseconds(0));

        // At start-up nothing finished is at stake: a few seconds, then the report.
        QElapsedTimer waited;
        waited.start();
        try {
            // At start-up the wait ends in a FileLocked error after at least a second, and the
            // file is left unchanged.
            rig.trial.load();
            QFAIL("the start-up check went past the other copy's lock");
        } catch (const PlatformError &error) {
            QCOMPARE(error.kind(), PlatformError::Kind::FileLocked);
        }
        QVERIFY(waited.elapsed() >= 1000);
        QCOMPARE(TrialFolders::readAll(rig.folders.scoreFile()), Seed);

        // A finished score outwaits a copy slower than that, the windows told all along.
        struct Windows : LockWaiter
        {
            FileLock *held = nullptr;
            int waits = 0;
            bool done = false;
            void waiting(std::chrono::milliseconds soFar) override
            {
                ++waits;
                if (soFar >= std::chrono::milliseconds(4000)) {
                    *held = FileLock();
                }
            }
            void doneWaiting() override { done = true; }
        } windows;
        windows.held = &held;
        // The waiter is a local object, so it is set just for this call and cleared right after
        // it.
        rig.runtime.setLockWaiter(&windows);
        rig.trial.punkte = 400;
        rig.trial.speichern(Trial::ScoreFile);
        rig.runtime.setLockWaiter(nullptr);
        QVERIFY(windows.done);
        // More than 100 calls over a wait of at least four seconds means that waiting was reported
        // about every 40 ms or more often, and done shows that doneWaiting came once the lock was
        // free.
        QVERIFY(windows.waits > 100);
        QCOMPARE(TrialFolders::readAll(rig.folders.scoreFile()), Seed + " 400\r\n");
    }

    // As the display goes, Qt ends the program from inside the wait's event handling; the score is
    // written there first, and once only, should the wait go on after all.
    void aScoreWaitingAsTheDisplayGoesIsWrittenOnce()
    {
        TrialRig rig;
        TrialFolders::writeAll(rig.folders.scoreFile(), Seed);
        // Each waiting call lets go of the lock, writes the waiting score from inside the wait and
        // records the file; this stands in for the program ending during the wait.
        struct DisplayGoes : LockWaiter
        {
            FileLock held;
            TrialRig *rig = nullptr;
            QByteArray writtenInTheWait;
            void waiting(std::chrono::milliseconds) override
            {
                held = FileLock();
                rig->trial.saveWaitingScore();
                writtenInTheWait = TrialFolders::readAll(rig->folders.scoreFile());
            }
            void doneWaiting() override {}
        } windows;
        // The lock is held before speichern is called, so speichern has to enter the wait and call
        // waiting.
        windows.held = FileAccess::lockFolderOf(rig.folders.scoreFile(), std::chrono::milliseconds(0));
        windows.rig = &rig;
        rig.runtime.setLockWaiter(&windows);
        rig.trial.punkte = 321;
        rig.trial.speichern(Trial::ScoreFile);
        rig.runtime.setLockWaiter(nullptr);
        // A second call after the wait has already written must add nothing: both the file seen
        // inside the wait and the final file hold " 321" once.
        rig.trial.saveWaitingScore();
        QCOMPARE(windows.writtenInTheWait, Seed + " 321\r\n");
        QCOMPARE(TrialFolders::readAll(rig.folders.scoreFile()), Seed + " 321\r\n");
    }

    void stopSignalsDuringTheWaitTakeEffectOnceTheScoreIsWritten()
    {
        // A log-out's SIGTERM, and a second stop after it, while the score waits for another copy.
        TrialRig rig;
        TrialFolders::writeAll(rig.folders.scoreFile(), Seed);
        FileLock held = FileAccess::lockFolderOf(rig.folders.scoreFile(), std::chrono::milliseconds(0));
        const QString signalled = rig.folders.drive() + QStringLiteral("/signalled");
        // The child makes the save and receives the signals, while the parent holds the lock and
        // later releases it.
        const pid_t child = ::fork();
        if (child == 0) {
            held = FileLock(); // the parent's copy of the descriptor holds the lock
            struct Windows : LockWaiter
            {
                QString signalled;
                void waiting(std::chrono::milliseconds) override
                {
                    // The marker file makes the signals go out on the first waiting call only, and
                    // it tells the parent that they were sent.
                    if (!QFile::exists(signalled)) {
                        ::kill(::getpid(), SIGTERM);
                        ::kill(::getpid(), SIGHUP);
                        TrialFolders::writeAll(signalled, "");
                    }
                }
                void doneWaiting() override {}
            } windows;
            windows.signalled = signalled;
            rig.runtime.setLockWaiter(&windows);
            rig.trial.punkte = 400;
            try {
                // Any exception is swallowed, so only a signal can end the child other than the
                // exit code 3 below, and the status check below refuses that code.
                rig.trial.speichern(Trial::ScoreFile);
            } catch (...) {
            }
            ::_exit(3); // the stop must have ended the program as the lock went
        }
        // The loop stops when the marker appears, when the child has already ended (waitpid
        // returns its pid and fills status), or after 10 s.
        int status = 0;
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(signalled) && ::waitpid(child, &status, WNOHANG) == 0 &&
               !waited.hasExpired(10000)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Releasing the lock only after the signals were sent lets the child's pending append go
        // through.
        held = FileLock();
        // The child is waited for without WNOHANG only when it reached the wait; otherwise status
        // keeps whatever the polling gave, and the checks below fail.
        if (QFile::exists(signalled)) {
            ::waitpid(child, &status, 0);
        }
        QCOMPARE(TrialFolders::readAll(rig.folders.scoreFile()), Seed + " 400\r\n");
        // The file must hold the score once, and the child must have ended by SIGTERM, not by
        // SIGHUP and not through _exit(3).
        QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM,
                 "the program did not end by the first signal");
    }

    void aFolderThatMayOnlyBeWrittenIsUsedUnlocked()
    {
        // Scores could be kept in a folder that may be written but not listed; the lock must not
        // bar it. Root reads any folder, so a child gives that up.
        QTemporaryDir root;
        const QString folder = root.filePath(QStringLiteral("Programme"));
        const QString scoreFile = folder + QStringLiteral("/ppunkte.txt");
        QVERIFY(QDir().mkpath(folder));
        TrialFolders::writeAll(scoreFile, Seed);
        // 0755 lets others reach the folder, 0666 lets anyone write the file, and 0333 allows
        // writing and entering Programme but not listing it.
        QVERIFY(::chmod(QFile::encodeName(root.path()).constData(), 0755) == 0);
        QVERIFY(::chmod(QFile::encodeName(scoreFile).constData(), 0666) == 0);
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0333) == 0);
        const pid_t child = ::fork();
        if (child == 0) {
            // When the child runs as root, it switches to gid and uid 65534 so that the folder's
            // missing read bit applies to it; if the switch fails, it exits 1.
            const bool unprivileged = ::geteuid() != 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0);
            try {
                // Taking the lock must not throw in a folder that cannot be listed.
                const FileLock lock = FileAccess::lockFolderOf(scoreFile, std::chrono::milliseconds(0));
                ::_exit(unprivileged ? 0 : 1);
            } catch (...) {
                ::_exit(1);
            }
        }
        int status = 1;
        ::waitpid(child, &status, 0);
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, "a folder that may not be read was refused");
    }

    void leftoversOfAnInterruptedSeedingAreRemoved()
    {
        TrialRig rig;
        const QString folder = rig.folders.drive() + QStringLiteral("/Programme/");
        // One hidden file beside the score file holds the first 7 bytes of the seed, and another
        // holds a whole copy.
        TrialFolders::writeAll(folder + QStringLiteral(".ppunkte.txt.1x2y3z"), Seed.left(7));
        TrialFolders::writeAll(folder + QStringLiteral(".ppunkte.txt.meine-kopie"), Seed);
        rig.trial.load();
        // The test expects the first hidden file to be removed and the other to be kept, and the
        // score file to hold just the seed.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                 QStringList({QStringLiteral(".ppunkte.txt.meine-kopie"), QStringLiteral("ppunkte.txt")}));
        QCOMPARE(TrialFolders::readAll(rig.folders.scoreFile()), Seed);
    }

    void failedAppendWritesNothing()
    {
        TrialRig rig;
        rig.trial.load();
        // Eleven values are fed before the trial starts; all presses but the last are made while
        // the folder still exists.
        rig.runtime.feedSlots({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        rig.trial.start();
        for (int hit = 0; hit < Trial::HitsPerTrial - 1; ++hit) {
            rig.press(Trial::KeyUp);
        }
        // The score folder disappears during the trial.
        QVERIFY(QDir(rig.folders.drive() + QStringLiteral("/Programme")).removeRecursively());
        try {
            // The last press appends the score after the folder was removed; the append reports
            // PathNotFound, creates no lowercase folder and shows no result window.
            rig.press(Trial::KeyUp);
            QFAIL("the failed append was not reported");
        } catch (const PlatformError &error) {
            QCOMPARE(error.kind(), PlatformError::Kind::PathNotFound);
        }
        QVERIFY(!QFileInfo::exists(rig.folders.drive() + QStringLiteral("/programme")));
        QCOMPARE(rig.display.resultWindowShown, 0);
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestScoreFile)
#include "TestScoreFile.moc"
