// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>

#include "CallLog.h"
#include "DisplayPath.h"
#include "FakeRuntime.h"
#include "Form1.h"
#include "Form2.h"
#include "Form3.h"
#include "PictureBox.h"
#include "PlatformError.h"
#include "TrialFolders.h"

namespace {

// The requests the compositor has received, from its own log (weston-debug proto), which it
// writes as it takes each one.
class CompositorLog
{
public:
    explicit CompositorLog(const QString &path) : m_file(path) { m_file.open(QIODevice::ReadOnly); }

    bool isOpen() const { return m_file.isOpen(); }

    // Surface commits received since the last call.
    int newCommits()
    {
        int commits = 0;
        while (true) {
            const QByteArray line = m_pending + m_file.readLine();
            if (!line.endsWith('\n')) {
                m_pending = line;
                return commits;
            }
            m_pending.clear();
            commits += line.contains(" rq wl_surface@") && line.contains(".commit()") ? 1 : 0;
        }
    }

    // Waits, without running the event loop, until a commit arrives; false after five seconds.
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

// The main window shown on the compositor, the runtime double behind it, and the errors it reports.
struct ShownMainWindow
{
    TrialFolders folders;
    CallLog log;
    FakeRuntime runtime{folders.drive(), folders.application(), log};
    QList<PlatformError> errors;
    Form1 form1{runtime, [this](const PlatformError &error) { errors.append(error); }};

    ShownMainWindow() { form1.show(); }
};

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
        ShownMainWindow shown;
        FakeRuntime &runtime = shown.runtime;
        Form1 &form1 = shown.form1;
        const QList<PlatformError> &errors = shown.errors;
        QVERIFY(QTest::qWaitForWindowExposed(&form1));
        QTest::qWait(200); // let the first frames settle, then count only what the trial sends
        compositor.newCommits();

        QList<bool> committedInPause;
        runtime.onPause = [&](int milliseconds) {
            if (milliseconds == Trial::PauseBetweenArrows) {
                committedInPause.append(compositor.receivesCommit());
            }
        };
        // Equal arrows in a row: only the blank between them tells them apart.
        for (int hit = 0; hit <= Trial::HitsPerTrial; ++hit) {
            runtime.feedSlots({0});
        }
        form1.trial().start();
        for (int hit = 0; hit < Trial::HitsPerTrial; ++hit) {
            form1.trial().keyDown(Trial::KeyUp);
        }
        QVERIFY(errors.isEmpty());
        QCOMPARE(committedInPause, QList<bool>(Trial::HitsPerTrial, true));
    }

    // Run also at output scale 2: the pictures are shown from buffers of the program's own, at the
    // output's pixels, not through Qt's painting.
    void picturesComeFromBuffersOfTheirOwnAtTheScale()
    {
        QFile compositorLog(qEnvironmentVariable("ZANDEL_COMPOSITOR_LOG"));
        QVERIFY2(compositorLog.open(QIODevice::ReadOnly), "no compositor log in ZANDEL_COMPOSITOR_LOG");
        ShownMainWindow shown;
        Form1 &form1 = shown.form1;
        QVERIFY(QTest::qWaitForWindowExposed(&form1));
        auto *box = form1.findChild<PictureBox *>();
        QImage picture(box->contentsRect().size(), QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        QTRY_VERIFY(box->path());
        // The eight buffers lie one after the other in one pool, in the box's pixels at the scale;
        // Qt's own buffers each have a pool of their own.
        const QSize pixels = box->contentsRect().size() * form1.devicePixelRatioF();
        const QRegularExpression buffer(
            QStringLiteral(R"(create_buffer\(new id wl_buffer@\d+, (\d+), (\d+), (\d+),)"));
        bool secondOfOwn = false;
        QElapsedTimer timer;
        timer.start();
        QByteArray seen;
        while (!secondOfOwn && !timer.hasExpired(5000)) {
            // The box's own surface comes with the first picture, and its buffers in a pause.
            box->path()->show(picture);
            QTest::qWait(10);
            box->path()->prepare({picture});
            seen += compositorLog.readAll();
            for (auto match = buffer.globalMatch(QString::fromLatin1(seen)); match.hasNext();) {
                const QRegularExpressionMatch found = match.next();
                secondOfOwn |=
                    found.captured(1).toLongLong() == qint64(pixels.width()) * pixels.height() * 4 &&
                    found.captured(2).toInt() == pixels.width() &&
                    found.captured(3).toInt() == pixels.height();
            }
        }
        QVERIFY2(secondOfOwn,
                 qPrintable(QStringLiteral("no buffers of %1x%2").arg(pixels.width()).arg(pixels.height())));
    }

    // Whoever draws the frames, as the compositor answers, Qt draws none of its own, and no window
    // changes its size however often it is shown; back from the result window, the main window and
    // its picture box's surface still serve the next trial.
    void framesAsTheCompositorAsksAndSizesThatStay()
    {
        ShownMainWindow shown;
        FakeRuntime &runtime = shown.runtime;
        Form1 &form1 = shown.form1;
        const QList<PlatformError> &errors = shown.errors;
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
            for (int hit = 0; hit <= Trial::HitsPerTrial; ++hit) {
                runtime.feedSlots({0});
            }
            form1.trial().start();
            for (int hit = 0; hit < Trial::HitsPerTrial; ++hit) {
                form1.trial().keyDown(Trial::KeyUp);
            }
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
        QVERIFY(errors.isEmpty());
    }
};

QTEST_MAIN(TestPictureOnWayland)
#include "TestPictureOnWayland.moc"
