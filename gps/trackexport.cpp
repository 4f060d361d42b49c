// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "gps/trackexport.h"

#include "gps/coordinates.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QXmlStreamWriter>

namespace trackexport {
namespace {

QString number(double v)
{
    return QString::number(v, 'g', 10);
}

// RFC 4180: quote a field only when it holds a quote, a comma or a line break
// (a log with CR-only line ends leaves CRs inside its texts).
QString csvField(const QString &s)
{
    if (!s.contains(QLatin1Char('"')) && !s.contains(QLatin1Char(',')) && !s.contains(QLatin1Char('\r'))
        && !s.contains(QLatin1Char('\n')))
        return s;
    QString q = s;
    q.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

} // namespace

std::optional<Format> formatNamed(const QString &name)
{
    for (Format f : {Format::Csv, Format::Gpx, Format::GeoJson})
        if (name == formatName(f))
            return f;
    return std::nullopt;
}

QString formatName(Format format)
{
    switch (format) {
    case Format::Gpx: return QStringLiteral("gpx");
    case Format::GeoJson: return QStringLiteral("geojson");
    case Format::Csv: break;
    }
    return QStringLiteral("csv");
}

QByteArray write(Format format, const QList<GpsRecord> &records, const QString &name)
{
    switch (format) {
    case Format::Gpx: return toGpx(records, name);
    case Format::GeoJson: return toGeoJson(records, name);
    case Format::Csv: break;
    }
    return toCsv(records);
}

bool signedPosition(const GpsRecord &r, double *lat, double *lon)
{
    if (!r.DataAvailable)
        return false;
    bool okLat = false, okLon = false;
    const double a = coordinates::signedDegrees(r.Latitude, r.SouthOrNorth, coordinates::Axis::Latitude, &okLat);
    const double o = coordinates::signedDegrees(r.Longitude, r.EastOrWest, coordinates::Axis::Longitude, &okLon);
    if (!okLat || !okLon)
        return false;
    if (a < -90 || a > 90 || o < -180 || o > 180)
        return false;
    *lat = a;
    *lon = o;
    return true;
}

QDateTime utcTime(const GpsRecord &r)
{
    // The recorder writes ddmmyy and hhmmss in UTC: 130522,081530 is
    // 13 May 2022, 08:15:30. Two-digit years are of this century.
    static const QRegularExpression dateRe(QStringLiteral("^(\\d\\d)(\\d\\d)(\\d\\d)$"));
    static const QRegularExpression timeRe(QStringLiteral("^(\\d\\d)(\\d\\d)(\\d\\d)(?:\\.(\\d{1,3}))?$"));
    const auto d = dateRe.match(r.Date);
    const auto t = timeRe.match(r.Time);
    if (!d.hasMatch() || !t.hasMatch())
        return QDateTime();
    const QDate date(2000 + d.captured(3).toInt(), d.captured(2).toInt(), d.captured(1).toInt());
    const QString ms = t.captured(4);
    const QTime time(t.captured(1).toInt(), t.captured(2).toInt(), t.captured(3).toInt(),
                     ms.isEmpty() ? 0 : (ms + QStringLiteral("00")).left(3).toInt());
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time, Qt::UTC);
}

QByteArray toCsv(const QList<GpsRecord> &records)
{
    QString out = QStringLiteral("index,fix,date,time,latitude,ns,longitude,ew,speed_kmh,x,y,z\n");
    out.reserve(int(records.size()) * 64 + out.size());
    for (qsizetype i = 0; i < records.size(); ++i) {
        const GpsRecord &r = records.at(i);
        const QString row[] = {QString::number(i),    r.DataAvailable ? QStringLiteral("1") : QStringLiteral("0"),
                               csvField(r.Date),      csvField(r.Time),
                               csvField(r.Latitude),  csvField(r.SouthOrNorth),
                               csvField(r.Longitude), csvField(r.EastOrWest),
                               number(r.Velocity),    number(r.X),
                               number(r.Y),           number(r.Z)};
        for (int k = 0; k < 12; ++k) {
            if (k)
                out += QLatin1Char(',');
            out += row[k];
        }
        out += QLatin1Char('\n');
    }
    return out.toUtf8();
}

QByteArray toGpx(const QList<GpsRecord> &records, const QString &name)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("gpx"));
    w.writeDefaultNamespace(QStringLiteral("http://www.topografix.com/GPX/1/1"));
    // GPX 1.1 has no speed element of its own; the Garmin track point
    // extension is what other programs read it from (metres per second).
    w.writeNamespace(QStringLiteral("http://www.garmin.com/xmlschemas/TrackPointExtension/v2"),
                     QStringLiteral("gpxtpx"));
    w.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    w.writeAttribute(QStringLiteral("creator"), QStringLiteral("drovana-track"));
    w.writeStartElement(QStringLiteral("trk"));
    w.writeTextElement(QStringLiteral("name"), name);
    w.writeStartElement(QStringLiteral("trkseg"));
    for (const GpsRecord &r : records) {
        double lat = 0, lon = 0;
        if (!signedPosition(r, &lat, &lon))
            continue;
        w.writeStartElement(QStringLiteral("trkpt"));
        w.writeAttribute(QStringLiteral("lat"), number(lat));
        w.writeAttribute(QStringLiteral("lon"), number(lon));
        const QDateTime t = utcTime(r);
        if (t.isValid())
            w.writeTextElement(QStringLiteral("time"), t.toString(Qt::ISODate));
        w.writeStartElement(QStringLiteral("extensions"));
        w.writeStartElement(QStringLiteral("gpxtpx:TrackPointExtension"));
        w.writeTextElement(QStringLiteral("gpxtpx:speed"), number(r.Velocity / 3.6));
        w.writeEndElement();
        w.writeEndElement();
        w.writeEndElement();
    }
    w.writeEndDocument();
    return out;
}

QByteArray toGeoJson(const QList<GpsRecord> &records, const QString &name)
{
    QJsonArray coordinates;
    for (const GpsRecord &r : records) {
        double lat = 0, lon = 0;
        if (signedPosition(r, &lat, &lon))
            coordinates.append(QJsonArray{lon, lat});
    }
    QJsonObject feature{{QStringLiteral("type"), QStringLiteral("Feature")},
                        {QStringLiteral("properties"), QJsonObject{{QStringLiteral("name"), name}}}};
    // A LineString needs two positions; with fewer the feature has no geometry.
    if (coordinates.size() >= 2)
        feature.insert(QStringLiteral("geometry"),
                       QJsonObject{{QStringLiteral("type"), QStringLiteral("LineString")},
                                   {QStringLiteral("coordinates"), coordinates}});
    else
        feature.insert(QStringLiteral("geometry"), QJsonValue::Null);
    return QJsonDocument(feature).toJson(QJsonDocument::Indented);
}

} // namespace trackexport
