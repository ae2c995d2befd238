// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

#include "StopSignalsHeld.h"

// An advisory lock that every copy of the program takes before it reads or changes the score file,
// held until the object goes; made by FileAccess::lockFolderOf.
class FileLock
{
public:
    FileLock() = default;
    // Takes over a descriptor that holds the lock.
    explicit FileLock(int lockedFd) : m_fd(lockedFd) {}
    FileLock(FileLock &&other) noexcept;
    FileLock &operator=(FileLock &&other) noexcept;
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;
    ~FileLock();

    // Holds back the stop signals until the lock is released, for a holder made before the wait.
    void keepStopSignalsHeld(std::unique_ptr<StopSignalsHeld> held) { m_stopSignals = std::move(held); }

private:
    void release();

    // Goes after the lock is released, so that a stop it held back takes effect only then.
    std::unique_ptr<StopSignalsHeld> m_stopSignals;
    int m_fd = -1;
};
