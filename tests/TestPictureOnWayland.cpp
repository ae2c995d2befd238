// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstring>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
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
#include "TestPictures.h"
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

// Where a picture lies whole and pixel for pixel in a bigger one, both in 32-bit RGB; a null point
// where nowhere.
QPoint whereIs(const QImage &part, const QImage &whole)
{
    const auto rowBytes = static_cast<std::size_t>(part.width()) * 4;
    const auto matchesAt = [&](int x, int y) {
        for (int row = 0; row < part.height(); ++row) {
            if (std::memcmp(whole.constScanLine(y + row) + x * 4, part.constScanLine(row), rowBytes) != 0) {
                return false;
            }
        }
        return true;
    };
    for (int y = 0; y + part.height() <= whole.height(); ++y) {
        for (int x = 0; x + part.width() <= whole.width(); ++x) {
            if (matchesAt(x, y)) {
                return {x, y};
            }
        }
    }
    return {};
}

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

    // The compositor shows the picture from the program's own buffers exactly as Qt paints the box
    // at the output's scale, and the window around it as Qt paints that: nothing moved, scaled
    // twice or cut.
    void theCompositorShowsThePictureAsQtPaintsIt()
    {
        ShownMainWindow shown;
        Form1 &form1 = shown.form1;
        QVERIFY(QTest::qWaitForWindowExposed(&form1));
        auto *box = form1.findChild<PictureBox *>();
        QTRY_VERIFY(box->path());
        const QSize inside = box->contentsRect().size();
        const QImage picture = TestPictures::everyPixelItsOwn(box);
        // Qt's own painting of the window, at its scale, as the build that paints through Qt alone
        // shows it.
        box->setImage(picture);
        const qreal scale = form1.devicePixelRatioF();
        const QRect contents(box->mapTo(&form1, box->contentsRect().topLeft()), inside);
        const QImage painted = form1.grab()
                                   .toImage()
                                   .convertToFormat(QImage::Format_RGB32)
                                   .copy(QRectF(QPointF(contents.topLeft()) * scale, QSizeF(inside) * scale)
                                             .toAlignedRect()
                                             .adjusted(-4, -4, 4, 4));
        // Shown, made ready in a pause, and shown from its own buffer.
        box->path()->show(picture);
        QTest::qWait(50);
        box->path()->prepare({picture});
        box->path()->show(picture);
        QImage seen;
        QElapsedTimer timer;
        timer.start();
        QPoint place;
        while (place.isNull() && !timer.hasExpired(10000)) {
            QTest::qWait(20);
            seen = screenshot();
            QVERIFY2(!seen.isNull(), "weston-screenshooter took no screenshot");
            place = whereIs(painted, seen);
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
