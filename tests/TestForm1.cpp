// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "Application.h"
#include "BusyWait.h"
#include "ClickGate.h"
#include "FileAccess.h"
#include "Form2.h"
#include "Form3.h"
#include "KeyStamps.h"
#include "PauseWork.h"
#include "VirtualKey.h"
#include "WindowRig.h"

namespace {

// Input as the display server delivers it, stamped with the server's time in milliseconds.
QKeyEvent *stampedKey(QEvent::Type type, Qt::Key key, ulong stamp)
{
    // Returned raw: a posted event is owned by Qt's event queue, while a sent one is held by the
    // caller's QScopedPointer.
    auto *event = new QKeyEvent(type, key, Qt::NoModifier, 111, 0, 0);
    event->setTimestamp(stamp);
    return event;
}

// Pressed at the widget's centre, also mapped to global coordinates, so the click lands inside
// whatever the widget's size.
QMouseEvent *stampedClick(QEvent::Type type, QWidget *on, ulong stamp)
{
    const QPointF centre = QRectF(on->rect()).center();
    auto *event =
        new QMouseEvent(type, centre, on->mapToGlobal(centre), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    event->setTimestamp(stamp);
    return event;
}

// Counts the events of one type that reach the object it filters.
class EventCounter : public QObject
{
public:
    // Keeps a reference to the caller's counter, which must outlive the filter's installation.
    EventCounter(QEvent::Type type, int &count) : m_type(type), m_count(count) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        m_count += event->type() == m_type ? 1 : 0;
        // Returns false, so every event still reaches its target; the filter only counts.
        return false;
    }

private:
    QEvent::Type m_type;
    int &m_count;
};

} // namespace

