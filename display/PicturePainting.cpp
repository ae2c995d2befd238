// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PicturePainting.h"

#include <cmath>
#include <cstring>

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QWidget>

namespace PicturePainting {

QRect boxInWindow(const QWidget *box)
{
    const QRect contents = box->contentsRect();
    return {box->mapTo(box->window(), contents.topLeft()), contents.size()};
}

void paint(QPainter &painter, const QRect &area, const QImage &picture)
{
    painter.save();
    painter.setClipRect(area);
    painter.drawImage(area.topLeft(), picture);
    for (const QRect &rest : QRegion(area) - QRect(area.topLeft(), picture.size())) {
        painter.fillRect(rest, Qt::white);
    }
    painter.restore();
}

QRect deviceArea(const QRect &area, qreal scale)
{
    // Qt's raster painting rounds each edge to the nearest pixel boundary, a half upwards.
    const auto edge = [scale](int logical) { return qRound(logical * scale); };
    return QRect(QPoint(edge(area.left()), edge(area.top())),
                 QPoint(edge(area.left() + area.width()) - 1, edge(area.top() + area.height()) - 1));
}

QRect wholePixelArea(const QRect &area, qreal scale, const QRect &bounds)
{
    // Scales come in 120ths on Wayland, so some step of at most 120 logical pixels is whole.
    int step = 1;
    while (step < 120 && std::abs(step * scale - std::round(step * scale)) > 1e-6) {
        ++step;
    }
    const auto down = [step](int value) { return static_cast<int>(std::floor(value / double(step))) * step; };
    const auto up = [step](int value) { return static_cast<int>(std::ceil(value / double(step))) * step; };
    const QRect aligned(QPoint(down(area.left()), down(area.top())),
                        QPoint(up(area.right() + 1) - 1, up(area.bottom() + 1) - 1));
    return aligned.intersected(bounds);
}

void paintAtDevicePixels(QImage &image, const QRect &area, qreal scale, const QImage &picture)
{
    // Painted where Qt paints it, from the window's corner at the window's scale: Qt's scaled
    // drawing does not come out the same when moved by whole pixels. Only area's pixels are
    // touched, then copied out.
    const QRect device = deviceArea(area, scale);
    QImage window(device.right() + 1, device.bottom() + 1, QImage::Format_RGB32);
    window.setDevicePixelRatio(scale);
    {
        QPainter painter(&window);
        paint(painter, area, picture);
    }
    const qsizetype rowBytes = static_cast<qsizetype>(device.width()) * 4;
    for (int row = 0; row < device.height(); ++row) {
        std::memcpy(image.scanLine(row), window.constScanLine(device.top() + row) + device.left() * 4,
                    static_cast<std::size_t>(rowBytes));
    }
}

} // namespace PicturePainting
