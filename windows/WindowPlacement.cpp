// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowPlacement.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include "WindowFrame.h"

WindowPlacement::WindowPlacement(QWidget *window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
}

namespace {

bool changesScale(QEvent::Type type)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    if (type == QEvent::DevicePixelRatioChange) {
        return true;
    }
#endif
    return type == QEvent::ScreenChangeInternal;
}

} // namespace

bool WindowPlacement::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window) {
        return QObject::eventFilter(watched, event);
    }
    constexpr Qt::WindowStates stretched = Qt::WindowFullScreen | Qt::WindowMaximized;
    // Qt sends the show event before it maps the window.
    if (event->type() == QEvent::Show && !m_placed) {
        m_placed = true;
        m_scale = m_window->devicePixelRatioF();
        if (!WindowFrame::centre(m_window)) {
            WindowFrame::centreWhenFramed(m_window);
        }
    } else if (event->spontaneous() && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        // The window manager's own unmapping and mapping, as mutter 44 and later frame a window.
    } else if (event->type() == QEvent::Show) {
        // A window manager that withdraws a window the program hides may tell Qt its frame's place
        // as the window's (mutter does), which would move it up by its title bar at every showing.
        // The client area's own place is given back: what Qt knows of the frame differs between
        // hiding and showing under mutter 48.
        m_window->setGeometry(QRect(m_shownAt, m_window->size()));
    } else if (event->type() == QEvent::Hide) {
        m_shownAt = m_window->geometry().topLeft();
    } else if (changesScale(event->type()) && m_placed && m_window->devicePixelRatioF() != m_scale &&
               m_window->windowHandle()) {
        // Moved by the window manager or the person onto a screen of another scale, the window
        // keeps its size in the screen's pixels; asked again for its designed size, it takes it at
        // the new scale.
        m_scale = m_window->devicePixelRatioF();
        m_window->windowHandle()->resize(m_window->minimumSize());
    } else if (event->type() == QEvent::WindowStateChange && (m_window->windowState() & stretched)) {
        m_window->setWindowState(m_window->windowState() & ~stretched);
    }
    return QObject::eventFilter(watched, event);
}
