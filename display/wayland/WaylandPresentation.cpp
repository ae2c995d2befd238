// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WaylandPresentation.h"

#include <ctime>
#include <wayland-client.h>

#include "DisplayLog.h"
#include "WaylandCompositor.h"
#include "presentation-time-client-protocol.h"

namespace {

// The time since the clock's own start, or nanoseconds::min() where the clock cannot be read,
// which shownAt takes as that mark.
std::chrono::nanoseconds readClock(clockid_t clock)
{
    timespec now{};
    if (clock_gettime(clock, &now) != 0) {
        return std::chrono::nanoseconds::min();
    }
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

} // namespace

std::unique_ptr<WaylandPresentation> WaylandPresentation::create(wl_display *display)
{
    // The queue comes first so that the presentation object and its feedbacks take their events
    // only there, read by this class's round trips and never among Qt's.
    std::unique_ptr<WaylandPresentation> self(
        new WaylandPresentation(display, wl_display_create_queue(display)));
    // The compositor names its clock the moment it is bound, which the round trip may already read.
    WaylandCompositor::bind(self->m_queue, {&wp_presentation_interface}, [&self](void *bound) {
        // listen runs inside bind's round trip, so the listener added here already catches the
        // clock event the compositor sends on binding.
        static const wp_presentation_listener listener{clockIs};
        self->m_presentation = static_cast<wp_presentation *>(bound);
        wp_presentation_add_listener(self->m_presentation, &listener, self.get());
    });
    // bind leaves null where the compositor lacks the global, so listen never ran; returning
    // destroys self, and its destructor still frees the queue.
    if (!self->m_presentation) {
        qCDebug(lcDisplay, "presentation: the compositor tells no presentation times");
        return nullptr;
    }
    return self;
}

WaylandPresentation::WaylandPresentation(wl_display *display, wl_event_queue *queue)
    : m_display(display), m_queue(queue)
{
}

WaylandPresentation::~WaylandPresentation()
{
    // The feedback and the presentation object go before the queue their events come on.
    forget();
    if (m_presentation) {
        wp_presentation_destroy(m_presentation);
    }
    wl_event_queue_destroy(m_queue);
}

void WaylandPresentation::forget()
{
    if (m_feedback) {
        wp_presentation_feedback_destroy(m_feedback);
        m_feedback = nullptr;
    }
    m_answer = Answer::None;
}

void WaylandPresentation::watch(wl_surface *surface)
{
    // Only the latest watched commit can be answered: an earlier feedback is dropped with its
    // answer.
    forget();
    static const wp_presentation_feedback_listener listener{syncOutput, presented, discarded};
    // The feedback concerns the surface's next commit, so the caller commits after this.
    m_feedback = wp_presentation_feedback(m_presentation, surface);
    wp_presentation_feedback_add_listener(m_feedback, &listener, this);
}

std::optional<std::chrono::steady_clock::time_point> WaylandPresentation::shownAt()
{
    // Reads only this queue's events; where the compositor has not yet shown or dropped the
    // commit, m_answer stays None.
    wl_display_roundtrip_queue(m_display, m_queue);
    if (m_answer != Answer::Presented) {
        qCDebug(lcDisplay, "presentation: %s",
                m_answer == Answer::Discarded ? "the compositor discarded the picture, never shown"
                                              : "the compositor has not told when the picture was shown");
        return std::nullopt;
    }
    // The steady clock is CLOCK_MONOTONIC; another clock of the compositor's is moved onto it by
    // the two clocks' distance now.
    std::chrono::nanoseconds presented = m_presented;
    // Example: shown at 100 s on the compositor's clock, which reads 105 s now while
    // CLOCK_MONOTONIC reads 50 s, gives 100 - (105 - 50) = 45 s on the steady clock. With no clock
    // event, m_clock is empty and nothing is returned.
    if (m_clock != static_cast<uint32_t>(CLOCK_MONOTONIC)) {
        const std::chrono::nanoseconds theirs =
            m_clock ? readClock(static_cast<clockid_t>(*m_clock)) : std::chrono::nanoseconds::min();
        if (theirs == std::chrono::nanoseconds::min()) {
            qCDebug(lcDisplay, "presentation: the compositor's clock %d cannot be read here",
                    m_clock ? static_cast<int>(*m_clock) : -1);
            return std::nullopt;
        }
        presented -= theirs - readClock(CLOCK_MONOTONIC);
    }
    return std::chrono::steady_clock::time_point(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(presented));
}

void WaylandPresentation::clockIs(void *data, wp_presentation *, uint32_t clock)
{
    static_cast<WaylandPresentation *>(data)->m_clock = clock;
}

// The output the content was shown on is not needed.
void WaylandPresentation::syncOutput(void *, struct wp_presentation_feedback *, wl_output *) {}

void WaylandPresentation::presented(void *data, struct wp_presentation_feedback *feedback,
                                    uint32_t secondsHigh, uint32_t secondsLow, uint32_t nanoseconds,
                                    uint32_t refresh, uint32_t, uint32_t, uint32_t)
{
    auto *self = static_cast<WaylandPresentation *>(data);
    // The seconds come in two 32-bit halves: high 1 and low 5 give 4294967301 s.
    const auto seconds =
        static_cast<std::int64_t>((static_cast<std::uint64_t>(secondsHigh) << 32) | secondsLow);
    self->m_presented = std::chrono::seconds(seconds) + std::chrono::nanoseconds(nanoseconds);
    self->m_refresh = std::chrono::nanoseconds(refresh);
    self->m_answer = Answer::Presented;
    // A feedback answers once; m_feedback is cleared so that forget does not destroy it again.
    wp_presentation_feedback_destroy(feedback);
    self->m_feedback = nullptr;
}

void WaylandPresentation::discarded(void *data, struct wp_presentation_feedback *feedback)
{
    auto *self = static_cast<WaylandPresentation *>(data);
    self->m_answer = Answer::Discarded;
    wp_presentation_feedback_destroy(feedback);
    self->m_feedback = nullptr;
}
