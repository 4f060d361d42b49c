// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "benchmarks/sync/picturereading.h"

#include "playback/uvlcwrapper.h"
#include "tests/support/syncclips.h"

#include <cmath>

namespace picturereading {

// Video of 480x270 in a place of 400x400 becomes 400x225 and starts 87 rows down; the odd row left
// over goes below it.
QRect fitted(const QRect &place, const QSize &video)
{
    if (place.isEmpty() || video.isEmpty())
        return {};
    QSize size = video.scaled(place.size(), Qt::KeepAspectRatio);
    return QRect(place.left() + (place.width() - size.width()) / 2, place.top() + (place.height() - size.height()) / 2,
                 size.width(), size.height());
}

namespace {

int readRow(const QImage &grab, const QRect &picture, int y, bool mirrored)
{
    if (y < 0 || y >= grab.height())
        return syncclips::Unknown;
    QImage strip = grab.copy(QRect(picture.left(), y, picture.width(), 1));
    // decodeStrip() gets the blocks in their coded order either way.
    if (mirrored)
        strip = strip.mirrored(true, false);
    return syncclips::decodeStrip(strip);
}

} // namespace

Codes read(const QImage &grab, const QRect &picture, bool mirrored, const QRect &label)
{
    Codes out;
    if (picture.width() < 2 * syncclips::Blocks || picture.height() < 12)
        return out;
    // The frame's three bands (codedclips.h): the second, the frame, grey.
    // A scaled picture blurs each band's edges by a pixel or two; rows
    // three pixels inside are clean.
    const int band = picture.height() / 3;
    // In a picture 270 high at row 0 the band is 90 rows, the usable ones 3 to 86, and row 44 is
    // read; a label ending at row 30 moves that to row 59.
    int top = picture.top() + 3;
    const int bottom = picture.top() + band - 4;
    if (label.isValid() && label.intersects(picture) && label.bottom() + 2 >= top)
        top = label.bottom() + 2;
    // Even without a label this needs bands of at least seven rows.
    if (top > bottom)
        return out;
    const int second = readRow(grab, picture, (top + bottom) / 2, mirrored);
    const int frame = readRow(grab, picture, picture.top() + band + band / 2, mirrored);
    // Both codes or neither: one alone would not give a time.
    if (second == syncclips::Unknown || frame == syncclips::Unknown)
        return out;
    out.second = second;
    out.frame = frame;
    return out;
}

// With 10 bits, low bits 5 near 1030 s give 1029. The estimate must be less than half a period
// (512 s) off. The result can be negative: 1020 near 2 s gives -4.
int unwrapSecond(int lowBits, qint64 nearMs)
{
    constexpr int Period = 1 << syncclips::Bits;
    const double near = double(nearMs) / 1000.0;
    return lowBits + Period * int(std::lround((near - lowBits) / Period));
}

} // namespace picturereading
