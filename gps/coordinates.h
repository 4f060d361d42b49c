// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include <QString>

// Records keep a position as the log writes it: unsigned decimal degrees and
// a hemisphere letter. The map, the exports and the track tool want one
// signed value; the sign is put on here and nowhere else.
namespace coordinates {

// Which letter makes the value negative: "S" for a latitude, "W" for a
// longitude. A damaged line can put "W" in the north/south field; that
// latitude stays positive, as it always has.
enum class Axis {
    Latitude,
    Longitude
};

// The degrees as a number, negative in the south or the west. With ok false
// (the text is not a number) the value is 0.
double signedDegrees(const QString &degrees, const QString &hemisphere, Axis axis, bool *ok = nullptr);
// The degrees' text as it is, with "-" before it in the south or the west.
QString signedDegreesText(const QString &degrees, const QString &hemisphere, Axis axis);

} // namespace coordinates
