// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>

class PictureBox;

namespace TestPictures {

// A picture for the box with every pixel its own colour, so that a pixel taken from a neighbour
// shows; narrower than the box, so that the white beside it counts too.
QImage everyPixelItsOwn(const PictureBox *box);

} // namespace TestPictures
