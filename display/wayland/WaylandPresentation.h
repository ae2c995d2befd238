// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <memory>
#include <optional>

struct wl_display;
struct wl_event_queue;
struct wl_surface;
struct wp_presentation;
struct wp_presentation_feedback;

// When the compositor showed a surface's content, as it tells through wp_presentation: the moment
// a person can first see a picture, which on a screen with a refresh comes a frame or more after
// the program sent it. Its objects take their events on a queue of their own.
class WaylandPresentation
{
public:
    // Null, with the reason in the log, where the compositor tells no presentation times. A round
    // trip, so only inside a pause.
    static std::unique_ptr<WaylandPresentation> create(wl_display *display);
    ~WaylandPresentation();
    WaylandPresentation(const WaylandPresentation &) = delete;
    WaylandPresentation &operator=(const WaylandPresentation &) = delete;

    // Asks when the content of the surface's next commit is shown; forgets any earlier question.
    // Only a request: nothing is sent or read.
    void watch(wl_surface *surface);
    // When the watched content was shown, on the steady clock; empty, with the reason in the log,
    // where the compositor has not told, discarded it, or keeps a clock that cannot be converted.
    // Reads the compositor's answers first, with a round trip.
    std::optional<std::chrono::steady_clock::time_point> shownAt();
    // The refresh period the compositor named with its last answer; zero where it named none.
    std::chrono::nanoseconds refresh() const { return m_refresh; }

private:
    WaylandPresentation(wl_display *display, wl_event_queue *queue);
    void forget();

    static void clockIs(void *data, wp_presentation *presentation, uint32_t clock);
    static void syncOutput(void *data, wp_presentation_feedback *feedback, struct wl_output *output);
    static void presented(void *data, wp_presentation_feedback *feedback, uint32_t secondsHigh,
                          uint32_t secondsLow, uint32_t nanoseconds, uint32_t refresh, uint32_t sequenceHigh,
                          uint32_t sequenceLow, uint32_t flags);
    static void discarded(void *data, wp_presentation_feedback *feedback);

    wl_display *m_display;
    wl_event_queue *m_queue;
    wp_presentation *m_presentation = nullptr;
    wp_presentation_feedback *m_feedback = nullptr;
    std::optional<uint32_t> m_clock;
    enum class Answer
    {
        None,
        Presented,
        Discarded
    } m_answer = Answer::None;
    // On the compositor's clock.
    std::chrono::nanoseconds m_presented{};
    std::chrono::nanoseconds m_refresh{};
};
