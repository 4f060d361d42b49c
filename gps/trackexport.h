// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include "gps/gpsrecord.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// Writers for the track of one GPS log, as the player reads it: what
// drovana-track prints and what the window's "Export track" writes.
namespace trackexport {

enum class Format {
    Csv,
    Gpx,
    GeoJson
};

// "csv", "gpx" and "geojson": the track tool's --format values and the
// extensions of the files the window writes.
std::optional<Format> formatNamed(const QString &name);
QString formatName(Format format);

// Signed decimal degrees of a fixed record; false when the record has no fix
// or its position is missing or outside the globe.
bool signedPosition(const GpsRecord &r, double *lat, double *lon);
// UTC time from the record's ddmmyy date and hhmmss time; invalid when
// either does not parse.
QDateTime utcTime(const GpsRecord &r);

QByteArray toCsv(const QList<GpsRecord> &records);
QByteArray toGpx(const QList<GpsRecord> &records, const QString &name);
QByteArray toGeoJson(const QList<GpsRecord> &records, const QString &name);
// The track in the given format; name is the track's name (GPX, GeoJSON).
QByteArray write(Format format, const QList<GpsRecord> &records, const QString &name);

} // namespace trackexport
