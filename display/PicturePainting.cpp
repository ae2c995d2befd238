// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PicturePainting.h"

#include <cstring>

#include <QImage>
#include <QPainter>
#include <QRegion>

namespace PicturePainting {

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
    const QSize copied = device.size().boundedTo(image.size());
    const qsizetype rowBytes = static_cast<qsizetype>(copied.width()) * 4;
    for (int row = 0; row < copied.height(); ++row) {
        std::memcpy(image.scanLine(row), window.constScanLine(device.top() + row) + device.left() * 4,
                    static_cast<std::size_t>(rowBytes));
    }
    if (copied != image.size()) {
        QPainter painter(&image);
        painter.fillRect(QRect(copied.width(), 0, image.width() - copied.width(), image.height()), Qt::white);
        painter.fillRect(QRect(0, copied.height(), image.width(), image.height() - copied.height()),
                         Qt::white);
    }
}

} // namespace PicturePainting
