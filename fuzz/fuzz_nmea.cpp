// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers

// Fuzzes the NMEA reader (sidecar .nmea files, BlackVue's .gps and the NMEA
// inside videos) and the making of records from its samples. One input is
// the whole text, read with both ways of timing.
// Properties:
//  - never more samples than sentences ("$");
//  - by sentence time the first sample is second 0, and every second is finite;
//  - a fix has a position on the globe and a speed that is finite and not negative;
//  - records (of inputs within an hour): a fixed record's position
//    texts read back as numbers within the globe, with their letters;
//    date and time are six digits or nothing.

#include "fuzzcheck.h"
#include "gps/sources/gpssample.h"
#include "gps/sources/nmea.h"

#include <QByteArrayView>

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

void checkSamples(const QList<GpsSample> &samples, qsizetype sentences, bool bySentenceTime)
{
    FUZZ_CHECK(samples.size() <= sentences,
               QStringLiteral("%1 samples from %2 sentences").arg(samples.size()).arg(sentences));
    if (bySentenceTime && !samples.isEmpty())
        FUZZ_CHECK(samples.first().second == 0, QStringLiteral("first second %1").arg(samples.first().second));
    for (const GpsSample &s : samples) {
        FUZZ_CHECK(std::isfinite(s.second), QStringLiteral("second %1").arg(s.second));
        if (!s.fix)
            continue;
        FUZZ_CHECK(std::fabs(s.latitude) <= 90 && std::fabs(s.longitude) <= 180,
                   QStringLiteral("position %1 %2").arg(s.latitude, 0, 'g', 17).arg(s.longitude, 0, 'g', 17));
        FUZZ_CHECK(std::isfinite(s.speedKmh) && s.speedKmh >= 0, QStringLiteral("speed %1").arg(s.speedKmh));
    }
}

bool sixDigitsOrNothing(const QString &t)
{
    if (t.isEmpty())
        return true;
    if (t.size() != 6)
        return false;
    for (QChar c : t)
        if (!c.isDigit())
            return false;
    return true;
}

void checkRecords(const QList<GpsSample> &samples)
{
    // A jump of the clock makes up to two days of empty records; making them
    // is plain and tested elsewhere, and would slow the search a hundredfold.
    for (const GpsSample &s : samples)
        if (s.second > 3600)
            return;
    const QList<GpsRecord> records = recordsFromSamples(samples);
    FUZZ_CHECK(records.size() <= 3601, QStringLiteral("%1 records").arg(records.size()));
    for (const GpsRecord &r : records) {
        FUZZ_CHECK(sixDigitsOrNothing(r.Date) && sixDigitsOrNothing(r.Time), describe(r));
        if (!r.DataAvailable) {
            FUZZ_CHECK(r.Latitude.isEmpty() && r.Longitude.isEmpty(), describe(r));
            continue;
        }
        bool okLat = false, okLon = false;
        const double lat = r.Latitude.toDouble(&okLat);
        const double lon = r.Longitude.toDouble(&okLon);
        FUZZ_CHECK(okLat && okLon && lat >= 0 && lat <= 90 && lon >= 0 && lon <= 180, describe(r));
        FUZZ_CHECK((r.SouthOrNorth == QLatin1String("N") || r.SouthOrNorth == QLatin1String("S"))
                       && (r.EastOrWest == QLatin1String("E") || r.EastOrWest == QLatin1String("W")),
                   describe(r));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView text(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype sentences = text.count('$');

    const QList<GpsSample> bySentence = readNmea(text);
    checkSamples(bySentence, sentences, true);
    checkRecords(bySentence);

    NmeaOptions prefixed;
    prefixed.timing = NmeaOptions::Timing::PrefixMilliseconds;
    const QList<GpsSample> byPrefix = readNmea(text, prefixed);
    checkSamples(byPrefix, sentences, false);
    checkRecords(byPrefix);
    return 0;
}
