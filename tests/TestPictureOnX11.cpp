// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>
#include <xcb/xcb.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include "PictureBox.h"
#include "TestPictures.h"
#include "VirtualKey.h"
#include "WindowRig.h"
#include "X11ActivationRetry.h"
#include "X11Pictures.h"

namespace {

// What another client of the X server sees of a window, as a person would.
class ScreenReader
{
public:
    explicit ScreenReader(xcb_window_t window) : m_connection(xcb_connect(nullptr, nullptr)), m_window(window)
    {
    }
    ~ScreenReader() { xcb_disconnect(m_connection); }

    // The pixel's red, green and blue, or ~0u where it cannot be read.
    std::uint32_t colour(const QPoint &point) const
    {
        const auto reply = std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)>(
            xcb_get_image_reply(m_connection,
                                xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_window,
                                              static_cast<std::int16_t>(point.x()),
                                              static_cast<std::int16_t>(point.y()), 1, 1, ~0u),
                                nullptr),
            &std::free);
        return reply ? *reinterpret_cast<const std::uint32_t *>(xcb_get_image_data(reply.get())) & 0xffffff
                     : ~0u;
    }

    QSize size() const
    {
        const auto reply = std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)>(
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, m_window), nullptr),
            &std::free);
        return reply ? QSize(reply->width, reply->height) : QSize();
    }

    bool isWhite(const QPoint &point) const { return colour(point) == 0xffffff; }

    // Moves the window, as a window manager or a person dragging it does.
    void move(const QPoint &to) const
    {
        const std::uint32_t place[] = {static_cast<std::uint32_t>(to.x()),
                                       static_cast<std::uint32_t>(to.y())};
        xcb_configure_window(m_connection, m_window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
        xcb_flush(m_connection);
    }

    // An area's pixels as the server holds them, or a null image where they cannot be read.
    QImage pixels(const QRect &area) const
    {
        const auto reply = std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)>(
            xcb_get_image_reply(m_connection,
                                xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_window,
                                              static_cast<std::int16_t>(area.x()),
                                              static_cast<std::int16_t>(area.y()),
                                              static_cast<std::uint16_t>(area.width()),
                                              static_cast<std::uint16_t>(area.height()), ~0u),
                                nullptr),
            &std::free);
        if (!reply || xcb_get_image_data_length(reply.get()) != area.width() * area.height() * 4) {
            return {};
        }
        return QImage(xcb_get_image_data(reply.get()), area.width(), area.height(), area.width() * 4,
                      QImage::Format_RGB32)
            .copy();
    }

    // The program's requests reach the server on their own connection; wait a while for them.
    bool becomes(const QPoint &point, bool white) const
    {
        QElapsedTimer timer;
        timer.start();
        while (isWhite(point) != white) {
            if (timer.hasExpired(5000)) {
                return false;
            }
        }
        return true;
    }

    // Paints over an area, as another program would.
    void fill(const QRect &area, std::uint32_t colour) const
    {
        const xcb_gcontext_t gc = xcb_generate_id(m_connection);
        xcb_create_gc(m_connection, gc, m_window, XCB_GC_FOREGROUND, &colour);
        const xcb_rectangle_t rectangle{
            static_cast<std::int16_t>(area.x()), static_cast<std::int16_t>(area.y()),
            static_cast<std::uint16_t>(area.width()), static_cast<std::uint16_t>(area.height())};
        xcb_poly_fill_rectangle(m_connection, m_window, gc, 1, &rectangle);
        xcb_free_gc(m_connection, gc);
        xcb_flush(m_connection);
    }

    // Blacks out an area but its edge (which at a fractional scale it may share with its
    // neighbours), has the window show something there, and returns the area once its middle is
    // black no longer and two looks agree; a null image after five seconds.
    QImage after(const QRect &area, const std::function<void()> &show) const
    {
        fill(area.adjusted(1, 1, -1, -1), 0x000000);
        QElapsedTimer timer;
        timer.start();
        while (colour(area.center()) != 0x000000) {
            if (timer.hasExpired(5000)) {
                return {};
            }
        }
        show();
        timer.restart();
        while (!timer.hasExpired(5000)) {
            QCoreApplication::processEvents();
            if (colour(area.center()) != 0x000000) {
                const QImage seen = pixels(area);
                if (!seen.isNull() && seen == pixels(area)) {
                    return seen;
                }
            }
        }
        return {};
    }

    // Paints over an area and has the server ask the window to paint it again.
    void spoilAndExpose(const QRect &area) const
    {
        const xcb_gcontext_t gc = xcb_generate_id(m_connection);
        const std::uint32_t white = 0xffffff;
        xcb_create_gc(m_connection, gc, m_window, XCB_GC_FOREGROUND, &white);
        const xcb_rectangle_t rectangle{
            static_cast<std::int16_t>(area.x()), static_cast<std::int16_t>(area.y()),
            static_cast<std::uint16_t>(area.width()), static_cast<std::uint16_t>(area.height())};
        xcb_poly_fill_rectangle(m_connection, m_window, gc, 1, &rectangle);
        xcb_clear_area(m_connection, 1, m_window, rectangle.x, rectangle.y, rectangle.width,
                       rectangle.height);
        xcb_free_gc(m_connection, gc);
        xcb_flush(m_connection);
    }

