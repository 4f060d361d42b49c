// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include "gps/gpsrecord.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// Writers for the track of one GPS log, as the player reads it.
namespace trackexport {

// Signed decimal degrees of a fixed record; false when the record has no fix
// or its position is missing or outside the globe.
bool signedPosition(const GpsRecord &r, double *lat, double *lon);
// UTC time from the record's ddmmyy date and hhmmss time; invalid when
// either does not parse.
QDateTime utcTime(const GpsRecord &r);

QByteArray toCsv(const QList<GpsRecord> &records);
QByteArray toGpx(const QList<GpsRecord> &records, const QString &name);
QByteArray toGeoJson(const QList<GpsRecord> &records, const QString &name);

} // namespace trackexport
