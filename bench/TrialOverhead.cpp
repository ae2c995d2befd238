// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Measures what the program adds to a trial: the real trial and windows, the real clock and
// pauses, answered by a player that presses the right key the moment each arrow is shown. Prints
// medians over the trials: the trial's time beyond its ten pauses, taken with a clock finer than the
// trial's own milliseconds, and where a hit's time goes, step by step.
//
// With --seen, natively on Wayland: the player waits until the compositor has presented each arrow
// before pressing, as a person must, and the bench adds when each arrow was seen after its commit,
// what that adds to a trial, the least it could add (each arrow after a pause at the compositor's
// first refresh after it), and the score written against the score of the time from the first
// arrow seen (and against the score of the time from its commit, as the clock once started).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "FileAccess.h"
#include "Form1.h"
#include "Form2.h"
#include "NumberText.h"
#include "PictureBox.h"
#include "PlatformError.h"
#include "SystemRuntime.h"

#if ZANDEL_BENCH_SEEN
#include <QWindow>

#include "WaylandCompositor.h"
#include "WaylandPresentation.h"
#endif

namespace {

QElapsedTimer since;

double now()
{
    return static_cast<double>(since.nsecsElapsed()) / 1000.0; // microseconds
}

// The real runtime, noting when the trial reads the clock, pauses and loads images.
class WatchedRuntime : public SystemRuntime
{
public:
    using SystemRuntime::SystemRuntime;

    bool realtime = true;
    std::vector<double> clockReads;
    double pauseBegin = 0, pauseEnd = 0, loadBegin = 0, loadEnd = 0;
    std::map<std::string, std::vector<double>> steps;
    QString lastArrow;
    // Called as each pause ends, before the picture after it is shown.
    std::function<void()> afterPause;

    std::int32_t tickCount() override
    {
        clockReads.push_back(now());
        return SystemRuntime::tickCount();
    }

    void pause(int milliseconds) override
    {
        pauseBegin = now();
        if (milliseconds == Trial::PauseBetweenArrows) {
            steps["blank shown"].push_back(pauseBegin - loadEnd);
        }
        SystemRuntime::pause(milliseconds);
        if (afterPause) {
            afterPause();
        }
        pauseEnd = now();
        if (milliseconds == Trial::PauseBetweenArrows) {
            steps["pause overrun"].push_back(pauseEnd - pauseBegin - milliseconds * 1000.0);
        }
    }

    void setTrialPriority(bool raised) override
    {
        if (realtime) {
            SystemRuntime::setTrialPriority(raised);
        }
    }

