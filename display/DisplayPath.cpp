// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DisplayPath.h"

#include <algorithm>
#include <vector>

#include "DisplayLog.h"
#include "DisplayPlatform.h"
#include "QtPaints.h"

namespace {

// The windows in which a path shows its pictures in a surface of its own.
std::vector<const QWidget *> windowsWithOwnSurface;

} // namespace

// Asks the running platform for its quicker path first; only where that returns null does Qt paint
// the box, which is why the result is never null.
std::unique_ptr<DisplayPath> DisplayPath::create(QWidget *widget)
{
    if (std::unique_ptr<DisplayPath> path = DisplayPlatform::current().picturePath(widget)) {
        return path;
    }
    qCDebug(lcDisplay, "pictures: Qt paints the picture box");
    return std::make_unique<QtPaints>(widget);
}

// A linear search of the noted windows, so a window counts as carrying its own surface as long as
// it appears at least once.
bool DisplayPath::carriesOwnSurface(const QWidget *window)
{
    return std::find(windowsWithOwnSurface.begin(), windowsWithOwnSurface.end(), window) !=
           windowsWithOwnSurface.end();
}

// Noting true adds the window again even when it is already listed, while noting false removes
// just one entry, so each true needs its own false before the window stops counting.
void DisplayPath::noteOwnSurface(const QWidget *window, bool carries)
{
    if (carries) {
        windowsWithOwnSurface.push_back(window);
    } else if (const auto found =
                   std::find(windowsWithOwnSurface.begin(), windowsWithOwnSurface.end(), window);
               found != windowsWithOwnSurface.end()) {
        windowsWithOwnSurface.erase(found);
    }
}
