// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "DisplayPlatform.h"

// Natively on Wayland: pictures in a surface of their own, sent to the compositor at once, and a
// title bar of the program's own where the compositor draws no frames.
class WaylandPlatform : public DisplayPlatform
{
public:
    std::unique_ptr<DisplayPath> picturePath(QWidget *widget) override;
    bool needsOwnTitleBar() override;
};