private:
    xcb_connection_t *m_connection;
    xcb_window_t m_window;
};

// How often Qt paints a widget.
class PaintCount : public QObject
{
public:
    explicit PaintCount(QWidget *widget) { widget->installEventFilter(this); }
    int count() const { return m_count; }
    void reset() { m_count = 0; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        m_count += event->type() == QEvent::Paint ? 1 : 0;
        return QObject::eventFilter(watched, event);
    }

private:
    int m_count = 0;
};

} // namespace

// The picture box on a real X server: what is on screen while the trial pauses, when no event
// loop runs.
class TestPictureOnX11 : public QObject
{
    Q_OBJECT

private slots:
    void eachPictureIsOnScreenBeforeThePause()
    {
        WindowRig rig;
        const ScreenReader screen(static_cast<xcb_window_t>(rig.form1.winId()));
        const QPoint centre = rig.picture()->geometry().center();
        rig.runtime.feedSlots({0, 0, 0});
        QList<bool> blankDuringPause;
        rig.runtime.onPause = [&](int) { blankDuringPause.append(screen.becomes(centre, true)); };

        rig.click("Command1");
        QVERIFY(screen.becomes(centre, false));
        // Two equal arrows in a row, with the blank between them on screen.
        WindowRig::press(Qt::Key_Up);
        QCOMPARE(blankDuringPause.last(), true);
        QVERIFY(screen.becomes(centre, false));

        // A picture file that changes shows its new picture.
        const QString blank = rig.folders.application() + QStringLiteral("/leer.jpg");
        QVERIFY(QFile::remove(blank));
        QVERIFY(QFile::copy(rig.folders.application() + QStringLiteral("/Zandel_oben.jpg"), blank));
        rig.runtime.onPause = [&](int) { blankDuringPause.append(screen.isWhite(centre)); };
        WindowRig::press(Qt::Key_Up);
        QCOMPARE(blankDuringPause.last(), false);

        // The window's own copy holds the picture shown, for when the window is uncovered.
        screen.spoilAndExpose(rig.picture()->geometry());
        QVERIFY(screen.isWhite(centre));
        QTRY_VERIFY(!screen.isWhite(centre));
    }

