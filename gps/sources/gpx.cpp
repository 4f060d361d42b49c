// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "gps/sources/gpx.h"

#include <QTimeZone>
#include <QXmlStreamReader>

#include <cmath>
#include <optional>

namespace {

struct Point
{
    double latitude = 0;
    double longitude = 0;
    bool position = false;
    bool noFix = false;
    QDateTime time;
    std::optional<double> speedMs;
};

double toDouble(QStringView text, bool *ok)
{
    return text.trimmed().toDouble(ok);
}

// Great-circle distance in metres on a sphere of the Earth's mean radius.
double distance(const Point &a, const Point &b)
{
    constexpr double R = 6371008.8;
    constexpr double rad = M_PI / 180;
    const double dLat = (b.latitude - a.latitude) * rad;
    const double dLon = (b.longitude - a.longitude) * rad;
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2)
        + std::cos(a.latitude * rad) * std::cos(b.latitude * rad) * std::sin(dLon / 2) * std::sin(dLon / 2);
    return 2 * R * std::asin(std::sqrt(qBound(0.0, h, 1.0)));
}

// <trkpt lat="22.53539" lon="113.9428">
//   <time>2022-05-13T08:15:30Z</time>
//   <extensions><gpxtpx:TrackPointExtension><gpxtpx:speed>6.43</gpxtpx:speed>...
Point readPoint(QXmlStreamReader &x)
{
    Point p;
    bool okLat = false, okLon = false;
    p.latitude = toDouble(x.attributes().value(QLatin1String("lat")), &okLat);
    p.longitude = toDouble(x.attributes().value(QLatin1String("lon")), &okLon);
    p.position = okLat && okLon && std::fabs(p.latitude) <= 90 && std::fabs(p.longitude) <= 180;
    // Descend through the point's children, the extensions included, to its end.
    int depth = 1;
    while (depth > 0 && !x.atEnd()) {
        const auto token = x.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
        } else if (token == QXmlStreamReader::StartElement) {
            const QStringView name = x.name();
            if (name == QLatin1String("time")) {
                const QString t = x.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
                p.time = QDateTime::fromString(t, Qt::ISODateWithMs);
                // GPX times are UTC; one written without its "Z" is too, not
                // the local time of whoever reads the file.
                if (p.time.isValid() && p.time.timeSpec() == Qt::LocalTime)
                    p.time.setTimeZone(QTimeZone::utc());
            } else if (name == QLatin1String("speed")) {
                bool ok = false;
                const double v = toDouble(x.readElementText(QXmlStreamReader::SkipChildElements), &ok);
                if (ok && std::isfinite(v) && v >= 0)
                    p.speedMs = v;
            } else if (name == QLatin1String("fix")) {
                p.noFix = x.readElementText(QXmlStreamReader::SkipChildElements).trimmed() == QLatin1String("none");
            } else {
                ++depth;
            }
        }
    }
    return p;
}

} // namespace

QList<GpsSample> readGpx(QByteArrayView xml)
{
    QXmlStreamReader x(QByteArray::fromRawData(xml.data(), xml.size()));
    // QXmlStreamReader has no resolver unless one is set, so an external
    // entity stays unresolved text; internal ones are bounded by its
    // expansion limit.
    QList<GpsSample> samples;
    QDateTime first;
    std::optional<Point> previous;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement || x.name() != QLatin1String("trkpt"))
            continue;
        const Point p = readPoint(x);
        if (!p.time.isValid())
            continue;
        if (!first.isValid())
            first = p.time;
        GpsSample s;
        s.second = double(first.msecsTo(p.time)) / 1000.0;
        s.utc = p.time.toUTC();
        s.fix = p.position && !p.noFix;
        if (s.fix) {
            s.latitude = p.latitude;
            s.longitude = p.longitude;
            if (p.speedMs) {
                s.speedKmh = *p.speedMs * 3.6;
            } else if (previous) {
                const qint64 ms = previous->time.msecsTo(p.time);
                if (ms > 0)
                    s.speedKmh = distance(*previous, p) / (double(ms) / 1000.0) * 3.6;
            }
            previous = p;
        }
        samples.append(s);
    }
    return samples;
}
