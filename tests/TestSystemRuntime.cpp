// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "PicturePreparer.h"
#include "PlatformError.h"
#include "SystemRuntime.h"
#include "Trial.h"
#include "TrialFolders.h"

// The C library's file calls as a network or FUSE home folder may answer them: while interrupted,
// each fails with EINTR every other time, as when a signal arrives; ftruncate fails while
// truncateFails.
bool interrupted = false;
// While set, ftruncate fails with EIO on every call, checked before any interruption.
bool truncateFails = false;

namespace {

// RTLD_NEXT finds the next definition of name after this file's, which is the C library's, so each
// wrapper below can forward to it.
template <typename Call> Call next(const char *name)
{
    return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
}

// While interrupted is set, the results alternate: fail with EINTR, pass, fail and so on, so a
// call made again once succeeds; on a pass errno is written back unchanged.
bool interruptedNow(bool &failedLast)
{
    failedLast = interrupted && !failedLast;
    errno = failedLast ? EINTR : errno;
    return failedLast;
}

} // namespace

extern "C" {
// Each wrapper has its own failedLast, so open, pread, fsync and ftruncate alternate independently
// of each other.
int open(const char *path, int flags, ...)
{
    static bool failedLast = false;
    va_list rest;
    va_start(rest, flags);
    // The mode is read only when O_CREAT or O_TMPFILE is given, since callers pass a third
    // argument just then; O_TMPFILE is compared as a whole mask because it contains other flag
    // bits.
    const mode_t mode = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(rest, mode_t) : 0;
    va_end(rest);
    return interruptedNow(failedLast) ? -1 : next<int (*)(const char *, int, ...)>("open")(path, flags, mode);
}
ssize_t pread(int fd, void *buffer, size_t count, off_t offset)
{
    static bool failedLast = false;
    return interruptedNow(failedLast) ? -1 : next<decltype(&pread)>("pread")(fd, buffer, count, offset);
}
int fsync(int fd)
{
    static bool failedLast = false;
    return interruptedNow(failedLast) ? -1 : next<decltype(&fsync)>("fsync")(fd);
}
// When truncateFails is set, the || skips interruptedNow, so this wrapper's alternation does not
// move on while truncation is failing.
int ftruncate(int fd, off_t length)
{
    static bool failedLast = false;
    errno = truncateFails ? EIO : errno;
    return truncateFails || interruptedNow(failedLast) ? -1
                                                       : next<decltype(&ftruncate)>("ftruncate")(fd, length);
}
}

namespace {

// Lets no file grow past a size, as a full disk would, for the life of the object.
class FileSizeLimit
{
public:
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
    // process; the hard limit is kept, so the old soft limit can be set again.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, m_previous.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Puts back both the old size limit and the old SIGXFSZ handler.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
};

// Runs call and returns the kind of the PlatformError it throws.
template <typename Call> std::optional<PlatformError::Kind> errorOf(Call call, QString *message = nullptr)
{
    try {
        call();
    } catch (const PlatformError &error) {
        if (message) {
            *message = error.message();
        }
        return error.kind();
    }
    // nullopt, when nothing was thrown, makes a QCOMPARE against an expected kind fail; other
    // exceptions pass through.
    return std::nullopt;
}

// The real pauses on a clock that moves on at every reading, and a sleep that jumps ahead: a pause
// runs at once, and the test sees where in it each piece of work fell.
class SteppedRuntime : public SystemRuntime
{
public:
    using SystemRuntime::SystemRuntime;
    using Clock = SystemRuntime::Clock;
    Clock::time_point time() const { return m_time; }

protected:
    // Every reading moves the clock on by 10 µs, so code that polls the clock still sees time
    // advance although no real time passes.
    Clock::time_point pauseClock() const override { return m_time += std::chrono::microseconds(10); }
    // max keeps the clock from going back when the target already lies in the past.
    void sleepUntil(Clock::time_point time) override { m_time = std::max(m_time, time); }

private:
    // Mutable, so that the const pauseClock can advance it.
    mutable Clock::time_point m_time;
};

// Keeps the pictures handed to prepare and the stepped time of the warm and wake calls, so the
// test can place them within a pause.
struct RecordingPreparer : PicturePreparer
{
    const SteppedRuntime &runtime;
    QList<QImage> prepared;
    SteppedRuntime::Clock::time_point warmedAt, wokeAt;