    void theRealPauseKeepsTheBlankOnScreenAndTheArrowAfterIt()
    {
        WindowRig rig;
        const xcb_window_t window = static_cast<xcb_window_t>(rig.form1.winId());
        const QPoint centre = rig.picture()->geometry().center();
        rig.runtime.feedSlots({0, 1, 2, 3, 0});
        rig.click("Command1");
        // Each pause as the program runs it: the picture box prepares the next pictures, sleeps, is
        // woken near the end. Another client looks at the box all the while.
        int pauses = 0;
        int arrowsSeenInPauses = 0;
        QElapsedTimer shortest;
        qint64 shortestPause = 1'000'000;
        rig.runtime.onPause = [&](int milliseconds) {
            std::atomic<bool> pausing = true;
            std::thread watcher([&] {
                const ScreenReader screen(window);
                // The blank was sent before the pause; the server may take it after this client's
                // first look.
                arrowsSeenInPauses += screen.becomes(centre, true) ? 0 : 1;
                while (pausing) {
                    arrowsSeenInPauses += screen.isWhite(centre) ? 0 : 1;
                }
            });
            shortest.start();
            rig.runtime.SystemRuntime::pause(milliseconds);
            shortestPause = std::min(shortestPause, shortest.elapsed());
            pausing = false;
            watcher.join();
            ++pauses;
        };
        const ScreenReader screen(window);
        for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left}) {
            WindowRig::press(key);
            QVERIFY(screen.becomes(centre, false)); // the arrow after the pause
        }
        QCOMPARE(pauses, 4);
        QCOMPARE(arrowsSeenInPauses, 0);
        QVERIFY(shortestPause >= Trial::PauseBetweenArrows);
    }

    // Run at the scales people set (QT_SCALE_FACTOR): the pictures take the fast path there too, and
    // what it puts on screen is, pixel for pixel, what Qt's own painting of the box puts there.
    void aScaledWindowShowsThePicturesAsQtPaintsThem()
    {
        WindowRig rig;
        PictureBox *box = rig.picture();
        QVERIFY(QTest::qWaitForWindowExposed(&rig.form1));
        const ScreenReader screen(static_cast<xcb_window_t>(rig.form1.winId()));
        const QImage picture = TestPictures::everyPixelItsOwn(box);
        const QRect onScreen = TestPictures::deviceContents(box);
        screen.after(onScreen, [&] { box->setImage(picture); });
        QVERIFY(dynamic_cast<X11Pictures *>(box->path()));
        const QImage quick = screen.after(onScreen, [&] { box->path()->show(picture); });
        const QImage painted = screen.after(onScreen, [&] { box->repaint(); });
        QVERIFY(!quick.isNull());
        QVERIFY(!painted.isNull());
        QCOMPARE(quick, painted);
    }

    // Run on two monitors of different scales (QT_SCREEN_SCALE_FACTORS): the window moved from one
    // to the other from outside takes its size at the new scale, shows no picture at the old size, and after
    // the next pause the pictures take the fast path again at the new one.
    void aWindowMovedToAnotherScaleFollowsIt()
    {
        if (qEnvironmentVariableIsEmpty("QT_SCREEN_SCALE_FACTORS")) {
            QSKIP("needs two monitors of different scales");
        }
        QList<QScreen *> screens = QGuiApplication::screens();
        std::sort(screens.begin(), screens.end(), [](const QScreen *one, const QScreen *other) {
            return one->devicePixelRatio() < other->devicePixelRatio();
        });
        QCOMPARE(screens.size(), 2);
        QCOMPARE(screens.at(0)->devicePixelRatio(), 1.0);
        QCOMPARE(screens.at(1)->devicePixelRatio(), 2.0);
        WindowRig rig;
        PictureBox *box = rig.picture();
        QVERIFY(QTest::qWaitForWindowExposed(&rig.form1));
        QCOMPARE(rig.form1.screen(), screens.at(0));
        const ScreenReader screen(static_cast<xcb_window_t>(rig.form1.winId()));
        const QImage picture = TestPictures::everyPixelItsOwn(box);
        screen.after(TestPictures::deviceContents(box), [&] { box->setImage(picture); });
        QVERIFY(dynamic_cast<X11Pictures *>(box->path()));

        screen.move(screens.at(1)->geometry().topLeft() + QPoint(20, 20));
        QTRY_COMPARE(rig.form1.devicePixelRatioF(), 2.0);
        QTRY_COMPARE(screen.size(), rig.form1.size() * 2);
        const QRect onScreen = TestPictures::deviceContents(box);
        const QImage painted = screen.after(onScreen, [&] { box->repaint(); });
        // Before a pause has made the pictures again at the new size, Qt paints them.
        PaintCount paints(box);
        const QImage beforeThePause = screen.after(onScreen, [&] { box->path()->show(picture); });
        QVERIFY(paints.count() > 0);
        box->path()->prepare({picture});
        paints.reset();
        const QImage afterThePause = screen.after(onScreen, [&] { box->path()->show(picture); });
        QCOMPARE(paints.count(), 0);
        QVERIFY(!painted.isNull());
        QVERIFY(!beforeThePause.isNull());
        QVERIFY(!afterThePause.isNull());
        QCOMPARE(beforeThePause, painted);
        QCOMPARE(afterThePause, painted);
    }

    void moreDistinctPicturesThanSlotsEachShowTheirOwn()
    {
        QFrame box;
        box.setFrameStyle(QFrame::NoFrame);
        box.resize(40, 40);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const std::unique_ptr<X11Pictures> pictures = X11Pictures::create(&box);
        QVERIFY(pictures);
        const ScreenReader screen(static_cast<xcb_window_t>(box.winId()));
        QList<QImage> shades;
        for (std::size_t i = 0; i < PictureSlots::Count + 3; ++i) {
            QImage shade(40, 40, QImage::Format_RGB32);
            shade.fill(QColor(static_cast<int>(20 * i), 0, 255 - static_cast<int>(20 * i)));
            shades.append(shade);
        }
        // Twice round: the second time every picture has lost its slot to a later one, and must be
        // written again rather than show what the slot holds now.
        for (int round = 0; round < 2; ++round) {
            for (const QImage &shade : std::as_const(shades)) {
                pictures->show(shade);
                const std::uint32_t expected = shade.pixel(20, 20) & 0xffffff;
                QElapsedTimer timer;
                timer.start();
                while (screen.colour(QPoint(20, 20)) != expected && !timer.hasExpired(5000)) {
                }
                QCOMPARE(screen.colour(QPoint(20, 20)), expected);
            }
        }
    }

    // Asking a window manager again for the result window's focus must end as soon as the person
    // turns to something else: a Space on Start would otherwise run the trial behind that window.
    void askingAgainForTheFocusEndsWhenThePersonTurnsAway()
    {
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto asksOnAfter = [&](const std::function<void()> &act) {
            const QPointer<X11ActivationRetry> retry =
                new X11ActivationRetry(&window, [](const QKeyEvent &key) {
                    return VirtualKey::answersArrow(key.key(), key.modifiers());
                });
            act();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !retry.isNull();
        };
        const auto press = [&](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QKeyEvent event(QEvent::KeyPress, key, modifiers);
            QCoreApplication::sendEvent(&window, &event);
        };
        QVERIFY(asksOnAfter([&] { press(Qt::Key_Left); }));
        // The keypad's 8 in number mode answers an arrow too; the main row's 8 does not.
        QVERIFY(asksOnAfter([&] { press(Qt::Key_8, Qt::KeypadModifier); }));
        QVERIFY(!asksOnAfter([&] { press(Qt::Key_8); }));
        QVERIFY(!asksOnAfter([&] { press(Qt::Key_Space); }));
        QVERIFY(!asksOnAfter([&] {
            QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&window, &click);
        }));
        QVERIFY(!asksOnAfter([&] { window.hide(); }));
    }
};

QTEST_MAIN(TestPictureOnX11)
#include "TestPictureOnX11.moc"
