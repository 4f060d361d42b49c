// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers

// Fuzzes the GPX reader (track files beside a video) and the making of
// records from its samples. One input is the whole file.
// Properties:
//  - never more samples than "trkpt" in the text;
//  - the first sample is second 0, every second is finite;
//  - a fix has a position on the globe and a speed that is finite and not negative;
//  - the records (of points within an hour) are made without fault, one a second.

#include "fuzzcheck.h"
#include "gps/sources/gpssample.h"
#include "gps/sources/gpx.h"

#include <QByteArrayView>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView xml(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<GpsSample> samples = readGpx(xml);
    const qsizetype points = xml.count("trkpt");
    FUZZ_CHECK(samples.size() <= points, QStringLiteral("%1 samples, %2 trkpt").arg(samples.size()).arg(points));
    if (!samples.isEmpty())
        FUZZ_CHECK(samples.first().second == 0, QStringLiteral("first second %1").arg(samples.first().second));
    for (const GpsSample &s : samples) {
        FUZZ_CHECK(std::isfinite(s.second), QStringLiteral("second %1").arg(s.second));
        if (!s.fix)
            continue;
        FUZZ_CHECK(std::fabs(s.latitude) <= 90 && std::fabs(s.longitude) <= 180,
                   QStringLiteral("position %1 %2").arg(s.latitude, 0, 'g', 17).arg(s.longitude, 0, 'g', 17));
        FUZZ_CHECK(std::isfinite(s.speedKmh) && s.speedKmh >= 0, QStringLiteral("speed %1").arg(s.speedKmh));
    }
    // A point days after the first makes up to two days of empty records:
    // plain, tested elsewhere, and a hundredfold slower to search through.
    if (std::all_of(samples.cbegin(), samples.cend(), [](const GpsSample &s) { return s.second <= 3600; })) {
        const QList<GpsRecord> records = recordsFromSamples(samples);
        FUZZ_CHECK(records.size() <= 3601, QStringLiteral("%1 records").arg(records.size()));
    }
    return 0;
}
