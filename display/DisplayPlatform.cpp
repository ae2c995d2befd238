// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DisplayPlatform.h"

#include <QGuiApplication>

#include "DisplayConfig.h"
#include "DisplayLog.h"

// The one place that knows which platforms this build has.
#if ZANDEL_WITH_X11
#include "X11Platform.h"
#endif
#if ZANDEL_WITH_WAYLAND
#include "WaylandPlatform.h"
#endif

namespace {

// X11 is checked before Wayland. A platform left out of the build only logs and falls through to
// the base class, which leaves everything to Qt, as on any other platform.
std::unique_ptr<DisplayPlatform> platformFor(bool x11, bool wayland)
{
    if (x11) {
#if ZANDEL_WITH_X11
        return std::make_unique<X11Platform>();
#else
        qCDebug(lcDisplay, "X11: not built (WITH_X11=OFF); Qt alone");
#endif
    } else if (wayland) {
#if ZANDEL_WITH_WAYLAND
        return std::make_unique<WaylandPlatform>();
#else
        qCDebug(lcDisplay, "Wayland: not built (WITH_WAYLAND=OFF); Qt alone");
#endif
    }
    return std::make_unique<DisplayPlatform>();
}

} // namespace

DisplayPlatform &DisplayPlatform::current()
{
    // A function-local static, so it is made once, on the first call, and kept for the process.
    // The platform name read here needs the application object to exist by then.
    static const std::unique_ptr<DisplayPlatform> platform = platformFor(isX11(), isWayland());
    return *platform;
}

bool DisplayPlatform::isX11()
{
    // "xcb" is the name of Qt's X11 platform plugin.
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

bool DisplayPlatform::isWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Null here makes DisplayPath::create fall back to Qt painting the picture box.
std::unique_ptr<DisplayPath> DisplayPlatform::picturePath(QWidget *)
{
    qCDebug(lcDisplay, "no quicker path on the platform %s", qPrintable(QGuiApplication::platformName()));
    return nullptr;
}

// The fallback asks nothing of the platform and only logs that held keys repeat as the platform
// marks them.
void DisplayPlatform::sendRepeatsWithoutReleases()
{
    qCDebug(lcDisplay, "held keys: repeats as the platform marks them");
}
