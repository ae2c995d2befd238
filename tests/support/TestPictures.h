// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

class PictureBox;

namespace TestPictures {

// A picture for the box with every pixel its own colour, so that a pixel taken from a neighbour
// shows; narrower than the box, so that the white beside it counts too.
QImage everyPixelItsOwn(const PictureBox *box);

// The box's contents in its window's device pixels, at the window's scale now.
QRect deviceContents(const PictureBox *box);

// Where a picture lies whole and pixel for pixel in a bigger one, both in 32-bit RGB; a null point
// where nowhere.
QPoint whereIs(const QImage &part, const QImage &whole);

} // namespace TestPictures
