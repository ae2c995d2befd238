// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <csignal>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "DisplayPath.h"
#include "FakeRuntime.h"
#include "Form1.h"
#include "Form2.h"
#include "Form3.h"
#include "PictureBox.h"
#include "TestPictures.h"
#include "WaylandCompositor.h"
#include "WaylandPresentation.h"
#include "WindowRig.h"

namespace {

// The requests the compositor has received and the events it has sent, from its own log
// (weston-debug proto), which it writes as it takes or sends each one.
class CompositorLog
{
public:
    explicit CompositorLog(const QString &path) : m_file(path) { m_file.open(QIODevice::ReadOnly); }

    bool isOpen() const { return m_file.isOpen(); }

    // Surface commits received since the last call.
    int newCommits() { return newMessages(" rq wl_surface@", ".commit("); }

    // Messages of which each line holds both parts, since the last call.
    int newMessages(const char *object, const char *message)
    {
        int commits = 0;
        while (true) {
            const QByteArray line = m_pending + m_file.readLine();
            if (!line.endsWith('\n')) {
                m_pending = line;
                return commits;
            }
            m_pending.clear();
            commits += line.contains(object) && line.contains(message) ? 1 : 0;
        }
    }

    // Waits, without running the event loop, until a commit comes; false after five seconds.
    bool receivesCommit()
    {
        QElapsedTimer timer;
        timer.start();
        while (newCommits() == 0) {
            if (timer.hasExpired(5000)) {
                return false;
            }
            QTest::qSleep(1);
        }
        return true;
    }

private:
    QFile m_file;
    QByteArray m_pending;
};

// The compositor's output as the person sees it, in its own pixels; a null image where the
// compositor takes no screenshots.
QImage screenshot()
{
    QTemporaryDir folder;
    QProcess shooter;
    shooter.setWorkingDirectory(folder.path());
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    if (!shooter.waitForFinished(10000) || shooter.exitCode() != 0) {
        return {};
    }
    const QStringList taken = QDir(folder.path()).entryList({QStringLiteral("*.png")});
    return taken.isEmpty() ? QImage()
                           : QImage(folder.filePath(taken.first())).convertToFormat(QImage::Format_RGB32);
}

// Waits until the compositor tells that it showed the watched picture and the moment it names has
// come (KWin's may lie a little after its answer), with the event loop running or, as in a trial's
// pause, without; false after five seconds or when it was never shown.
bool isShown(WaylandPresentation &presentation, bool eventLoop)
{
    QElapsedTimer timer;
    timer.start();
    std::optional<std::chrono::steady_clock::time_point> at;
    while (!(at = presentation.shownAt()) || std::chrono::steady_clock::now() < *at) {
        if (timer.hasExpired(5000)) {
            return false;
        }
        eventLoop ? QTest::qWait(1) : QTest::qSleep(1);
    }
    return true;
}

bool pictureSurfaceUp(const Form1 &form1)
{
    const QWindow *surface = form1.windowHandle()->findChild<QWindow *>();
    return surface && surface->isExposed();
}

// What the display paths log, for the test to read.
QStringList displayLog;

void keepDisplayLog(QtMsgType, const QMessageLogContext &context, const QString &text)
{
    if (qstrcmp(context.category, "zandel.display") == 0) {
        displayLog.append(text);
    }
}

} // namespace

