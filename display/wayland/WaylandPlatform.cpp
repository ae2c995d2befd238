// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WaylandPlatform.h"

#include "WaylandCompositor.h"
#include "WaylandPictures.h"

// A new path on each call, or null where WaylandPictures::create finds no Wayland connection or no
// window handle.
std::unique_ptr<DisplayPath> WaylandPlatform::picturePath(QWidget *widget)
{
    return WaylandPictures::create(widget);
}

bool WaylandPlatform::needsOwnTitleBar()
{
    // True where the compositor draws no window frames.
    return !WaylandCompositor::decoratesWindows();
}
