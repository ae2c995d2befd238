// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PictureSlots.h"

#include <algorithm>
#include <numeric>
#include <sys/mman.h>
#include <unistd.h>

// Makes a memfd sized for every slot, then hands the descriptor to inFile. From that call on,
// inFile owns the descriptor and closes it itself if mapping fails.
std::unique_ptr<PictureSlots> PictureSlots::inNewFile(QSize pixels)
{
    const int file = memfd_create("zandel-pictures", MFD_CLOEXEC);
    if (file < 0) {
        return nullptr;
    }
    // The file is given its full length before it is mapped, because pages of a shared mapping
    // past the file's end cannot be touched.
    if (ftruncate(file, static_cast<off_t>(bytesFor(pixels))) != 0) {
        close(file);
        return nullptr;
    }
    return inFile(file, pixels);
}

std::unique_ptr<PictureSlots> PictureSlots::inFile(int file, QSize pixels)
{
    // Faulted in now, not page by page when a picture is first written inside a trial.
    void *memory = pixels.isEmpty() ? MAP_FAILED
                                    : mmap(nullptr, bytesFor(pixels), PROT_READ | PROT_WRITE,
                                           MAP_SHARED | MAP_POPULATE, file, 0);
    // An empty size maps nothing, so it is treated as a failed mmap. In both cases the file is
    // closed here, since this call took it.
    if (memory == MAP_FAILED) {
        close(file);
        return nullptr;
    }
    // The constructor is private, hence new rather than std::make_unique.
    return std::unique_ptr<PictureSlots>(new PictureSlots(file, pixels, static_cast<std::uint8_t *>(memory)));
}

PictureSlots::PictureSlots(int file, QSize pixels, std::uint8_t *memory)
    : m_file(file), m_pixels(pixels), m_memory(memory)
{
    m_keys.fill(EmptyKey);
    // The order starts as 0, 1, …, 7, so successive giveWay calls on fresh slots hand out slot 0,
    // then 1, and so on.
    std::iota(m_order.begin(), m_order.end(), std::size_t(0));
}

PictureSlots::~PictureSlots()
{
    // Unmaps the same length that inFile mapped, computed again from m_pixels.
    munmap(m_memory, bytes());
    close(m_file);
}

// Scans from least to most recently used. A hit is moved to the end of m_order.
std::optional<std::size_t> PictureSlots::find(qint64 key)
{
    for (std::size_t &slot : m_order) {
        if (m_keys[slot] == key) {
            return use(slot);
        }
    }
    return std::nullopt;
}

std::size_t PictureSlots::use(std::size_t &place)
{
    // The slot number is read first, because the rotate below overwrites the element that place
    // refers to.
    const std::size_t slot = place;
    // place must refer into m_order. For example, order {3,0,1,…} with place at index 1 becomes
    // {3,1,…,0}, and the call returns 0.
    const auto at = m_order.begin() + (&place - m_order.data());
    std::rotate(at, at + 1, m_order.end());
    return slot;
}

QImage PictureSlots::image(std::size_t slot)
{
    // The QImage wraps the mapped bytes without copying them, so painting into it writes straight
    // into the shared file. It stays valid only while these slots exist.
    return QImage(m_memory + offset(slot), m_pixels.width(), m_pixels.height(), stride(),
                  QImage::Format_RGB32);
}
