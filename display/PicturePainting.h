// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

class QImage;
class QPainter;
class QRect;

namespace PicturePainting {

// Paints the picture at its natural size from the top-left corner of area, clipped to it, and white
// where it does not reach: the picture box as every path shows it.
void paint(QPainter &painter, const QRect &area, const QImage &picture);

// The device pixels that Qt's painting of area fills in a window at the given device pixel ratio. At
// a fractional scale a pixel that area shares with its neighbour goes to the one on its left or
// above.
QRect deviceArea(const QRect &area, qreal scale);

// Paints area into image, which holds the window's device pixels from deviceArea(area, scale)'s
// top-left corner, pixel for pixel as Qt paints area into the window at that scale. Where image
// reaches beyond that area (a surface Qt sizes by rounding the box's own size), it is white there.
void paintAtDevicePixels(QImage &image, const QRect &area, qreal scale, const QImage &picture);

} // namespace PicturePainting
