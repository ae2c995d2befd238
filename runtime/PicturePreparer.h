// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>

class QImage;

// Work done inside a pause: makes the picture after it quick to show, warms what the step after it
// goes through, and wakes the display server shortly before it ends.
// - The pictures handed to prepare() are the very QImage objects (the same cacheKey) that the
//   loads after the pause return, so what is made ready for them is found again.
// - No call may fail, throw, take a step of the trial or count as input.
class PicturePreparer
{
public:
    virtual ~PicturePreparer() = default;

    // At the start of a pause, with the pictures the next step may show.
    virtual void prepare(const QList<QImage> &upcoming) = 0;
    // Once awake near the end of the pause, about a millisecond and a half before it ends.
    virtual void warm() = 0;
    // A few hundred microseconds before the pause ends.
    virtual void wake() = 0;
};
