// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

class QImage;
class QPainter;
class QRect;
class QWidget;

namespace PicturePainting {

// The box's contents, where the pictures go, in its window's logical pixels.
QRect boxInWindow(const QWidget *box);

// Paints the picture at its natural size from the top-left corner of area, clipped to it, and white
// where it does not reach: the picture box as every path shows it.
void paint(QPainter &painter, const QRect &area, const QImage &picture);

// The device pixels that Qt's painting of area fills in a window at the given device pixel ratio. At
// a fractional scale a pixel that area shares with its neighbour goes to the one on its left or
// above.
QRect deviceArea(const QRect &area, qreal scale);

// The smallest rectangle within bounds that holds area and whose edges fall on whole device pixels
// at the given device pixel ratio (at 1.5 every second logical pixel, at 1.25 every fourth): a
// surface placed there is shown pixel for pixel, without the compositor scaling it.
QRect wholePixelArea(const QRect &area, qreal scale, const QRect &bounds);

// Paints area into image, which holds deviceArea(area, scale) of the window, pixel for pixel as Qt
// paints it into the window at that scale.
void paintAtDevicePixels(QImage &image, const QRect &area, qreal scale, const QImage &picture);

} // namespace PicturePainting
