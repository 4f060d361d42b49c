// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "gps/sources/blackvuegps.h"

#include "gps/sources/nmea.h"

#include <QMap>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// An hour of NMEA at 1 Hz with RMC and GGA is about 0.5 MB; a damaged size
// may not ask for more than this.
constexpr qint64 maxBoxBytes = 32 * 1024 * 1024;

struct GSensor
{
    double x, y, z;
};

// 3gf records, big-endian: u32 ms from the start, then three int16 axes in
// 1/128 g ("00 00 03 e8 00 05 ff f9 00 80": second 1, 0.04 -0.05 1.00).
// 0xffffffff ends the list.
QMap<qint64, GSensor> readGSensor(QByteArrayView data)
{
    QMap<qint64, GSensor> bySecond;
    for (qsizetype at = 0; at + 10 <= data.size(); at += 10) {
        const quint32 ms = readU32BE(data, at);
        if (ms == 0xffffffffu)
            break;
        const auto axis = [&](qsizetype offset) { return qint16(readU16BE(data, at + offset)) / 128.0; };
        bySecond.insert(ms / 1000, GSensor{axis(4), axis(6), axis(8)});
    }
    return bySecond;
}

} // namespace

QList<GpsSample> readBlackVueGps(ByteSource &source, const QList<Mp4Box> &topLevel)
{
    QList<GpsSample> samples;
    for (const Mp4Box &free : topLevel) {
        if (free.type != mp4Type("free"))
            continue;
        const QList<Mp4Box> children = mp4Children(source, free);
        const std::optional<Mp4Box> gps = findMp4Box(children, mp4Type("gps "));
        const std::optional<Mp4Box> gsensor = findMp4Box(children, mp4Type("3gf "));
        if (!gps && !gsensor)
            continue;
        NmeaOptions options;
        options.timing = NmeaOptions::Timing::PrefixMilliseconds;
        if (const std::optional<Mp4Box> start = findMp4Box(children, mp4Type("sttm"))) {
            const quint64 ms = readU64BE(readMp4Data(source, *start, 8), 0);
            if (ms <= quint64(std::numeric_limits<qint64>::max()))
                options.startMs = qint64(ms);
        }
        if (gps) {
            QByteArray text = readMp4Data(source, *gps, maxBoxBytes);
            // The camera pads the box with NULs.
            while (!text.isEmpty() && text.back() == '\0')
                text.chop(1);
            samples = readNmea(text, options);
            // Sorting below needs numbers that compare.
            samples.removeIf([](const GpsSample &s) { return !std::isfinite(s.second); });
        }
        if (gsensor) {
            QMap<qint64, GSensor> bySecond = readGSensor(readMp4Data(source, *gsensor, maxBoxBytes));
            for (GpsSample &sample : samples) {
                if (!std::isfinite(sample.second) || sample.second < 0 || sample.second >= 1e15)
                    continue;
                const auto it = bySecond.constFind(qint64(sample.second));
                if (it == bySecond.cend())
                    continue;
                sample.hasGSensor = true;
                sample.x = it->x;
                sample.y = it->y;
                sample.z = it->z;
            }
            for (const GpsSample &sample : std::as_const(samples)) {
                if (sample.hasGSensor)
                    bySecond.remove(qint64(sample.second));
            }
            for (auto it = bySecond.cbegin(); it != bySecond.cend(); ++it) {
                GpsSample only;
                only.second = double(it.key());
                only.hasGSensor = true;
                only.x = it->x;
                only.y = it->y;
                only.z = it->z;
                samples.append(only);
            }
            std::stable_sort(samples.begin(), samples.end(),
                             [](const GpsSample &a, const GpsSample &b) { return a.second < b.second; });
        }
        break;
    }
    return samples;
}
