// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include <QLocale>
#include <QString>

#include <optional>

// The unit a speed meter's dial face reads. The window always hands the meter
// km/h; the face decides what the needle shows.
enum class SpeedUnit {
    Kmh,
    Mph
};

// Pure rules of the two dial faces, kept apart from the widget so that each
// can be checked with a table.
namespace speedunit {

// The international mile, in kilometres (exact by definition).
constexpr double KilometresPerMile = 1.609344;

// Both faces spread their scale over the same arc, 1080/11 degrees either side
// of straight up. The km/h face runs from 0 to 240, the mph face from 0 to 150
// (241 km/h), so a car at either end of one face is near the end of the other.
double fullScale(SpeedUnit unit);

// A speed in km/h as the face of the given unit reads it.
double inUnit(double kmh, SpeedUnit unit);

// The needle's turn in degrees clockwise from straight up for a speed in km/h
// on the face of the given unit. On the km/h face 9/11 degree per km/h, 120
// straight up; on the mph face 9/11 * 240/150 degree per mph, 75 straight up.
double needleAngle(double kmh, SpeedUnit unit);

// The unit of a first run, before the user has chosen one: mph where road
// signs give speeds in it, km/h everywhere else.
SpeedUnit defaultFor(QLocale::Territory territory);

// The word a unit is stored and styled by: "kmh" or "mph".
QString key(SpeedUnit unit);
// The unit of a stored word; nothing for a word that names no unit.
std::optional<SpeedUnit> fromKey(const QString &word);

} // namespace speedunit
