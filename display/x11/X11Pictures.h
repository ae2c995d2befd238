// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <memory>

#include <QImage>
#include <QObject>
#include <QRect>

#include "DisplayPath.h"
#include "PictureSlots.h"

struct xcb_connection_t;
class QWidget;

// Shows pictures in a window on X11 without waiting for the server. Qt's own painting waits one
// round trip for the server to finish reading its shared memory before it paints the same area
// again; here each picture gets memory of its own that is written once and read by the server
// whenever the picture is shown.
class X11Pictures : public QObject, public DisplayPath
{
public:
    // Null, with the reason in the log, unless the widget's window is on X11 with shared memory, in
    // 32-bit pixels laid out as QImage::Format_RGB32. The pictures are kept at the window's device
    // pixels, whatever its scale, as Qt's painting would put them there.
    static std::unique_ptr<X11Pictures> create(QWidget *widget);
    ~X11Pictures() override;

    X11Pictures(const X11Pictures &) = delete;
    X11Pictures &operator=(const X11Pictures &) = delete;

    void show(const QImage &picture) override;
    // Brings the window's own copy up to date, takes Qt's wait for the server, and writes each
    // picture into its slot of shared memory, so that showing it writes nothing.
    void prepare(const QList<QImage> &pictures) override;
    // A request with no reply; the server wakes to read it.
    void wake() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    X11Pictures(QWidget *widget, xcb_connection_t *connection, std::uint32_t window, std::uint8_t depth);
    // Whether the shared memory is made for the box's place and the window's scale as they are now.
    bool madeForCurrentScale() const;
    // Makes the shared memory again where it is not; false, with the reason in the log, where the
    // server hands out none.
    bool makeForCurrentScale();
    void releaseSegment();
    std::size_t offsetOf(const QImage &picture);
    // Qt shows the window's own copy when the window is uncovered; the pictures put straight on the
    // screen are painted into it inside the next pause, or just before an expose.
    void updateWindowCopy();

    QWidget *m_widget;
    QImage m_shown;
    bool m_windowCopyStale = false;
    xcb_connection_t *m_connection;
    std::uint32_t m_window;
    std::uint8_t m_depth;
    std::uint32_t m_gc;
    // The box's contents in the window, logical and device pixels, at the scale the memory is for.
    qreal m_scale = 0;
    QRect m_area;
    QRect m_deviceArea;
    bool m_lookAgain = true;
    std::uint32_t m_segment = 0;
    std::unique_ptr<PictureSlots> m_slots;
};
