// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

// Reading a camera's picture out of one grab of the video surface: where in
// its place libVLC drew it, and the second and frame its codes show.

#include <QImage>
#include <QRect>
#include <QSize>

namespace picturereading {

// Where a picture of `video`'s size lies in `place`: libVLC keeps its
// aspect ratio, centred, with black bars on the other sides.
QRect fitted(const QRect &place, const QSize &video);

struct Codes
{
    int second = -1; // only the low 10 bits of the drive's second
    int frame = -1; // -1: not read
};

// The codes of the picture drawn in `picture` (surface coordinates) of the
// grab. A mirrored picture (the rear camera as a mirror shows it) has its
// blocks right to left. The second's band is read on a row below `label`
// (the camera's name, drawn over the picture's top left corner).
Codes read(const QImage &grab, const QRect &picture, bool mirrored, const QRect &label);

// The drive's second with these low 10 bits nearest to nearMs.
int unwrapSecond(int lowBits, qint64 nearMs);

} // namespace picturereading
