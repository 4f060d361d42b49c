// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "gps/sources/novatekgps.h"

#include <QDate>
#include <QTime>

#include <cmath>
#include <cstring>

namespace {

// A block, as a Viofo A119 writes it (offsets in hex):
//  00: 00 00 80 00 "free" "GPS " 4c 00 00 00 ...
//  30: hour, minute, second, year - 2000, month, day (u32 little-endian)
//  48: 'A' 'N' 'E' 00, then float32 latitude, longitude (ddmm.mmmm),
//      speed (knots) and track (degrees)
constexpr qsizetype blockBytes = 0x5C;
// A camera writes one index entry a second; a day of them is far more than
// any file holds, and caps the work a damaged count can ask for.
constexpr quint32 maxBlocks = 86400;

float readFloatLE(QByteArrayView data, qsizetype at)
{
    const quint32 bits = readU32LE(data, at);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// ddmm.mmmm as the NMEA sentences have it, in decimal degrees.
double fromDegreesMinutes(double ddmm)
{
    const double degrees = std::trunc(ddmm / 100);
    return degrees + (ddmm - degrees * 100) / 60;
}

std::optional<GpsSample> parseBlock(QByteArrayView block, int second)
{
    if (block.size() < blockBytes || block.sliced(4, 8) != QByteArrayView("freeGPS "))
        return std::nullopt;
    GpsSample sample;
    sample.second = second;
    const char fix = block[0x48], northSouth = block[0x49], eastWest = block[0x4A];
    const double latitude = readFloatLE(block, 0x4C);
    const double longitude = readFloatLE(block, 0x50);
    const double knots = readFloatLE(block, 0x54);
    const bool hemispheres = (northSouth == 'N' || northSouth == 'S') && (eastWest == 'E' || eastWest == 'W');
    if (std::isfinite(latitude) && std::isfinite(longitude) && hemispheres) {
        sample.latitude = fromDegreesMinutes(latitude) * (northSouth == 'S' ? -1 : 1);
        sample.longitude = fromDegreesMinutes(longitude) * (eastWest == 'W' ? -1 : 1);
        sample.fix = fix == 'A' && std::abs(sample.latitude) <= 90 && std::abs(sample.longitude) <= 180;
    }
    if (std::isfinite(knots) && knots >= 0)
        sample.speedKmh = knots * 1.852;
    const quint32 hour = readU32LE(block, 0x30), minute = readU32LE(block, 0x34), sec = readU32LE(block, 0x38);
    const quint32 year = readU32LE(block, 0x3C), month = readU32LE(block, 0x40), day = readU32LE(block, 0x44);
    if (year < 200) {
        const QDate date(int(year) + 2000, int(month), int(day));
        const QTime time(int(qMin(hour, 99u)), int(qMin(minute, 99u)), int(qMin(sec, 99u)));
        if (date.isValid() && time.isValid())
            sample.utc = QDateTime(date, time, Qt::UTC);
    }
    return sample;
}

} // namespace

QList<GpsSample> readNovatekGps(ByteSource &source, const QList<Mp4Box> &topLevel)
{
    const std::optional<Mp4Box> moov = findMp4Box(topLevel, mp4Type("moov"));
    if (!moov)
        return {};
    const std::optional<Mp4Box> index = findMp4Box(mp4Children(source, *moov), mp4Type("gps "));
    if (!index)
        return {};
    // version, count, then count pairs of big-endian (offset, size); a count
    // larger than the box holds is cut to what is there.
    const QByteArray head = readMp4Data(source, *index, 8);
    const quint64 room = quint64(qMax<qint64>(index->dataSize() - 8, 0)) / 8;
    const quint32 count = quint32(qMin<quint64>(qMin<quint64>(readU32BE(head, 4), room), maxBlocks));
    const QByteArray entries = source.read(index->dataOffset() + 8, qint64(count) * 8);

    QList<GpsSample> samples;
    for (quint32 k = 0; k < count && qsizetype(k) * 8 + 8 <= entries.size(); ++k) {
        const quint32 offset = readU32BE(entries, k * 8);
        const quint32 size = readU32BE(entries, k * 8 + 4);
        if (size < blockBytes)
            continue;
        if (const std::optional<GpsSample> sample = parseBlock(source.read(offset, blockBytes), int(k)))
            samples.append(*sample);
    }
    return samples;
}