// The real windows on a Wayland compositor: each picture must reach it while the trial pauses,
// when no event loop runs to send it.
class TestPictureOnWayland : public QObject
{
    Q_OBJECT

private slots:
    void blankReachesTheCompositorInEveryPause()
    {
        CompositorLog compositor(qEnvironmentVariable("ZANDEL_COMPOSITOR_LOG"));
        QVERIFY2(compositor.isOpen(), "no compositor log in ZANDEL_COMPOSITOR_LOG");
        WindowRig shown(false);
        Form1 &form1 = shown.form1;
        QVERIFY(QTest::qWaitForWindowExposed(&form1));
        QTRY_VERIFY(pictureSurfaceUp(form1));
        {
            // Qt takes the window for hidden when the compositor does not answer a frame within a tenth
            // of a second, as a busy machine's may not; the pictures must reach it all the same.
            // Now and then Qt asks for no frame of a repaint; it is then stopped again.
            const pid_t compositor = qEnvironmentVariableIntValue("ZANDEL_COMPOSITOR_PID");
            const auto resume = qScopeGuard([&] { kill(compositor, SIGCONT); });
            bool hidden = false;
            for (int attempt = 0; attempt < 5 && !hidden; ++attempt) {
                kill(compositor, SIGCONT);
                QTRY_VERIFY(form1.windowHandle()->isExposed());
                kill(compositor, SIGSTOP);
                form1.repaint();
                hidden = QTest::qWaitFor([&] { return !form1.windowHandle()->isExposed(); }, 1000);
            }
            QVERIFY(hidden);
        }
        compositor.newCommits(); // count only what the trial sends

        QList<bool> committedInPause;
        shown.runtime.onPause = [&](int milliseconds) {
            shown.picture()->path()->prepare({}); // as a real pause readies the path
            if (milliseconds == Trial::PauseBetweenArrows) {
                committedInPause.append(compositor.receivesCommit());
            }
        };
        shown.playEqualArrows();
        QVERIFY(shown.errors.isEmpty());
        QCOMPARE(committedInPause, QList<bool>(Trial::HitsPerTrial, true));
    }

    // The first trial of a window, as a person plays it: each picture is shown (the compositor tells
    // when), none kept back until the main window commits again, and the clock starts when the first
    // arrow was shown, a repaint after it was sent.
    void everyPictureOfTheFirstTrialIsShownAndTheClockStartsWithTheFirst()
    {
        WindowRig shown(false);
        QVERIFY(QTest::qWaitForWindowExposed(&shown.form1));
        // A person starts once the window has been on screen a moment: by then the picture box's own
        // surface is there, and the first arrow goes to it, where no commit of Qt's replaces it.
        QTRY_VERIFY(pictureSurfaceUp(shown.form1));
        const auto presentation = WaylandPresentation::create(WaylandCompositor::connection());
        if (!presentation) {
            QSKIP("the compositor tells no presentation times");
        }
        wl_surface *box = WaylandCompositor::surfaceOf(shown.form1.windowHandle()->findChild<QWindow *>());
        QList<bool> blanksShown;
        FakeRuntime &runtime = shown.runtime;
        // The double's clock is the real one wherever the trial reads it; a pause readies the path.
        runtime.onPause = [&](int milliseconds) {
            if (milliseconds == Trial::PauseBetweenArrows) {
                blanksShown.append(isShown(*presentation, false));
            }
            shown.picture()->path()->prepare({});
            presentation->watch(box);
            runtime.now = runtime.SystemRuntime::tickCount() - milliseconds;
        };
        for (int hit = 0; hit <= Trial::HitsPerTrial; ++hit) {
            runtime.feedSlots({0});
        }
        Trial &trial = shown.form1.trial();
        trial.start();
        const std::int32_t sent = trial.startzeit.value();
        std::optional<std::int32_t> firstKey;
        QList<bool> arrowsShown;
        for (int hit = 0; hit < Trial::HitsPerTrial; ++hit) {
            // A person answers once the arrow is seen; the event loop runs meanwhile.
            arrowsShown.append(isShown(*presentation, true));
            runtime.now = runtime.SystemRuntime::tickCount();
            firstKey = firstKey.value_or(runtime.now);
            presentation->watch(box);
            trial.keyDown(Trial::KeyUp);
        }
        QCOMPARE(arrowsShown, QList<bool>(Trial::HitsPerTrial, true));
        QCOMPARE(blanksShown, QList<bool>(Trial::HitsPerTrial, true));
        QVERIFY2(trial.startzeit > sent && trial.startzeit <= firstKey,
                 qPrintable(QStringLiteral("sent %1, clock started %2, first key %3")
                                .arg(sent)
                                .arg(trial.startzeit.value())
                                .arg(*firstKey)));
    }

