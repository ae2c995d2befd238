// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DisplayPlatform.h"

#include <QGuiApplication>

#include "DisplayConfig.h"

#if ZANDEL_WITH_X11
#include <xcb/xcb.h>

#include "X11Connection.h"
#endif

namespace DisplayPlatform {

bool isX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

bool isWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool connectionLost()
{
#if ZANDEL_WITH_X11
    xcb_connection_t *connection = X11Connection::get();
    return connection && xcb_connection_has_error(connection) != 0;
#else
    return false;
#endif
}

} // namespace DisplayPlatform