    explicit RecordingPreparer(const SteppedRuntime &runtime) : runtime(runtime) {}
    void prepare(const QList<QImage> &upcoming) override { prepared = upcoming; }
    void warm() override { warmedAt = runtime.time(); }
    void wake() override { wokeAt = runtime.time(); }
};

} // namespace

class TestSystemRuntime : public QObject
{
    Q_OBJECT

private slots:
    void createsTheProgramFolder()
    {
        // The drive path lies three folders deep, so the constructor must create all of them as
        // well as Programme.
        QTemporaryDir root;
        const QString drive = root.filePath(QStringLiteral("deep/data/zandel-programm"));
        SystemRuntime runtime(drive, QStringLiteral("/app"));
        QVERIFY(QFileInfo(drive + QStringLiteral("/Programme")).isDir());
        QCOMPARE(runtime.applicationFolder(), QStringLiteral("/app"));
    }

    void programFolderThatCannotBeMadeIsAnError()
    {
        QTemporaryDir root;
        // A plain file where the drive folder should be gives PathNotFound, and a 300-character
        // folder name gives NameTooLong.
        TrialFolders::writeAll(root.filePath(QStringLiteral("file")), "x");
        const auto kind =
            errorOf([&] { SystemRuntime(root.filePath(QStringLiteral("file")), QStringLiteral("/app")); });
        QCOMPARE(kind, PlatformError::Kind::PathNotFound);

        const QString tooLong = root.filePath(QString(300, QLatin1Char('z')));
        QCOMPARE(errorOf([&] { SystemRuntime(tooLong, QStringLiteral("/app")); }),
                 PlatformError::Kind::NameTooLong);

        // A data folder that exists but may not be entered, not even by its owner; root enters any,
        // so a child gives root up.
        const QString barred = root.filePath(QStringLiteral("barred"));
        QVERIFY(QDir().mkpath(barred + QStringLiteral("/zandel-programm")));
        // Mode 0 bars entering the folder, even for its owner.
        QVERIFY(::chmod(QFile::encodeName(barred).constData(), 0) == 0);
        const pid_t child = ::fork();
        if (child == 0) {
            // A root child first switches to gid and uid 65534; it exits 0 only if it is
            // unprivileged and the error is AccessDenied.
            const bool unprivileged = ::geteuid() != 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0);
            const auto kind = errorOf(
                [&] { SystemRuntime(barred + QStringLiteral("/zandel-programm"), QStringLiteral("/app")); });
            ::_exit(unprivileged && kind == PlatformError::Kind::AccessDenied ? 0 : 1);
        }
        int status = 1;
        ::waitpid(child, &status, 0);
        ::chmod(QFile::encodeName(barred).constData(), 0700); // so that the folder can be removed
        QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, "a barred folder was not reported as such");
    }

    void appendLineWritesWholeLines()
    {
        TrialFolders folders;
        SystemRuntime runtime(folders.drive(), folders.application());
        // Both spellings reach the same file under the drive: "C:\programme\NEU.txt" appends to
        // Programme/neu.txt, no lowercase folder is made, and each line gets CR LF.
        runtime.appendLine(QStringLiteral(R"(C:\Programme\neu.txt)"), QStringLiteral(" 0"));
        runtime.appendLine(QStringLiteral(R"(C:\programme\NEU.txt)"), QStringLiteral(" 400"));
        QCOMPARE(TrialFolders::readAll(folders.drive() + QStringLiteral("/Programme/neu.txt")),
                 QByteArray(" 0\r\n 400\r\n"));
        QVERIFY(!QFileInfo::exists(folders.drive() + QStringLiteral("/programme")));
    }

    void appendLineFailures()
    {
        TrialFolders folders;
        SystemRuntime runtime(folders.drive(), folders.application());
        QString message;
        // A missing folder gives PathNotFound with the mapped path in the message, and opening a
        // folder as a file gives AccessDenied.
        QCOMPARE(
            errorOf([&] { runtime.appendLine(QStringLiteral(R"(C:\Fehlt\p.txt)"), QStringLiteral(" 1")); },
                    &message),
            PlatformError::Kind::PathNotFound);
        QCOMPARE(message,
                 QStringLiteral("Pfad nicht gefunden: ") + folders.drive() + QStringLiteral("/Fehlt/p.txt"));
        // A folder cannot be opened as a file.
        QCOMPARE(
            errorOf([&] { runtime.appendLine(QStringLiteral(R"(C:\Programme)"), QStringLiteral(" 1")); }),
            PlatformError::Kind::AccessDenied);
    }

    void aRecordAlwaysStartsALine()
    {
        TrialFolders folders;
        SystemRuntime runtime(folders.drive(), folders.application());
        // " 198" has no line end, so the append first adds "\r\n" and the new record starts a
        // line.
        TrialFolders::writeAll(folders.scoreFile(), " 198");
        runtime.appendLine(Trial::ScoreFile, QStringLiteral(" 383"));
        runtime.appendLine(Trial::ScoreFile, QStringLiteral(" 7"));
        QCOMPARE(TrialFolders::readAll(folders.scoreFile()), QByteArray(" 198\r\n 383\r\n 7\r\n"));
    }

    void failedWritesLeaveTheFileAsItWas()
    {
        TrialFolders folders;
        SystemRuntime runtime(folders.drive(), folders.application());
        const QByteArray before(" 12\r\n");
        TrialFolders::writeAll(folders.scoreFile(), before);
        {
            // As on a full disk: no file may grow past a few bytes.
            const FileSizeLimit limit(before.size() + 2);
            QCOMPARE(errorOf([&] { runtime.appendLine(Trial::ScoreFile, QStringLiteral(" 400")); }),
                     PlatformError::Kind::FileIo);
            QCOMPARE(errorOf([&] { runtime.replaceFile(Trial::ScoreFileAtStart, QByteArray(100, 'x')); }),
                     PlatformError::Kind::FileIo);
        }
        QCOMPARE(TrialFolders::readAll(folders.scoreFile()), before);
        QCOMPARE(QDir(folders.drive() + QStringLiteral("/Programme")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("ppunkte.txt")});
    }

    // A signal may interrupt a call on a network home folder; the call is made again, and a
    // roll-back that fails is named, since the file may then end in part of a line.
    void interruptedCallsAreMadeAgain()
    {
        TrialFolders folders;
        SystemRuntime runtime(folders.drive(), folders.application());
        TrialFolders::writeAll(folders.scoreFile(), " 12");
        // Every wrapped call now fails once with EINTR before it works, so the result shows that
        // append, read and replace each make their calls again.
        interrupted = true;
        runtime.appendLine(Trial::ScoreFile, QStringLiteral(" 400"));
        runtime.replaceFile(Trial::ScoreFileAtStart, runtime.readFile(Trial::ScoreFile) + " 7\r\n");
        interrupted = false;
        QCOMPARE(TrialFolders::readAll(folders.scoreFile()), QByteArray(" 12\r\n 400\r\n 7\r\n"));

        // The file now holds 16 bytes, and appending " 400\r\n" would make 22, past the 20-byte
        // limit; with ftruncate failing, the roll-back fails too and the message must say so.
        const FileSizeLimit limit(20);
        truncateFails = true;
        QString message;
        QCOMPARE(errorOf([&] { runtime.appendLine(Trial::ScoreFile, QStringLiteral(" 400")); }, &message),
                 PlatformError::Kind::FileIo);
        truncateFails = false;
        QVERIFY2(message.endsWith(QStringLiteral("(die letzte Zeile kann unvollständig sein)")),
                 qPrintable(message));
    }

    void onlyRegularFilesOfASaneSize()
    {
        TrialFolders folders;
        SystemRuntime runtime(folders.drive(), folders.application());
        // A FIFO where the score file should be is refused by fileLength, readFile and appendLine,
        // and /dev/zero by readFile.
        QVERIFY(::mkfifo(QFile::encodeName(folders.scoreFile()).constData(), 0600) == 0);
        // A pipe would block start-up for good, and a device never ends.
        QCOMPARE(errorOf([&] { runtime.fileLength(Trial::ScoreFileAtStart); }),
                 PlatformError::Kind::NotARegularFile);
        QCOMPARE(errorOf([&] { runtime.readFile(Trial::ScoreFileAtStart); }),
                 PlatformError::Kind::NotARegularFile);
        QCOMPARE(errorOf([&] { runtime.appendLine(Trial::ScoreFile, QStringLiteral(" 1")); }),
                 PlatformError::Kind::NotARegularFile);
        QCOMPARE(errorOf([&] { runtime.readFile(QStringLiteral("/dev/zero")); }),
                 PlatformError::Kind::NotARegularFile);

        QFile seed(folders.seedCopy());
        // 2 << 20 is 2 MiB; the FileTooLarge result shows that readFile takes no file that large.
        QVERIFY(seed.open(QIODevice::WriteOnly) && seed.resize(2 << 20));
        QCOMPARE(errorOf([&] { runtime.readFile(Trial::SeedCopy); }), PlatformError::Kind::FileTooLarge);
    }

    void fileLengthCreatesAMissingFile()
    {
        TrialFolders folders;
        SystemRuntime runtime(folders.drive(), folders.application());
        // The missing file is created with a length of 0; the second call, spelled in other cases,
        // finds the same 5-byte file and leaves its bytes as they were.
        QCOMPARE(runtime.fileLength(QStringLiteral(R"(C:\Programme\ppunkte.txt)")), 0);
        QVERIFY(QFileInfo::exists(folders.scoreFile()));
        TrialFolders::writeAll(folders.scoreFile(), " 12\r\n");
        QCOMPARE(runtime.fileLength(QStringLiteral(R"(C:\programme\PPUNKTE.TXT)")), 5);
        QCOMPARE(TrialFolders::readAll(folders.scoreFile()), QByteArray(" 12\r\n"));
    }

    void readAndReplaceFiles()
    {
        TrialFolders folders;
        SystemRuntime runtime(folders.drive(), folders.application());
        QString message;
        QCOMPARE(errorOf([&] { runtime.readFile(QStringLiteral(R"(C:\Programme\fehlt.txt)")); }, &message),
                 PlatformError::Kind::FileNotFound);
        QCOMPARE(message, QStringLiteral("Datei nicht gefunden: ") + folders.drive() +
                              QStringLiteral("/Programme/fehlt.txt"));

        // The explicit length 6 keeps the NUL byte, so the round trip shows that bytes are read
        // and replaced unchanged.
        runtime.replaceFile(QStringLiteral(R"(C:\Programme\ppunkte.txt)"), QByteArray("\x00\x01 7\r\n", 6));
        QCOMPARE(runtime.readFile(QStringLiteral(R"(C:\programme\ppunkte.txt)")),
                 QByteArray("\x00\x01 7\r\n", 6));
        runtime.replaceFile(QStringLiteral(R"(C:\Programme\ppunkte.txt)"), QByteArray(" 9\r\n"));
        QCOMPARE(TrialFolders::readAll(folders.scoreFile()), QByteArray(" 9\r\n"));
        // Nothing is left behind beside the file.
        QCOMPARE(QDir(folders.drive() + QStringLiteral("/Programme")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("ppunkte.txt")});
    }

    void loadImageReadsTheFileEveryTime()
    {
        TrialFolders folders;
        SystemRuntime runtime(folders.drive(), folders.application());
        const QString blank = folders.application() + QStringLiteral("/leer.jpg");
        const QString up = folders.application() + QStringLiteral("/Zandel_oben.jpg");
        // Equal results from two loads, then a changed result once the file changed, show that
        // each load reads the file again.
        const QImage first = runtime.loadImage(blank);
        QCOMPARE(runtime.loadImage(blank), first);
        // Replaced by another picture: the new one shows.
        QVERIFY(QFile::remove(blank) && QFile::copy(up, blank));
        QCOMPARE(runtime.loadImage(blank), runtime.loadImage(up));
        QVERIFY(runtime.loadImage(blank) != first);
        // Gone after it was shown: still an error at the next load.
        QVERIFY(QFile::remove(blank));
        QCOMPARE(errorOf([&] { runtime.loadImage(blank); }), PlatformError::Kind::FileNotFound);
    }

    void workInsidePausesKeepsEveryLoadHonest()
    {
        TrialFolders folders;
        SteppedRuntime runtime(folders.drive(), folders.application());
        RecordingPreparer preparer(runtime);
        runtime.setPicturePreparer(&preparer);
        const QString app = folders.application();
        const QString up = app + QStringLiteral("/Zandel_oben.jpg"),
                      right = app + QStringLiteral("/Zandel_rechts.jpg");
        const QString down = app + QStringLiteral("/Zandel_unten.jpg"),
                      left = app + QStringLiteral("/Zandel_links.jpg");
        // The four arrow files are given ahead, so the next pause can decode them.
        runtime.expectImages({up, right, down, left});

        // Start's pause decodes the arrows ahead: the preparer is handed the very pictures the
        // loads then return, warms after the sleep (what it warms before would be cold again) and
        // wakes the display shortly before the pause ends, not after.
        const auto begin = runtime.time();
        // The pause returns at once, but the stepped clock must have passed at least the whole
        // pause.
        runtime.pause(Trial::PauseBeforeFirstArrow);
        QVERIFY(runtime.time() - begin >= std::chrono::milliseconds(Trial::PauseBeforeFirstArrow));
        // Warming must fall within 1600 µs of the pause's end and come before the wake, and the
        // wake within the last millisecond.
        QVERIFY(runtime.time() - preparer.warmedAt <= std::chrono::microseconds(1600));
        QVERIFY(preparer.warmedAt < preparer.wokeAt);
        QVERIFY(runtime.time() - preparer.wokeAt < std::chrono::milliseconds(1));
        QCOMPARE(preparer.prepared.size(), 4);
        // Equal cache keys mean that the load returned the very image handed to the preparer, not
        // a second decode.
        QCOMPARE(runtime.loadImage(up).cacheKey(), preparer.prepared.first().cacheKey());

        // Files that change after the warm-up: the warm-up reports nothing, and each load shows the
        // new picture or fails as it would have without it.
        QVERIFY(QFile::remove(right) && QFile::copy(app + QStringLiteral("/leer.jpg"), right));
        QVERIFY(QFile::remove(down));
        TrialFolders::writeAll(left, "kein Bild");
        // Two pauses run after the files changed, and each load must then give the current file's
        // picture or the error it would give without the preparer.
        runtime.pause(Trial::PauseBeforeFirstArrow);
        runtime.pause(Trial::PauseBetweenArrows);
        QCOMPARE(runtime.loadImage(right), runtime.loadImage(app + QStringLiteral("/leer.jpg")));
        QCOMPARE(errorOf([&] { runtime.loadImage(down); }), PlatformError::Kind::FileNotFound);
        QCOMPARE(errorOf([&] { runtime.loadImage(left); }), PlatformError::Kind::InvalidPicture);
    }

    void defaultDriveFolderFollowsTheXdgRules()
    {
        const QByteArray home = qgetenv("HOME");
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        qputenv("HOME", "/home/spieler");
        qputenv("XDG_DATA_HOME", "relativ/daten");
        // A relative XDG_DATA_HOME is passed over for HOME/.local/share, an absolute one is used,
        // and with neither variable set the result is NoDataFolder.
        QCOMPARE(SystemRuntime::defaultDriveFolder(),
                 QStringLiteral("/home/spieler/.local/share/zandel-programm"));
        qputenv("XDG_DATA_HOME", "/daten");
        QCOMPARE(SystemRuntime::defaultDriveFolder(), QStringLiteral("/daten/zandel-programm"));
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("HOME");
        QCOMPARE(errorOf([] { SystemRuntime::defaultDriveFolder(); }), PlatformError::Kind::NoDataFolder);
        qputenv("HOME", home);
        qputenv("XDG_DATA_HOME", dataHome);
    }

    void loadImage()
    {
        TrialFolders folders;
        SystemRuntime runtime(folders.drive(), folders.application());
        // A path written with a backslash still loads the 225 by 225 picture.
        const QImage blank = runtime.loadImage(folders.application() + QStringLiteral(R"(\leer.jpg)"));
        QCOMPARE(blank.size(), QSize(225, 225));

        QString message;
        QCOMPARE(errorOf([&] { runtime.loadImage(folders.application() + QStringLiteral("/fehlt.jpg")); },
                         &message),
                 PlatformError::Kind::FileNotFound);
        QVERIFY(message.endsWith(QStringLiteral("/app/fehlt.jpg")));

        TrialFolders::writeAll(folders.application() + QStringLiteral("/kaputt.jpg"), "kein Bild");
        QCOMPARE(errorOf([&] { runtime.loadImage(folders.application() + QStringLiteral("/kaputt.jpg")); }),
                 PlatformError::Kind::InvalidPicture);

        // Cut short, a JPEG still decodes, grey below the cut; the arrow's direction may be lost.
        const QByteArray arrow =
            TrialFolders::readAll(folders.application() + QStringLiteral("/Zandel_oben.jpg"));
        // Half of an arrow picture is refused as InvalidPicture.
        TrialFolders::writeAll(folders.application() + QStringLiteral("/halb.jpg"),
                               arrow.left(arrow.size() / 2));
        QCOMPARE(errorOf([&] { runtime.loadImage(folders.application() + QStringLiteral("/halb.jpg")); }),
                 PlatformError::Kind::InvalidPicture);

        // Other formats are known by their content, whatever the name says.
        QByteArray png;
        QBuffer buffer(&png);
        // PNG bytes under a .jpg name load to the same image, so the format comes from the
        // content.
        QVERIFY(blank.save(&buffer, "PNG"));
        TrialFolders::writeAll(folders.application() + QStringLiteral("/png.jpg"), png);
        QCOMPARE(runtime.loadImage(folders.application() + QStringLiteral("/png.jpg")), blank);
    }

    void randomStaysBelowOne()
    {
        // The largest double below 1 rounds to 1.0f; the guard keeps it inside the four arrows.
        const float top = SystemRuntime::toUnitFloat(std::nextafter(1.0, 0.0));
        QVERIFY(top < 1.0f);
        QCOMPARE(std::floor(top * 4.0f), 3.0f);
        QCOMPARE(SystemRuntime::toUnitFloat(0.25), 0.25f);
        QCOMPARE(SystemRuntime::toUnitFloat(0.0), 0.0f);

        TrialFolders folders;
        SystemRuntime runtime(folders.drive(), folders.application());
        runtime.seedRandom();
        int counts[4] = {};
        // With 4000 draws each arrow should come up about 1000 times; more than 800 in each bucket
        // is the check.
        for (int i = 0; i < 4000; ++i) {
            const float r = runtime.nextRandom();
            QVERIFY(r >= 0.0f && r < 1.0f);
            ++counts[static_cast<int>(std::floor(r * 4.0f))];
        }
        for (int count : counts) {
            QVERIFY2(count > 800, "each arrow should come up about equally often");
        }
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestSystemRuntime)
#include "TestSystemRuntime.moc"
