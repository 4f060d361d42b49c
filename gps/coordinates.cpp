// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "gps/coordinates.h"

namespace coordinates {
namespace {

// Only the capital letter counts: the recorder writes nothing else, and a
// lower-case "s" has never turned a position south.
bool negative(const QString &hemisphere, Axis axis)
{
    return hemisphere == (axis == Axis::Latitude ? QLatin1String("S") : QLatin1String("W"));
}

} // namespace

double signedDegrees(const QString &degrees, const QString &hemisphere, Axis axis, bool *ok)
{
    bool isNumber = false;
    const double v = degrees.toDouble(&isNumber);
    if (ok)
        *ok = isNumber;
    if (!isNumber)
        return 0;
    return negative(hemisphere, axis) ? -v : v;
}

QString signedDegreesText(const QString &degrees, const QString &hemisphere, Axis axis)
{
    if (!negative(hemisphere, axis))
        return degrees;
    return QLatin1Char('-') + degrees;
}

} // namespace coordinates
