// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include <QImage>
#include <QSize>

// The few pictures a fast path keeps ready to show, one slot each in memory shared with the display
// server: written once, then only shown. A picture is found again by its key (QImage::cacheKey,
// which changes with its pixels); the least recently used slot gives way to a new one. A changed
// file decodes to a new picture, so only a few are kept.
class PictureSlots
{
public:
    static constexpr std::size_t Count = 8;

    // Slots of pixels (32-bit, rows one after the other) in a new file of the program's own; null
    // where the memory cannot be had.
    static std::unique_ptr<PictureSlots> inNewFile(QSize pixels);
    // The same in a file the display server made; takes the file, and null where it cannot be
    // mapped.
    static std::unique_ptr<PictureSlots> inFile(int file, QSize pixels);
    ~PictureSlots();

    PictureSlots(const PictureSlots &) = delete;
    PictureSlots &operator=(const PictureSlots &) = delete;

    static std::size_t bytesFor(QSize pixels) { return Count * slotBytes(pixels); }
    int file() const { return m_file; }
    QSize pixels() const { return m_pixels; }
    int stride() const { return m_pixels.width() * 4; }
    std::size_t bytes() const { return bytesFor(m_pixels); }
    std::size_t offset(std::size_t slot) const { return slot * slotBytes(m_pixels); }
    bool isEmpty(std::size_t slot) const { return m_keys[slot] == EmptyKey; }

    // The slot holding the picture with this key, now the most recently used.
    std::optional<std::size_t> find(qint64 key);
    // The least recently used slot that may go, now the most recently used, for a new picture to be
    // written into image(slot) and then named by setKey; none where no slot may go.
    template <typename MayGo> std::optional<std::size_t> giveWay(MayGo mayGo)
    {
        for (std::size_t &slot : m_order) {
            if (mayGo(slot)) {
                return use(slot);
            }
        }
        return std::nullopt;
    }
    void setKey(std::size_t slot, qint64 key) { m_keys[slot] = key; }
    // The slot's memory as a picture of its pixels.
    QImage image(std::size_t slot);

private:
    static constexpr qint64 EmptyKey = -1;
    static std::size_t slotBytes(QSize pixels)
    {
        return static_cast<std::size_t>(pixels.width()) * static_cast<std::size_t>(pixels.height()) * 4;
    }

    PictureSlots(int file, QSize pixels, std::uint8_t *memory);
    std::size_t use(std::size_t &place);

    int m_file;
    QSize m_pixels;
    std::uint8_t *m_memory;
    std::array<qint64, Count> m_keys;
    // The slots, least recently used first.
    std::array<std::size_t, Count> m_order;
};
