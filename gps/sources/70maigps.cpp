// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "gps/sources/70maigps.h"

#include <cmath>

namespace {

// One record of a 70mai Pro (little-endian; latitude and longitude are not
// aligned):
//  01 00 00 00  01 00 00 00  00 00 00 00  72 9b 01 00  4e  2b 85 4f 00  45  89 3d 1f 00  (9 bytes 0)
//  in use       fix          second 0     105.330 km/h N   5211.435    E   02047.369
// Unused slots at the end of the box are all zero.
constexpr qsizetype recordBytes = 36;
// The camera writes one a second into a box sized for its longest clip;
// this is far above that and bounds what a damaged size can ask for.
constexpr qint64 maxBoxBytes = 16 * 1024 * 1024;

double fromDegreesMinutes1000(quint32 value)
{
    return double(value / 100000) + double(value % 100000) / 1000 / 60;
}

} // namespace

QList<GpsSample> read70maiGps(ByteSource &source, const QList<Mp4Box> &topLevel)
{
    const std::optional<Mp4Box> box = findMp4Box(topLevel, mp4Type("GPS "));
    if (!box)
        return {};
    const QByteArray data = readMp4Data(source, *box, maxBoxBytes);
    QList<GpsSample> samples;
    for (qsizetype at = 0; at + recordBytes <= data.size(); at += recordBytes) {
        if (readU32LE(data, at) == 0)
            break;
        GpsSample sample;
        sample.second = readU32LE(data, at + 8);
        const char northSouth = data[at + 16], eastWest = data[at + 21];
        const bool hemispheres = (northSouth == 'N' || northSouth == 'S') && (eastWest == 'E' || eastWest == 'W');
        if (readU32LE(data, at + 4) != 0 && hemispheres) {
            sample.latitude = fromDegreesMinutes1000(readU32LE(data, at + 17)) * (northSouth == 'S' ? -1 : 1);
            sample.longitude = fromDegreesMinutes1000(readU32LE(data, at + 22)) * (eastWest == 'W' ? -1 : 1);
            sample.speedKmh = readU32LE(data, at + 12) / 1000.0;
            sample.fix = std::abs(sample.latitude) <= 90 && std::abs(sample.longitude) <= 180;
        }
        samples.append(sample);
    }
    return samples;
}