// Each slot builds its own WindowRig and checks Form1 by what its runtime logs, such as "pause
// 200" when a key is answered or "image" with a path when a picture loads.
class TestForm1 : public QObject
{
    Q_OBJECT

private slots:
    void layout()
    {
        WindowRig rig;
        QWidget &form = rig.form1;
        QCOMPARE(form.objectName(), QStringLiteral("Form1"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Zandel-Programm"));
        QCOMPARE(form.size(), QSize(1027, 735));
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QCOMPARE(form.palette().color(QPalette::Window), QColor(192, 192, 255));
        // Only the close box and system menu stay in the title bar; the minimise and maximise
        // buttons are off.
        const Qt::WindowFlags flags = form.windowFlags();
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(form.windowIcon().availableSizes().contains(QSize(48, 48)));

        // The box's 233 against the blank picture's 225 leaves 8 pixels each way around it.
        QCOMPARE(rig.picture()->geometry(), QRect(304, 184, 233, 233));
        QCOMPARE(rig.picture()->palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(rig.picture()->frameShadow(), QFrame::Sunken);
        // The blank picture of the load step is shown, at its own size.
        QCOMPARE(rig.picture()->image().size(), QSize(225, 225));

        // One row per button, with its objectName, caption and geometry; all three are 161 by 41
        // at x 584, stacked 96 pixels apart at y 184, 280 and 376.
        const struct
        {
            const char *name;
            QString text;
            QRect geometry;
        } buttons[] = {
            {"Command1", QStringLiteral("Start"), QRect(584, 184, 161, 41)},
            {"Command2", QStringLiteral("Programm beenden"), QRect(584, 280, 161, 41)},
            {"Command3", QStringLiteral("Erklärung"), QRect(584, 376, 161, 41)},
        };
        for (const auto &expected : buttons) {
            QPushButton *button = rig.button(expected.name);
            QVERIFY2(button, expected.name);
            QCOMPARE(button->text(), expected.text);
            // What accessibility tools read is the visible text.
            QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name), expected.text);
            QCOMPARE(button->geometry(), expected.geometry);
            QCOMPARE(button->font().family(), QStringLiteral("Arial"));
            QCOMPARE(button->font().pointSizeF(), 12.0);
            QCOMPARE(button->font().weight(), QFont::Normal);
            QVERIFY(!button->isDefault());
            QVERIFY(button->isEnabled());
        }

        // The footer is found by objectName and must never take focus; its accessible name is its
        // text.
        auto *footer = form.findChild<QLabel *>(QStringLiteral("Label1"));
        QVERIFY(footer);
        QCOMPARE(footer->geometry(), QRect(312, 440, 233, 17));
        QCOMPARE(footer->focusPolicy(), Qt::NoFocus);
        QCOMPARE(QAccessible::queryAccessibleInterface(footer)->text(QAccessible::Name), footer->text());
        QVERIFY(footer->autoFillBackground());
        // The text must fit the label in width and height with the font actually resolved, so a
        // wider face standing in for Arial fails here.
        QVERIFY(footer->fontMetrics().horizontalAdvance(footer->text()) <= footer->width());
        QVERIFY(footer->fontMetrics().height() <= footer->height());
    }

    // Where Arial is missing, the font system may pick Liberation Sans, which has Arial's metrics,
    // so the fixed geometries hold; any other face fails and is named.
    void arialResolvesToAMetricCompatibleFace()
    {
        const QFontInfo info(QFont(QStringLiteral("Arial"), 12));
        QVERIFY2(info.family() == QStringLiteral("Arial") ||
                     info.family() == QStringLiteral("Liberation Sans"),
                 qPrintable(info.family()));
    }

    void focusStartsOnThePictureBox()
    {
        WindowRig rig;
        QCOMPARE(QApplication::focusWidget(), rig.picture());
        // Idle: Tab goes to Start and back, skipping the buttons that are no tab stops.
        WindowRig::press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), rig.button("Command1"));
        WindowRig::press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), rig.picture());
    }

    void startPassesTheFocusToThePictureBox()
    {
        WindowRig rig;
        // One slot for the arrow Start draws; the next key draws another, fed below.
        rig.runtime.feedSlots({2});
        rig.click("Command1");
        // Start greys itself while the trial runs, and the focus is on the picture box.
        QVERIFY(!rig.button("Command1")->isEnabled());
        QCOMPARE(QApplication::focusWidget(), rig.picture());
        // While Start is disabled, Tab keeps the focus on the picture box.
        WindowRig::press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), rig.picture());
        // Right after Start the arrow keys answer without a click on the picture box.
        rig.runtime.feedSlots({0});
        // take() empties the log, so the check below sees only what the key brought.
        rig.log.take();
        WindowRig::press(Qt::Key_Down);
        // A 200 ms pause in the log shows the key was taken as an answer.
        QVERIFY(rig.log.entries.contains(QStringLiteral("pause 200")));
    }

    void warmingInAPauseIsNoKey()
    {
        WindowRig rig;
        rig.runtime.feedSlots({2});
        rig.click("Command1");
        // The warm-up takes the way a key takes to the picture box, and ends there.
        int arrived = 0;
        // Counts the key presses that reach the picture box; the spy below counts the keyDown
        // signals it emits.
        EventCounter counter(QEvent::KeyPress, arrived);
        rig.picture()->installEventFilter(&counter);
        QSignalSpy keys(rig.picture(), &PictureBox::keyDown);
        // Run directly here, outside any pause, with the Start button and the picture box.
        PauseWork(rig.button("Command1"), rig.picture()).warm();
        QCOMPARE(arrived, 1);
        // The warm-up's press reaches the box exactly once yet raises no keyDown, so it never
        // counts as an answer.
        QCOMPARE(keys.size(), 0);
        // The keys after it answer as before.
        rig.runtime.feedSlots({0});
        WindowRig::press(Qt::Key_Down);
        QCOMPARE(keys.size(), 1);
        QVERIFY(rig.log.entries.contains(QStringLiteral("pause 200")));
    }

    // Arrows give 37 to 40 whatever Shift or keypad mode, keypad digits 2, 4, 6 and 8 in number
    // mode give 98, 100, 102 and 104, and any other key gives 0.
    void keyCodes_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("code");
        QTest::newRow("up") << int(Qt::Key_Up) << int(Qt::NoModifier) << 38;
        QTest::newRow("right") << int(Qt::Key_Right) << int(Qt::NoModifier) << 39;
        QTest::newRow("down") << int(Qt::Key_Down) << int(Qt::NoModifier) << 40;
        QTest::newRow("left") << int(Qt::Key_Left) << int(Qt::NoModifier) << 37;
        QTest::newRow("keypad 8 as arrow") << int(Qt::Key_Up) << int(Qt::KeypadModifier) << 38;
        QTest::newRow("keypad 8 in number mode") << int(Qt::Key_8) << int(Qt::KeypadModifier) << 104;
        QTest::newRow("keypad 6 in number mode") << int(Qt::Key_6) << int(Qt::KeypadModifier) << 102;
        QTest::newRow("keypad 4 in number mode") << int(Qt::Key_4) << int(Qt::KeypadModifier) << 100;
        QTest::newRow("keypad 2 in number mode") << int(Qt::Key_2) << int(Qt::KeypadModifier) << 98;
        QTest::newRow("main-row 8 is no keypad key") << int(Qt::Key_8) << int(Qt::NoModifier) << 0;
        QTest::newRow("shifted up") << int(Qt::Key_Up) << int(Qt::ShiftModifier) << 38;
        QTest::newRow("letter is no arrow") << int(Qt::Key_B) << int(Qt::NoModifier) << 0;
        // Qt::Key_Percent, Key_Ampersand and Key_ParenLeft have the values 37, 38 and 40, the
        // codes of left, up and down, so these rows catch a key value passed through unmapped.
        QTest::newRow("percent is not left") << int(Qt::Key_Percent) << int(Qt::NoModifier) << 0;
        QTest::newRow("ampersand is not up") << int(Qt::Key_Ampersand) << int(Qt::NoModifier) << 0;
        QTest::newRow("parenthesis is not down") << int(Qt::Key_ParenLeft) << int(Qt::NoModifier) << 0;
    }
    // Each row is checked twice: by VirtualKey::fromQt itself and through a key click on a
    // PictureBox, whose keyDown carries the code as a std::int16_t.
    void keyCodes()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, code);
        QCOMPARE(VirtualKey::fromQt(key, Qt::KeyboardModifiers(modifiers)), code);

        PictureBox box;
        QSignalSpy spy(&box, &PictureBox::keyDown);
        QTest::keyClick(&box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // A modifier is pressed, and handed on, before the key itself.
        QVERIFY(!spy.isEmpty());
        QCOMPARE(spy.last().at(0).value<std::int16_t>(), code);
    }

    void heldKeysDoNotRepeat()
    {
        PictureBox box;
        QSignalSpy spy(&box, &PictureBox::keyDown);
        // The last argument marks auto-repeat; the two repeated presses must emit nothing after
        // the first.
        QKeyEvent first(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), false);
        QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(&box, &first);
        QApplication::sendEvent(&box, &repeated);
        QApplication::sendEvent(&box, &repeated);
        QCOMPARE(spy.size(), 1);
    }

    void heldKeyCountsOnceAcrossEqualArrows()
    {
        WindowRig rig;
        // Three up arrows: the one Start shows and one after each of the two presses below.
        rig.runtime.feedSlots({0, 0, 0});
        rig.click("Command1");
        // The X server repeats a held key as a release and a press with one time stamp. While the
        // trial pauses they queue up, and Qt cannot pair them: its repeat flag stays unset.
        int pauses = 0;
        // At the first pause, two repeats of the held key queue up as release and press pairs,
        // each pair sharing one stamp, 1530 and 1563.
        rig.runtime.onPause = [&](int) {
            if (++pauses == 1) {
                QCoreApplication::postEvent(rig.picture(), stampedKey(QEvent::KeyRelease, Qt::Key_Up, 1530));
                QCoreApplication::postEvent(rig.picture(), stampedKey(QEvent::KeyPress, Qt::Key_Up, 1530));
                QCoreApplication::postEvent(rig.picture(), stampedKey(QEvent::KeyRelease, Qt::Key_Up, 1563));
                QCoreApplication::postEvent(rig.picture(), stampedKey(QEvent::KeyPress, Qt::Key_Up, 1563));
            }
        };
        // Pressed at 1000 and answered, so its pause is when the repeats queue; sent, not posted,
        // so it is handled at once.
        QScopedPointer<QKeyEvent> held(stampedKey(QEvent::KeyPress, Qt::Key_Up, 1000));
        QApplication::sendEvent(rig.picture(), held.get());
        QCoreApplication::processEvents();
        // The queued repeats answer nothing, though the next arrow is up again: still one pause.
        QCOMPARE(pauses, 1);

        // Let go and pressed again: a new answer.
        QCoreApplication::postEvent(rig.picture(), stampedKey(QEvent::KeyRelease, Qt::Key_Up, 1700));
        QCoreApplication::postEvent(rig.picture(), stampedKey(QEvent::KeyPress, Qt::Key_Up, 1800));
        QCoreApplication::processEvents();
        QCOMPARE(pauses, 2);
    }

    // While a screen reader listens, Qt's accessibility bridge holds back each key at the window and
    // posts a copy without its stamp; a held key's repeat then comes as a release and a press with
    // one stamp, which the copies must carry again.
    void aKeysCopyTakesBackTheStampOfTheKeyItCopies()
    {
        KeyStamps stamps;
        QWindow window;
        QObject widget;
        // Sends a fresh key through restoreStamp at the given object and returns the stamp it is
        // left with; 0 stands for a copy without one.
        const auto arrive = [&](QObject *at, QEvent::Type type, ulong stamp) {
            QScopedPointer<QKeyEvent> key(stampedKey(type, Qt::Key_Up, stamp));
            stamps.restoreStamp(at, key.get());
            return key->timestamp();
        };
        // Three originals reach the window; their stampless copies then follow in the same order,
        // and each takes back its original's stamp, the release and the press at 1530 alike.
        arrive(&window, QEvent::KeyPress, 1000);
        arrive(&window, QEvent::KeyRelease, 1530);
        arrive(&window, QEvent::KeyPress, 1530);
        QCOMPARE(arrive(&window, QEvent::KeyPress, 0), 1000ul);
        QCOMPARE(arrive(&window, QEvent::KeyRelease, 0), 1530ul);
        QCOMPARE(arrive(&window, QEvent::KeyPress, 0), 1530ul);
        // A key the window handed on to a widget was not held back, and leaves no stamp to take.
        arrive(&window, QEvent::KeyPress, 1800);
        arrive(&widget, QEvent::KeyPress, 1800);
        QCOMPARE(arrive(&window, QEvent::KeyPress, 0), 0ul);
    }

    void clickOnTheGreyedStartDoesNothing()
    {
        WindowRig rig;
        // The display server's clock runs 5000 ms ahead of ours; each event arrives at once.
        rig.form1.startClicks().setClock([&] { return static_cast<qint64>(rig.runtime.now); });
        const auto serverNow = [&] { return static_cast<ulong>(rig.runtime.now + 5000); };
        QPushButton *start = rig.button("Command1");
        QCoreApplication::postEvent(start, stampedClick(QEvent::MouseButtonPress, start, serverNow()));
        QCoreApplication::postEvent(start, stampedClick(QEvent::MouseButtonRelease, start, serverNow()));
        // Eleven slots: Start's arrow and one after each of the ten keys.
        rig.runtime.feedSlots({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        QCoreApplication::processEvents();
        QVERIFY(rig.form1.trial().isRunning());

        // Start is clicked 50 ms after the tenth key, while the last pause holds the thread.
        int pauses = 0;
        rig.runtime.onPause = [&](int) {
            // Posted during the last pause, while Start is still greyed; the pair is handled only
            // after the trial ends and Start is enabled, and must still be dropped by its stamps.
            if (++pauses == Trial::HitsPerTrial) {
                QCoreApplication::postEvent(start,
                                            stampedClick(QEvent::MouseButtonPress, start, serverNow() + 50));
                QCoreApplication::postEvent(
                    start, stampedClick(QEvent::MouseButtonRelease, start, serverNow() + 51));
            }
        };
        // Each key's press and release are posted 1 ms apart and processed before the next, so
        // every press answers one arrow.
        for (int hit = 0; hit < Trial::HitsPerTrial; ++hit) {
            QCoreApplication::postEvent(rig.picture(), stampedKey(QEvent::KeyPress, Qt::Key_Up, serverNow()));
            QCoreApplication::postEvent(rig.picture(),
                                        stampedKey(QEvent::KeyRelease, Qt::Key_Up, serverNow() + 1));
            QCoreApplication::processEvents();
        }
        // Whatever the last processing left, the log is emptied first, so an empty log after the
        // click shows it started nothing.
        rig.log.take();
        QCoreApplication::processEvents();
        QVERIFY(!rig.form1.trial().isRunning());
        QVERIFY(rig.log.entries.isEmpty());
        QCOMPARE(rig.form1.resultWindow()->findChild<QListWidget *>(QStringLiteral("List1"))->count(), 4);

        // A click once Start could be clicked starts the next trial.
        rig.runtime.now += 10;
        QCoreApplication::postEvent(start, stampedClick(QEvent::MouseButtonPress, start, serverNow()));
        QCoreApplication::postEvent(start, stampedClick(QEvent::MouseButtonRelease, start, serverNow()));
        QCoreApplication::processEvents();
        QVERIFY(rig.log.entries.contains(QStringLiteral("pause 1000")));
    }

    void clickOnStartWeeksAfterTheTrial()
    {
        // The stamps are 32-bit milliseconds, which wrap after 49.7 days and seem to run backwards
        // after half of that; a program left open at its result must still take the click.
        QPushButton start;
        start.resize(100, 40);
        qint64 now = 0;
        ClickGate gate(&start);
        gate.setClock([&] { return now; });
        QSignalSpy clicked(&start, &QPushButton::clicked);
        // The gate sees Start greyed, then a key stamped 5000 at its clock's 0, then Start enabled
        // again.
        gate.buttonDisabled();
        QScopedPointer<QKeyEvent> key(stampedKey(QEvent::KeyPress, Qt::Key_Up, 5000));
        QCoreApplication::sendEvent(&start, key.get());
        gate.buttonEnabled();

        // Thirty days is 2,592,000,000 ms; the click's stamp is then 2,592,005,000, whose distance
        // from the key's 5000 exceeds 2^31 and, read as a signed 32-bit difference, is
        // -1,702,967,296.
        now += 30LL * 24 * 60 * 60 * 1000;
        const auto serverNow = static_cast<ulong>(static_cast<quint32>(now + 5000));
        QScopedPointer<QMouseEvent> press(stampedClick(QEvent::MouseButtonPress, &start, serverNow));
        QScopedPointer<QMouseEvent> release(stampedClick(QEvent::MouseButtonRelease, &start, serverNow));
        QCoreApplication::sendEvent(&start, press.get());
        QCoreApplication::sendEvent(&start, release.get());
        QCOMPARE(clicked.count(), 1);
    }

    void keysWhileAScoreWaitsCountForNothing()
    {
        WindowRig rig;
        BusyWait wait;
        rig.runtime.feedSlots({0, 0, 0});
        rig.click("Command1");
        QVERIFY(rig.form1.trial().isRunning());
        // The up arrow is shown; waiting for a lock, its key is nothing.
        rig.log.take();
        QCoreApplication::postEvent(rig.picture(), stampedKey(QEvent::KeyPress, Qt::Key_Up, 100));
        wait.waiting(std::chrono::milliseconds(0));
        QVERIFY(!rig.log.entries.contains(QStringLiteral("pause 200")));
        // At zero milliseconds the cursor is untouched; from BusyWait::CursorAfter on it is the
        // busy cursor, until doneWaiting takes it away.
        QVERIFY(!QApplication::overrideCursor());
        wait.waiting(BusyWait::CursorAfter);
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
        wait.doneWaiting();
        QVERIFY(!QApplication::overrideCursor());

        // After the wait, a fresh key answers again with a 200 ms pause.
        QCoreApplication::postEvent(rig.picture(), stampedKey(QEvent::KeyPress, Qt::Key_Up, 200));
        QCoreApplication::processEvents();
        QVERIFY(rig.log.entries.contains(QStringLiteral("pause 200")));
    }

    void wholeTrialThroughTheKeyboard()
    {
        WindowRig rig;
        QVERIFY(!rig.form1.resultWindow());
        rig.playTrial();
        Form2 *result = rig.form1.resultWindow();
        QVERIFY(result);
        QVERIFY(result->isVisible());
        QVERIFY(rig.form1.isVisible());
        QVERIFY(rig.form1.isEnabled());
        QVERIFY(rig.button("Command1")->isEnabled());
        auto *list = result->findChild<QListWidget *>(QStringLiteral("List1"));
        QStringList lines;
        for (int row = 0; row < list->count(); ++row) {
            lines.append(list->item(row)->text());
        }
        // Four lines, the first and third a single space, then the score of 400 and the 2 seconds
        // taken.
        QCOMPARE(lines,
                 QStringList({QStringLiteral(" "), QStringLiteral(" Erreichte Punktzahl:  400"),
                              QStringLiteral(" "), QStringLiteral(" Benötigte Zeit:       2 Sekunden")}));
        // The score is the file's last line, " 400" between CR LF pairs, so it never joins the
        // line before.
        QVERIFY(TrialFolders::readAll(rig.folders.scoreFile()).endsWith("\r\n 400\r\n"));
        QVERIFY(rig.errors.isEmpty());
        // The eleventh arrow was replaced by the blank picture.
        QCOMPARE(rig.log.entries.last(),
                 QStringLiteral("image ") + rig.folders.application() + QStringLiteral("/leer.jpg"));
        // (112, 112) is the centre of the 225-pixel picture: 225 / 2, rounded down.
        QCOMPARE(rig.picture()->image().pixelColor(112, 112), QColor(Qt::white));
    }

    void blankPictureIsPaintedBeforeThePause()
    {
        WindowRig rig;
        rig.runtime.feedSlots({0, 0});
        rig.click("Command1");
        rig.picture()->installEventFilter(this);
        m_paints = 0;
        QImage shownAtPause;
        int paintsAtPause = -1;
        // Notes at the pause what the box shows and how many paints came before it.
        rig.runtime.onPause = [&](int) {
            shownAtPause = rig.picture()->image();
            paintsAtPause = m_paints;
        };
        // Two equal arrows in a row still have the blank picture painted between them.
        WindowRig::press(Qt::Key_Up);
        rig.picture()->removeEventFilter(this);
        // Exactly one paint before the pause, and white at the centre: the blank was on screen
        // during the pause, not just set.
        QCOMPARE(paintsAtPause, 1);
        QCOMPARE(shownAtPause.pixelColor(112, 112), QColor(Qt::white));
        QVERIFY(rig.picture()->image().pixelColor(112, 112) != QColor(Qt::white));
    }

    void keysOnAButtonDoNothing()
    {
        WindowRig rig;
        rig.runtime.feedSlots({0});
        rig.click("Command1");
        rig.button("Command1")->setFocus(); // disabled: cannot take it
        rig.button("Command3")->setFocus();
        QCOMPARE(QApplication::focusWidget(), rig.button("Command3"));
        rig.log.take();
        // An arrow key to the focused Erklärung button is no answer, and the trial keeps running.
        QTest::keyClick(rig.button("Command3"), Qt::Key_Up);
        QVERIFY(!rig.log.entries.contains(QStringLiteral("pause 200")));
        QVERIFY(rig.form1.trial().isRunning());
    }

    void quitEndsAndLaterKeysDoNothing()
    {
        WindowRig rig;
        rig.runtime.feedSlots({0});
        rig.click("Command1");
        const QByteArray before = TrialFolders::readAll(rig.folders.scoreFile());
        rig.click("Command2");
        QVERIFY(rig.form1.isEnding());
        rig.log.take();
        // Twenty presses after quitting log nothing and leave the score file unchanged.
        for (int i = 0; i < 20; ++i) {
            QTest::keyClick(rig.picture(), Qt::Key_Up);
        }
        QVERIFY(rig.log.entries.isEmpty());
        QCOMPARE(TrialFolders::readAll(rig.folders.scoreFile()), before);
    }

    void closeBoxEndsLikeQuit()
    {
        WindowRig rig;
        rig.form1.close();
        QVERIFY(rig.form1.isEnding());
    }

    void closeBoxWhileTheScoreWaitsKeepsTheWindowUntilItIsWritten()
    {
        WindowRig rig;
        // The slot holds the score folder's lock itself with no wait, so the trial's score must
        // wait for it.
        FileLock held = FileAccess::lockFolderOf(rig.folders.scoreFile(), std::chrono::milliseconds(0));
        bool closed = false;
        bool visibleAfterClose = false;
        QTimer closer;
        // Every 10 ms: once the form waits for the score, close it a single time, note whether it
        // still shows, then let the lock go by assigning an empty FileLock.
        connect(&closer, &QTimer::timeout, [&] {
            if (rig.form1.isWaitingForScore() && !closed) {
                closed = true;
                rig.form1.close();
                visibleAfterClose = rig.form1.isVisible();
                held = FileLock();
            }
        });
        closer.start(10);
        const QByteArray before = TrialFolders::readAll(rig.folders.scoreFile());
        rig.playTrial();
        QVERIFY(closed);
        QVERIFY(visibleAfterClose);
        QVERIFY(rig.form1.isEnding());
        const QByteArray after = TrialFolders::readAll(rig.folders.scoreFile());
        // The file only grew at its end, by a line ending in CR LF.
        QVERIFY(after.startsWith(before) && after.size() > before.size() && after.endsWith("\r\n"));
        QVERIFY(!rig.form1.resultWindow() || !rig.form1.resultWindow()->isVisible());
    }

    void errorInAHandlerIsReportedAndEnds()
    {
        WindowRig rig;
        // With Zandel_oben.jpg gone and slot 0 fed, the load after Start fails with FileNotFound
        // naming that path.
        QVERIFY(QFile::remove(rig.folders.application() + QStringLiteral("/Zandel_oben.jpg")));
        rig.runtime.feedSlots({0});
        rig.click("Command1");
        QCOMPARE(rig.errors.size(), 1);
        QCOMPARE(rig.errors.first().kind(), PlatformError::Kind::FileNotFound);
        QCOMPARE(rig.errors.first().detail(), rig.folders.application() + QStringLiteral("/Zandel_oben.jpg"));
        QVERIFY(rig.form1.isEnding());
        rig.log.take();
        // Once the form is ending, a second Start click logs nothing and reports no second error.
        rig.click("Command1");
        QVERIFY(rig.log.entries.isEmpty());
        QCOMPARE(rig.errors.size(), 1);
    }

    void memoryRunningOutIsReportedInGerman()
    {
        WindowRig rig;
        // Every pause throws std::bad_alloc, so Start's first pause fails; it is reported as a
        // single German message and the form ends.
        rig.runtime.onPause = [](int) { throw std::bad_alloc(); };
        rig.click("Command1");
        QCOMPARE(rig.errors.size(), 1);
        QCOMPARE(rig.errors.first().message(), QStringLiteral("Nicht genügend Arbeitsspeicher"));
        QVERIFY(rig.form1.isEnding());
    }

protected:
    // Counts paint events for blankPictureIsPaintedBeforeThePause and passes each event on
    // unfiltered.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++m_paints;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    int m_paints = 0;
};

int main(int argc, char **argv)
{
    // The program's own application object: keys pass it before any event filter, as they do there.
    Application app(argc, argv);
    TestForm1 test;
    return QTest::qExec(&test, argc, argv);
}
#include "TestForm1.moc"
