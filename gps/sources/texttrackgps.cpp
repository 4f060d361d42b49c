// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "gps/sources/texttrackgps.h"

#include "gps/sources/nmea.h"

#include <cmath>

namespace {

// A day of samples at one a second; bounds the work a damaged table can
// ask for (every sample is one read).
constexpr quint64 maxSamples = 86400;
constexpr qint64 maxTableBytes = 8 * 1024 * 1024;
constexpr qint64 maxSampleBytes = 64 * 1024;

struct SampleTable
{
    quint32 timescale = 0;
    QByteArray stts, stsc, stsz, chunkOffsets;
    bool offsets64 = false;
};

QList<Mp4Box> childrenOf(ByteSource &source, const QList<Mp4Box> &boxes, quint32 type)
{
    const std::optional<Mp4Box> box = findMp4Box(boxes, type);
    return box ? mp4Children(source, *box) : QList<Mp4Box>();
}

QByteArray tableOf(ByteSource &source, const QList<Mp4Box> &boxes, quint32 type)
{
    const std::optional<Mp4Box> box = findMp4Box(boxes, type);
    return box ? readMp4Data(source, *box, maxTableBytes) : QByteArray();
}

std::optional<SampleTable> textTrack(ByteSource &source, const Mp4Box &trak)
{
    const QList<Mp4Box> mdia = childrenOf(source, mp4Children(source, trak), mp4Type("mdia"));
    // hdlr: version and flags, pre-defined, then the handler type.
    const quint32 handler = readU32BE(tableOf(source, mdia, mp4Type("hdlr")), 8);
    if (handler != mp4Type("text") && handler != mp4Type("sbtl"))
        return std::nullopt;
    SampleTable table;
    // mdhd: version 0 has 32-bit creation and modification times, version 1
    // 64-bit ones; the time scale follows them.
    const QByteArray mdhd = tableOf(source, mdia, mp4Type("mdhd"));
    table.timescale = readU32BE(mdhd, mdhd.isEmpty() || mdhd[0] == 0 ? 12 : 20);
    if (table.timescale == 0)
        return std::nullopt;
    const QList<Mp4Box> stbl = childrenOf(source, childrenOf(source, mdia, mp4Type("minf")), mp4Type("stbl"));
    table.stts = tableOf(source, stbl, mp4Type("stts"));
    table.stsc = tableOf(source, stbl, mp4Type("stsc"));
    table.stsz = tableOf(source, stbl, mp4Type("stsz"));
    table.chunkOffsets = tableOf(source, stbl, mp4Type("stco"));
    if (table.chunkOffsets.isEmpty()) {
        table.chunkOffsets = tableOf(source, stbl, mp4Type("co64"));
        table.offsets64 = true;
    }
    return table;
}

// Entry counts as the tables claim them, cut to the entries they hold.
quint64 entries(const QByteArray &table, qsizetype countAt, qsizetype entryBytes)
{
    const qint64 room = qMax<qint64>(table.size() - countAt - 4, 0) / entryBytes;
    return qMin<quint64>(readU32BE(table, countAt), quint64(room));
}

QList<GpsSample> readTrack(ByteSource &source, const SampleTable &t)
{
    // stsz: version and flags, one size for all (0: each has its own), count.
    const quint32 commonSize = readU32BE(t.stsz, 4);
    const quint64 sampleCount
        = qMin<quint64>(commonSize != 0 ? readU32BE(t.stsz, 8) : entries(t.stsz, 8, 4), maxSamples);
    const quint64 chunkCount = entries(t.chunkOffsets, 4, t.offsets64 ? 8 : 4);
    const quint64 runCount = entries(t.stsc, 4, 12);
    const quint64 timeCount = entries(t.stts, 4, 8);

    QList<GpsSample> samples;
    quint64 sample = 0, run = 0, timeEntry = 0, leftInTimeEntry = 0;
    quint64 decodeTime = 0;
    if (timeCount > 0)
        leftInTimeEntry = readU32BE(t.stts, 8);
    for (quint64 chunk = 0; chunk < chunkCount && sample < sampleCount; ++chunk) {
        // stsc runs: (first chunk, counted from 1; samples a chunk; description).
        while (run + 1 < runCount && readU32BE(t.stsc, qsizetype(8 + (run + 1) * 12)) <= chunk + 1)
            ++run;
        const quint64 perChunk = runCount > 0 ? readU32BE(t.stsc, qsizetype(8 + run * 12 + 4)) : 0;
        qint64 offset = t.offsets64
            ? qint64(readU64BE(t.chunkOffsets, qsizetype(8 + chunk * 8)) & 0x7fffffffffffffffull)
            : qint64(readU32BE(t.chunkOffsets, qsizetype(8 + chunk * 4)));
        for (quint64 i = 0; i < perChunk && sample < sampleCount; ++i, ++sample) {
            const quint32 size = commonSize != 0 ? commonSize : readU32BE(t.stsz, qsizetype(12 + sample * 4));
            // stts runs: (sample count, duration of each).
            while (leftInTimeEntry == 0 && timeEntry + 1 < timeCount) {
                ++timeEntry;
                leftInTimeEntry = readU32BE(t.stts, qsizetype(8 + timeEntry * 8));
            }
            const double second = double(decodeTime) / t.timescale;
            if (timeEntry < timeCount) {
                decodeTime += readU32BE(t.stts, qsizetype(8 + timeEntry * 8 + 4));
                if (leftInTimeEntry > 0)
                    --leftInTimeEntry;
            }
            const QByteArray bytes = source.read(offset, qMin<qint64>(size, maxSampleBytes));
            offset += size;
            // A text sample starts with the length of its text; what follows
            // it (style boxes) is not text.
            const quint16 length = readU16BE(bytes, 0);
            const QByteArrayView text = bytes.size() >= 2 && length <= bytes.size() - 2
                ? QByteArrayView(bytes).sliced(2, length)
                : QByteArrayView(bytes);
            if (text.indexOf('$') < 0)
                continue;
            for (GpsSample s : readNmea(text, NmeaOptions())) {
                s.second += second;
                samples.append(s);
            }
        }
    }
    return samples;
}

} // namespace

QList<GpsSample> readTextTrackGps(ByteSource &source, const QList<Mp4Box> &topLevel)
{
    const std::optional<Mp4Box> moov = findMp4Box(topLevel, mp4Type("moov"));
    if (!moov)
        return {};
    for (const Mp4Box &trak : mp4Children(source, *moov)) {
        if (trak.type != mp4Type("trak"))
            continue;
        if (const std::optional<SampleTable> table = textTrack(source, trak)) {
            QList<GpsSample> samples = readTrack(source, *table);
            if (!samples.isEmpty())
                return samples;
        }
    }
    return {};
}
