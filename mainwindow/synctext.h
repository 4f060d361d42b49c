// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include "gps/gpsrecord.h"

#include <QString>
#include <QStringList>

// The texts the playback loop writes: the time label, the coordinate label
// and the arguments of the map page's script calls. Pure functions of their
// inputs, so that every rule can be checked with a table.
namespace synctext {

// "HH:MM:SS/HH:MM:SS": the second in progress (time + 1 s) and the length.
QString timeText(qint64 timeMs, qint64 lengthMs);

// "lat,lon" in signed decimal degrees for the map page: "-" for south and west.
QString signedCoordinate(const GpsRecord &r);

// DDD.ddddd and DD.ddddd, cut or padded with zeros; "" when the text does
// not have the expected number of integer digits.
QString longitudeFigure(const QString &longitude);
QString latitudeFigure(const QString &latitude);

// 14 blanks, "E:" or "W:", then either the longitude figure, 27 blanks, "N:"
// or "S:" and the latitude figure, or without figures 36 blanks and "N:"/"S:".
QString coordinateText(const GpsRecord &r, bool withFigures);

} // namespace synctext
