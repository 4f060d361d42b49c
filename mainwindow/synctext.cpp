// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "mainwindow/synctext.h"

#include "gps/coordinates.h"

namespace synctext {
namespace {

// Hours, minutes and seconds of a millisecond count, each field widened to
// two digits; hours past 99 simply take more room.
QString clockHalf(qint64 ms)
{
    const qint64 h = ms / 3600000;
    const qint64 r = ms - h * 3600000;
    const qint64 m = r / 60000;
    const qint64 s = (r - m * 60000) / 1000;
    QString t = QString::number(h);
    if (t.size() == 1)
        t.insert(0, QLatin1Char('0'));
    t += QLatin1Char(':') + QString::number(m);
    if (t.size() == 4)
        t.insert(3, QLatin1Char('0'));
    t += QLatin1Char(':') + QString::number(s);
    if (t.size() == 7)
        t.insert(6, QLatin1Char('0'));
    return t;
}

// The first n characters of text, padded with "0" past its end.
QString figure(QString text, qsizetype integerDigits)
{
    const qsizetype p = text.indexOf(QLatin1Char('.'));
    if (p < 1 || p > integerDigits)
        return QString();
    const qsizetype missing = integerDigits - p;
    text.insert(0, QString(missing, QLatin1Char('0')));
    const qsizetype n = integerDigits + 6;
    if (text.size() < n)
        text += QString(n - text.size(), QLatin1Char('0'));
    return text.left(n);
}

} // namespace

QString timeText(qint64 timeMs, qint64 lengthMs)
{
    return clockHalf(timeMs + 1000) + QLatin1Char('/') + clockHalf(lengthMs);
}

QString signedCoordinate(const GpsRecord &r)
{
    using coordinates::Axis;
    return coordinates::signedDegreesText(r.Latitude, r.SouthOrNorth, Axis::Latitude) + QLatin1Char(',')
        + coordinates::signedDegreesText(r.Longitude, r.EastOrWest, Axis::Longitude);
}

QString longitudeFigure(const QString &longitude)
{
    return figure(longitude, 3);
}
QString latitudeFigure(const QString &latitude)
{
    return figure(latitude, 2);
}

QString coordinateText(const GpsRecord &r, bool withFigures)
{
    QString t(14, QLatin1Char(' '));
    t += r.EastOrWest == QLatin1String("W") ? QLatin1String("W:") : QLatin1String("E:");
    const QLatin1String northSouth = r.SouthOrNorth == QLatin1String("S") ? QLatin1String("S:") : QLatin1String("N:");
    if (!withFigures)
        return t + QString(36, QLatin1Char(' ')) + northSouth;
    return t + longitudeFigure(r.Longitude) + QString(27, QLatin1Char(' ')) + northSouth + latitudeFigure(r.Latitude);
}

} // namespace synctext
