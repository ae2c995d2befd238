// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TestPictures.h"

#include "PictureBox.h"

namespace TestPictures {

QImage everyPixelItsOwn(const PictureBox *box)
{
    const QSize inside = box->contentsRect().size();
    QImage picture(inside.width() - 17, inside.height(), QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            picture.setPixel(x, y, qRgb((x * 7) % 256, (y * 11) % 256, (x * 3 + y * 5) % 256));
        }
    }
    return picture;
}

} // namespace TestPictures