    // The compositor shows the picture from the program's own buffers exactly as Qt paints the box
    // at the output's scale, and the window around it as Qt paints that: nothing moved, scaled
    // twice or cut.
    void theCompositorShowsThePictureAsQtPaintsIt()
    {
        WindowRig shown(false);
        Form1 &form1 = shown.form1;
        QVERIFY(QTest::qWaitForWindowExposed(&form1));
        auto *box = form1.findChild<PictureBox *>();
        QTRY_VERIFY(box->path());
        const QImage picture = TestPictures::everyPixelItsOwn(box);
        // Qt's own painting of the window, at its scale, as the build that paints through Qt alone
        // shows it.
        box->setImage(picture);
        const QRect device = TestPictures::deviceContents(box);
        const QImage painted =
            form1.grab().toImage().convertToFormat(QImage::Format_RGB32).copy(device.adjusted(-4, -4, 4, 4));
        // Shown, made ready in a pause, and shown from its own buffer: buffers of the box's device
        // pixels, reaching out at a fractional scale to whole pixels around it.
        QLoggingCategory::setFilterRules(QStringLiteral("zandel.display.debug=true"));
        const QtMessageHandler previous = qInstallMessageHandler(keepDisplayLog);
        box->path()->show(picture);
        QTest::qWait(50);
        box->path()->prepare({picture});
        box->path()->show(picture);
        qInstallMessageHandler(previous);
        const QRegularExpression made(QStringLiteral("^Wayland buffers: 8 of (\\d+)x(\\d+)"));
        const auto around = [&](int pixels, int box) {
            return pixels >= box && pixels <= box + 4 * form1.devicePixelRatioF();
        };
        bool own = false;
        for (const QString &line : std::as_const(displayLog)) {
            const QRegularExpressionMatch match = made.match(line);
            own |= match.hasMatch() && around(match.captured(1).toInt(), device.width()) &&
                   around(match.captured(2).toInt(), device.height());
        }
        QVERIFY2(own, qPrintable(displayLog.join(QLatin1Char('\n'))));
        QImage seen;
        QElapsedTimer timer;
        timer.start();
        QPoint place;
        while (place.isNull() && !timer.hasExpired(10000)) {
            QTest::qWait(20);
            seen = screenshot();
            QVERIFY2(!seen.isNull(), "weston-screenshooter took no screenshot");
            place = TestPictures::whereIs(painted, seen);
        }
        if (place.isNull()) {
            seen.save(QDir::temp().filePath(QStringLiteral("zandel-compositor-output.png")));
        }
        QVERIFY2(!place.isNull(), "the picture as Qt paints it is nowhere on the compositor's output "
                                  "(saved to zandel-compositor-output.png in the temporary folder)");
    }

    // Whoever draws the frames, as the compositor answers, Qt draws none of its own, and no window
    // changes its size however often it is shown; back from the result window, the main window and
    // its picture box's surface still serve the next trial.
    void framesAsTheCompositorAsksAndSizesThatStay()
    {
        WindowRig shown(false);
        Form1 &form1 = shown.form1;
        QVERIFY(QTest::qWaitForWindowExposed(&form1));
        if (qEnvironmentVariableIsSet("ZANDEL_FRAMES_BY_PROGRAM")) {
            QVERIFY(form1.findChild<QWidget *>(QStringLiteral("TitleBar")));
        }
        const auto keepsItsSize = [](QWidget *window) {
            return window->windowHandle()->frameMargins().isNull() &&
                   window->size() == window->minimumSize() &&
                   window->windowHandle()->size() == window->size();
        };
        QVERIFY(keepsItsSize(&form1));
        for (int round = 0; round < 3; ++round) {
            shown.playEqualArrows();
            QWidget *result = form1.resultWindow();
            QVERIFY(result);
            QVERIFY(QTest::qWaitForWindowExposed(result));
            QVERIFY(keepsItsSize(result));
            QTest::mouseClick(result->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
            QTRY_VERIFY(!result->isVisible());

            QTest::mouseClick(form1.findChild<QPushButton *>(QStringLiteral("Command3")), Qt::LeftButton);
            QWidget *rules = form1.explanationWindow();
            QVERIFY(rules);
            QVERIFY(QTest::qWaitForWindowExposed(rules));
            QVERIFY(keepsItsSize(rules));
            QTest::mouseClick(rules->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
            QTRY_VERIFY(!rules->isVisible());
            QVERIFY(keepsItsSize(&form1));
        }
        QVERIFY(shown.errors.isEmpty());
    }
};

QTEST_MAIN(TestPictureOnWayland)
#include "TestPictureOnWayland.moc"