    QImage loadImage(const QString &path) override
    {
        const bool blank = path.endsWith(QLatin1String("leer.jpg"));
        loadBegin = now();
        QImage image = SystemRuntime::loadImage(path);
        loadEnd = now();
        if (blank) {
            steps["blank load"].push_back(loadEnd - loadBegin);
        } else {
            steps["arrow drawn and loaded, after the pause"].push_back(loadEnd - pauseEnd);
            lastArrow = path;
        }
        return image;
    }
};

Qt::Key keyFor(const QString &arrowPath)
{
    if (arrowPath.endsWith(QLatin1String("oben.jpg"))) {
        return Qt::Key_Up;
    }
    if (arrowPath.endsWith(QLatin1String("rechts.jpg"))) {
        return Qt::Key_Right;
    }
    if (arrowPath.endsWith(QLatin1String("unten.jpg"))) {
        return Qt::Key_Down;
    }
    return Qt::Key_Left;
}

double median(std::vector<double> values)
{
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

double percentile90(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() * 9 / 10];
}

using SteadyTime = std::chrono::steady_clock::time_point;

#if ZANDEL_BENCH_SEEN
// When the compositor presented each arrow: a presentation feedback of the bench's own on the
// picture box's surface, besides the one the trial asks for.
class SeenWatch
{
public:
    static std::unique_ptr<SeenWatch> create(QWidget *window)
    {
        const auto surfaceUp = [window] {
            const QWindow *surface = window->windowHandle()->findChild<QWindow *>();
            return surface && surface->isExposed();
        };
        wl_display *display = WaylandCompositor::connection();
        if (!display || !QTest::qWaitFor(surfaceUp, 5000)) {
            return nullptr;
        }
        wl_surface *surface = WaylandCompositor::surfaceOf(window->windowHandle()->findChild<QWindow *>());
        std::unique_ptr<WaylandPresentation> presentation = WaylandPresentation::create(display);
        return surface && presentation ? std::make_unique<SeenWatch>(surface, std::move(presentation))
                                       : nullptr;
    }
    SeenWatch(wl_surface *surface, std::unique_ptr<WaylandPresentation> presentation)
        : m_surface(surface), m_presentation(std::move(presentation))
    {
    }
    void watch() { m_presentation->watch(m_surface); }
    // The best a picture sent at this moment can do: the compositor's first refresh from then on, on
    // the grid of the last presentation; the moment itself where the compositor names no refresh.
    SteadyTime firstRefreshFrom(SteadyTime sent, SteadyTime presented) const
    {
        const std::chrono::nanoseconds refresh = m_presentation->refresh();
        return refresh.count() > 0 && presented >= sent ? presented - (presented - sent) / refresh * refresh
                                                        : sent;
    }
    // Waits up to half a second for the watched picture's presentation.
    std::optional<SteadyTime> seen()
    {
        QElapsedTimer waited;
        waited.start();
        while (!waited.hasExpired(500)) {
            if (const std::optional<SteadyTime> at = m_presentation->shownAt()) {
                return at;
            }
        }
        return std::nullopt;
    }

private:
    wl_surface *m_surface;
    std::unique_ptr<WaylandPresentation> m_presentation;
};
#else
// Without Wayland nothing tells the bench when a picture was presented.
class SeenWatch
{
public:
    static std::unique_ptr<SeenWatch> create(QWidget *) { return nullptr; }
    void watch() {}
    std::optional<SteadyTime> seen() { return std::nullopt; }
    SteadyTime firstRefreshFrom(SteadyTime sent, SteadyTime) const { return sent; }
};
#endif

// The score of a trial of this many milliseconds, as the trial reckons it.
int scoreOf(double milliseconds)
{
    const std::int32_t points =
        milliseconds > Trial::TimeLimit
            ? 0
            : NumberText::toInt32(static_cast<double>(Trial::TimeLimit) - milliseconds);
    return NumberText::toInt32(points / Trial::ScoreDivisor);
}

double milliseconds(SteadyTime from, SteadyTime to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Microseconds to show one picture in a shown picture box, taking turns with another, back to back.
double warmShowMicroseconds(PictureBox &box, const QImage &first, const QImage &second)
{
    constexpr int Rounds = 200;
    const double begin = now();
    for (int i = 0; i < Rounds; ++i) {
        box.setImage(i % 2 ? first : second);
    }
    return (now() - begin) / Rounds;
}

// Microseconds to read an arrow's file right after a pause, as the trial does.
double coldReadMicroseconds(SystemRuntime &runtime, const QString &path)
{
    std::vector<double> reads;
    for (int i = 0; i < 10; ++i) {
        runtime.SystemRuntime::pause(Trial::PauseBetweenArrows);
        const double begin = now();
        FileAccess::read(path, 1 << 20);
        reads.push_back(now() - begin);
    }
    return median(reads);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    since.start();
    const int trials = argc > 1 ? std::max(5, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    // The build folder holds the images and the seed copy.
    const QString buildFolder =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
    QDir::setCurrent(buildFolder);
    QTemporaryDir drive;
    WatchedRuntime runtime(drive.path(), buildFolder);
    runtime.realtime = !app.arguments().contains(QStringLiteral("--no-realtime"));
    Form1 form1(runtime, [](const PlatformError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
    });
    form1.show();
    if (!QTest::qWaitForWindowExposed(&form1)) {
        std::fprintf(stderr, "the main window was not shown\n");
        return 1;
    }
    auto *start = form1.findChild<QPushButton *>(QStringLiteral("Command1"));
    auto *picture = form1.findChild<PictureBox *>(QStringLiteral("Picture1"));
    std::unique_ptr<SeenWatch> seenWatch;
    if (app.arguments().contains(QStringLiteral("--seen"))) {
        seenWatch = SeenWatch::create(&form1);
        if (!seenWatch) {
            std::fprintf(stderr, "--seen: the compositor tells no presentation times here\n");
            return 1;
        }
        runtime.afterPause = [&] { seenWatch->watch(); };
    }
    // Each arrow seen after its commit; per trial, what that adds, and scores against the written one.
    std::vector<double> seenAfterCommit, displayPerTrial, writtenLessSeen, committedLessSeen;
    // What the display adds to the time the score counts, the nine arrows after a pause: as seen,
    // and at best.
    std::vector<double> countedPerTrial, limitPerTrial;

    std::vector<double> overhead;
    for (int trial = 0; trial < trials; ++trial) {
        runtime.clockReads.clear();
        start->click();
        SteadyTime committed = std::chrono::steady_clock::now();
        std::optional<SteadyTime> firstCommitted, firstSeen;
        double displayTime = 0, countedTime = 0, limitTime = 0;
        int arrowsSeen = 0;
        for (int hit = 1; hit <= Trial::HitsPerTrial; ++hit) {
            if (seenWatch) {
                if (const std::optional<SteadyTime> seen = seenWatch->seen()) {
                    seenAfterCommit.push_back(milliseconds(committed, *seen));
                    displayTime += seenAfterCommit.back();
                    if (hit > 1) {
                        countedTime += seenAfterCommit.back();
                        limitTime += milliseconds(committed, seenWatch->firstRefreshFrom(committed, *seen));
                    }
                    ++arrowsSeen;
                    if (hit == 1) {
                        firstCommitted = committed;
                        firstSeen = seen;
                    }
                }
            }
            // The event loop runs between two keys, as it does for a person.
            double begin = now();
            QCoreApplication::processEvents();
            runtime.steps[hit == 1 ? "event loop after Start" : "event loop between hits"].push_back(now() -
                                                                                                     begin);
            begin = now();
            const Qt::Key key = keyFor(runtime.lastArrow);
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(picture, &press);
            if (hit < Trial::HitsPerTrial) {
                runtime.steps["arrow shown, after the pause"].push_back(now() - runtime.loadEnd);
                runtime.steps["hit beyond its pause"].push_back(now() - begin -
                                                                Trial::PauseBetweenArrows * 1000.0);
            }
            committed = std::chrono::steady_clock::now();
            // Let go, as a person does: a key held down answers no further arrow.
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
            QApplication::sendEvent(picture, &release);
        }
        if (seenWatch && arrowsSeen == Trial::HitsPerTrial && firstSeen) {
            const Trial &played = form1.trial();
            const auto endedAt = static_cast<std::uint32_t>(played.endzeit.value_or(0));
            const auto sinceTick = [&](SteadyTime time) {
                return static_cast<double>(endedAt - static_cast<std::uint32_t>(runtime.tickAt(time)));
            };
            displayPerTrial.push_back(displayTime);
            countedPerTrial.push_back(countedTime);
            limitPerTrial.push_back(limitTime);
            writtenLessSeen.push_back(played.punkte - scoreOf(sinceTick(*firstSeen)));
            committedLessSeen.push_back(scoreOf(sinceTick(*firstCommitted)) - scoreOf(sinceTick(*firstSeen)));
        }
        // The clock is read at Start, at the first key and at the tenth hit.
        if (form1.isEnding() || runtime.clockReads.size() != 3) {
            return 1;
        }
        overhead.push_back((runtime.clockReads.back() - runtime.clockReads.front()) / 1000.0 - 2000.0);
        // Back from the result window, as a person goes back before the next Start: a result
        // window left open would be repainted as the next trial clears its list.
        if (Form2 *result = form1.resultWindow()) {
            result->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
            QCoreApplication::processEvents();
        }
    }
    const double perTrial = median(overhead);
    const QImage arrow = runtime.loadImage(runtime.lastArrow);
    const QImage blank = runtime.loadImage(buildFolder + QStringLiteral("/leer.jpg"));

    std::printf("trial overhead per trial (ms)\t%.1f\n", perTrial);
    std::printf("trial overhead per hit (ms)\t%.2f\n", perTrial / Trial::HitsPerTrial);
    // In the order of a hit.
    for (const char *step : {"event loop after Start", "event loop between hits", "blank load", "blank shown",
                             "pause overrun", "arrow drawn and loaded, after the pause",
                             "arrow shown, after the pause", "hit beyond its pause"}) {
        const std::vector<double> &values = runtime.steps[step];
        std::printf("  %s\t%.0f µs (p90 %.0f)\n", step, median(values), percentile90(values));
    }
    std::printf("  file read after a pause\t%.0f µs\n", coldReadMicroseconds(runtime, runtime.lastArrow));
    std::printf("  picture shown back to back, warm\t%.0f µs\n",
                warmShowMicroseconds(*picture, arrow, blank));
    std::printf("trials\t%d\n", trials);
    if (seenWatch) {
        const auto mean = [](const std::vector<double> &values) {
            double sum = 0;
            for (double value : values) {
                sum += value;
            }
            return values.empty() ? 0.0 : sum / static_cast<double>(values.size());
        };
        std::printf("seen: each arrow, presented - commit (ms)\t%.1f\n", median(seenAfterCommit));
        std::printf("seen: the display's time per trial (ms)\t%.1f\n", median(displayPerTrial));
        std::printf("seen: the display's time the score counts, per trial (ms)\t%.1f\n",
                    median(countedPerTrial));
        std::printf("seen: at best, the first refresh after each pause, per trial (ms)\t%.1f\n",
                    median(limitPerTrial));
        std::printf("seen: score written - score from the first arrow seen\t%.2f\n", mean(writtenLessSeen));
        std::printf("seen: score from its commit - score from the first arrow seen\t%.2f\n",
                    mean(committedLessSeen));
        std::printf("seen: trials with every arrow seen\t%zu\n", displayPerTrial.size());
    }
    return 0;
}
