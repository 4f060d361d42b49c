// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers

// Fuzzes the GPS line parser. One input is one line as a recorder might
// write it (without its line break), e.g.
//   A,130522,081530,2232.1234,N,11356.5678,E,12.5,0.01,-0.02,0.98;
// Properties:
//  - the byte reader (the loader's path) and the text reader (the slots'
//    path) give the same record; for ASCII lines they run different code;
//  - the whole-line parse equals the eleven per-field functions;
//  - sharing texts with a previous record never changes a value;
//  - every value equals a plain reading of the line rules built on
//    QString::split and QString::toDouble / QString::number, which the
//    parser's fast paths must match bit for bit.

#include "fuzzcheck.h"
#include "gps/decimal.h"
#include "gps/gpsline.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// Field n (1..9): the text between comma n and comma n+1, null when either
// comma is missing or the field is empty.
QString plainField(const QStringList &parts, int n)
{
    if (parts.size() < n + 2 || parts.at(n).isEmpty())
        return QString();
    return parts.at(n);
}

QString plainCoordinate(const QString &f, int degreeDigits, int precision)
{
    if (f.isEmpty())
        return QString();
    const double degrees = f.left(degreeDigits).toDouble();
    const double minutes = f.mid(degreeDigits).toDouble();
    return QString::number(degrees + minutes / 60, 'g', precision);
}

double plainNumber(const QString &t)
{
    return t.isEmpty() ? 0.0 : t.toDouble();
}

// The text from the start of `rest` up to its first ';'; null without one.
QString untilSemicolon(const QString &rest)
{
    const qsizetype end = rest.indexOf(QLatin1Char(';'));
    return end < 0 ? QString() : rest.left(end);
}

GpsRecord plainParse(const QString &line)
{
    const QStringList parts = line.split(QLatin1Char(','));
    const qsizetype commas = parts.size() - 1;
    GpsRecord r;
    r.DataAvailable = !line.isEmpty() && line.front() == QLatin1Char('A');
    r.Date = plainField(parts, 1);
    r.Time = plainField(parts, 2);
    r.Latitude = plainCoordinate(plainField(parts, 3), 2, 7);
    r.SouthOrNorth = plainField(parts, 4);
    r.Longitude = plainCoordinate(plainField(parts, 5), 3, 8);
    r.EastOrWest = plainField(parts, 6);
    if (commas >= 8) {
        // Long form: speed up to comma 8, then X, Y, and Z up to the ";".
        r.Velocity = parts.at(7).isEmpty() ? 0.0 : parts.at(7).toDouble() * 1.852;
        r.X = plainNumber(plainField(parts, 8));
        r.Y = plainNumber(plainField(parts, 9));
        if (commas >= 10)
            r.Z = plainNumber(untilSemicolon(parts.mid(10).join(QLatin1Char(','))));
    } else if (commas == 7) {
        const QString speed = untilSemicolon(parts.at(7));
        r.Velocity = speed.isEmpty() ? 0.0 : speed.toDouble() * 1.852;
    }
    return r;
}

GpsRecord byFields(QStringView line)
{
    GpsRecord r;
    r.DataAvailable = gpsline::dataAvailable(line);
    r.Date = gpsline::date(line);
    r.Time = gpsline::time(line);
    r.Latitude = gpsline::latitude(line);
    r.SouthOrNorth = gpsline::southOrNorth(line);
    r.Longitude = gpsline::longitude(line);
    r.EastOrWest = gpsline::eastOrWest(line);
    r.Velocity = gpsline::velocity(line);
    r.X = gpsline::x(line);
    r.Y = gpsline::y(line);
    r.Z = gpsline::z(line);
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = QString::fromUtf8(bytes);

    const GpsRecord fromBytes = gpsline::parseBytes(bytes);
    const GpsRecord fromText = gpsline::parse(text);
    FUZZ_CHECK(sameRecord(fromBytes, fromText), twoRecords(fromBytes, fromText));

    const GpsRecord fields = byFields(text);
    FUZZ_CHECK(sameRecord(fields, fromText), twoRecords(fields, fromText));

    // The loader hands in the record before; equal texts are shared, others
    // must still come from this line.
    const GpsRecord shared = gpsline::parseBytes(bytes, &fromBytes);
    FUZZ_CHECK(sameRecord(shared, fromBytes), twoRecords(shared, fromBytes));
    static const GpsRecord other = gpsline::parse(u"A,130522,081530,2232.1234,N,11356.5678,E,12.5,0.01,-0.02,0.98;");
    const GpsRecord afterOther = gpsline::parseBytes(bytes, &other);
    FUZZ_CHECK(sameRecord(afterOther, fromBytes), twoRecords(afterOther, fromBytes));

    const GpsRecord plain = plainParse(text);
    FUZZ_CHECK(sameRecord(fromText, plain), text + QLatin1Char('\n') + twoRecords(fromText, plain));

    // Every comma-separated piece as a number and, where it is one, written
    // back with 7 and 8 digits: the fast paths against Qt's own.
    for (const QString &piece : text.split(QLatin1Char(','))) {
        const double got = decimal::toNumber(piece);
        const double expected = piece.toDouble();
        FUZZ_CHECK(
            sameNumber(got, expected),
            QStringLiteral("'%1' reads as %2, Qt reads %3").arg(piece).arg(got, 0, 'g', 17).arg(expected, 0, 'g', 17));
        for (int precision : {7, 8}) {
            const QString written = decimal::formatSignificant(expected, precision);
            const QString qtWritten = QString::number(expected, 'g', precision);
            FUZZ_CHECK(written == qtWritten,
                       QStringLiteral("%1 with %2 digits: %3, Qt writes %4")
                           .arg(expected, 0, 'g', 17)
                           .arg(precision)
                           .arg(written, qtWritten));
        }
    }
    // And the first eight bytes as any double at all: NaN, infinities,
    // subnormals, the edges of the fast path's range.
    if (size >= sizeof(double)) {
        double v;
        memcpy(&v, data, sizeof v);
        for (int precision : {7, 8}) {
            const QString written = decimal::formatSignificant(v, precision);
            const QString qtWritten = QString::number(v, 'g', precision);
            FUZZ_CHECK(written == qtWritten,
                       QStringLiteral("%1 with %2 digits: %3, Qt writes %4")
                           .arg(v, 0, 'g', 17)
                           .arg(precision)
                           .arg(written, qtWritten));
        }
    }
    return 0;
}
