// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "gps/sources/gpssample.h"

#include "gps/gpsline.h"

#include <cmath>

namespace {

// A damaged source can put one sample at second 10^12. Longer than any
// recording a dash camera writes into one file, short enough that the list of
// empty records it would take stays small.
constexpr double LastSecond = 48 * 3600;

GpsRecord recordOf(const GpsSample &s)
{
    GpsRecord r;
    r.DataAvailable = s.fix;
    if (s.utc.isValid()) {
        const QDateTime utc = s.utc.toUTC();
        r.Date = utc.toString(QStringLiteral("ddMMyy"));
        r.Time = utc.toString(QStringLiteral("hhmmss"));
    }
    // Without a fix a recorder's position is a stale guess or zeros: the
    // record keeps no position, as a log's "V" line without one.
    if (s.fix && std::isfinite(s.latitude) && std::isfinite(s.longitude)) {
        r.Latitude = gpsline::latitudeText(std::fabs(s.latitude));
        r.SouthOrNorth = s.latitude < 0 ? QStringLiteral("S") : QStringLiteral("N");
        r.Longitude = gpsline::longitudeText(std::fabs(s.longitude));
        r.EastOrWest = s.longitude < 0 ? QStringLiteral("W") : QStringLiteral("E");
        r.Velocity = std::isfinite(s.speedKmh) ? s.speedKmh : 0.0;
    }
    // The G-sensor works with or without a fix.
    if (s.hasGSensor) {
        r.X = std::isfinite(s.x) ? s.x : 0.0;
        r.Y = std::isfinite(s.y) ? s.y : 0.0;
        r.Z = std::isfinite(s.z) ? s.z : 0.0;
    }
    return r;
}

} // namespace

QList<GpsRecord> recordsFromSamples(QList<GpsSample> samples)
{
    qsizetype count = 0;
    for (const GpsSample &s : samples)
        if (std::isfinite(s.second) && s.second >= 0 && s.second < LastSecond)
            count = qMax(count, qsizetype(s.second) + 1);
    QList<GpsRecord> records(count);
    for (const GpsSample &s : samples)
        if (std::isfinite(s.second) && s.second >= 0 && s.second < LastSecond)
            records[qsizetype(s.second)] = recordOf(s);
    return records;
}
