// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FakeRuntime.h"

#include <stdexcept>

#include "CallLog.h"

FakeRuntime::FakeRuntime(const QString &driveFolder, const QString &applicationFolder, CallLog &log)
    : SystemRuntime(driveFolder, applicationFolder), m_log(log)
{
}

void FakeRuntime::feedSlots(std::initializer_list<int> arrows)
{
    for (int slot : arrows) {
        // Each slot becomes the midpoint of its quarter, for example slot 2 becomes 2.5 / 4 =
        // 0.625. A draw that takes the quarter then maps back to that slot, away from its edges.
        randoms.push_back((static_cast<float>(slot) + 0.5f) / 4.0f);
    }
}

std::int32_t FakeRuntime::tickCount()
{
    // Each clock read is logged, so tests can see when the clock is read and count the reads.
    m_log.add(QStringLiteral("clock"));
    return now;
}

void FakeRuntime::pause(int milliseconds)
{
    m_log.add(QStringLiteral("pause %1").arg(milliseconds));
    if (onPause) {
        onPause(milliseconds);
    }
    // Adding in unsigned arithmetic lets the tick count wrap past the int32 limits without signed
    // overflow.
    now =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(now) + static_cast<std::uint32_t>(milliseconds));
}

void FakeRuntime::seedRandom()
{
    ++seedCount;
}

float FakeRuntime::nextRandom()
{
    // Draws come out first in, first out, and running dry throws instead of making up a number.
    if (randoms.empty()) {
        throw std::logic_error("the test fed too few random numbers");
    }
    const float r = randoms.front();
    randoms.pop_front();
    return r;
}

QImage FakeRuntime::loadImage(const QString &path)
{
    // The path is logged before the real load, so it appears even when that load throws.
    m_log.add(QStringLiteral("image ") + path);
    return SystemRuntime::loadImage(path);
}
