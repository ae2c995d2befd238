// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TestPictures.h"

#include <cstring>

#include "PictureBox.h"

namespace TestPictures {

QImage everyPixelItsOwn(const PictureBox *box)
{
    const QSize inside = box->contentsRect().size();
    // Each channel is a different multiple of x and y modulo 256, so both neighbours of a pixel
    // differ: (0,0) is (0,0,0), (1,0) is (7,0,3) and (0,1) is (0,11,5).
    QImage picture(inside.width() - 17, inside.height(), QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            picture.setPixel(x, y, qRgb((x * 7) % 256, (y * 11) % 256, (x * 3 + y * 5) % 256));
        }
    }
    return picture;
}

QRect deviceContents(const PictureBox *box)
{
    const QRect contents(box->mapTo(box->window(), box->contentsRect().topLeft()),
                         box->contentsRect().size());
    const qreal scale = box->window()->devicePixelRatioF();
    // Position and size are scaled separately and then rounded outward to whole pixels, so at
    // scale 1.5 a 10-pixel box at x = 3 spans 4 to 20.
    return QRectF(QPointF(contents.topLeft()) * scale, QSizeF(contents.size()) * scale).toAlignedRect();
}

QPoint whereIs(const QImage &part, const QImage &whole)
{
    // Four bytes to a pixel, so one memcmp compares a whole row.
    const auto rowBytes = static_cast<std::size_t>(part.width()) * 4;
    const auto matchesAt = [&](int x, int y) {
        for (int row = 0; row < part.height(); ++row) {
            if (std::memcmp(whole.constScanLine(y + row) + x * 4, part.constScanLine(row), rowBytes) != 0) {
                return false;
            }
        }
        return true;
    };
    // The scan runs row by row, left to right, and returns the first match in that order; a part
    // bigger than the whole never enters the loop.
    for (int y = 0; y + part.height() <= whole.height(); ++y) {
        for (int x = 0; x + part.width() <= whole.width(); ++x) {
            if (matchesAt(x, y)) {
                return {x, y};
            }
        }
    }
    return {};
}

} // namespace TestPictures
