// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "catalogue/containerinfo.h"

#include "catalogue/namingrules.h"
#include "gps/sources/mp4boxes.h"

#include <algorithm>

namespace {

constexpr quint64 From1904To1970 = 2082844800;
// An hour-long segment is rare, a day impossible: longer lengths are damage.
constexpr qint64 MaxDurationMs = qint64(48) * 3600 * 1000;

qint64 durationOf(quint64 units, quint32 timescale)
{
    if (timescale == 0 || units == 0 || units == 0xFFFFFFFFu || units == ~quint64(0))
        return -1;
    const long double ms = (long double)units * 1000.0L / timescale;
    return ms <= MaxDurationMs ? qint64(ms + 0.5L) : -1;
}

// mvhd and mdhd share a layout: version, flags, creation and modification
// times, time scale, duration; 32-bit times and duration in version 0,
// 64-bit in version 1.
struct MediaHeader
{
    quint64 created = 0;
    quint32 timescale = 0;
    quint64 duration = 0;
};

MediaHeader mediaHeader(const QByteArray &d)
{
    MediaHeader h;
    if (!d.isEmpty() && d[0] == 1) {
        h.created = readU64BE(d, 4);
        h.timescale = readU32BE(d, 20);
        h.duration = readU64BE(d, 24);
    } else {
        h.created = readU32BE(d, 4);
        h.timescale = readU32BE(d, 12);
        h.duration = readU32BE(d, 16);
    }
    return h;
}

std::optional<Mp4Box> child(ByteSource &source, const Mp4Box &parent, const char (&type)[5])
{
    return findMp4Box(mp4Children(source, parent), mp4Type(type));
}

} // namespace

QDateTime mp4Time(quint64 seconds)
{
    // Past the year 3000 either way: garbage, and too large for the arithmetic below.
    if (seconds == 0 || seconds > quint64(40000000000))
        return {};
    const QDateTime from1904 = QDateTime::fromSecsSinceEpoch(qint64(seconds) - qint64(From1904To1970), Qt::UTC);
    if (plausibleRecordingYear(from1904.date().year()))
        return from1904;
    const QDateTime from1970 = QDateTime::fromSecsSinceEpoch(qint64(seconds), Qt::UTC);
    if (plausibleRecordingYear(from1970.date().year()))
        return from1970;
    return {};
}

ContainerInfo readMp4Info(ByteSource &source)
{
    ContainerInfo info;
    const std::optional<Mp4Box> moov = findMp4Box(mp4TopLevel(source), mp4Type("moov"));
    if (!moov)
        return info;
    const QList<Mp4Box> inMoov = mp4Children(source, *moov);
    if (const std::optional<Mp4Box> mvhd = findMp4Box(inMoov, mp4Type("mvhd"))) {
        const MediaHeader h = mediaHeader(readMp4Data(source, *mvhd, 32));
        info.created = mp4Time(h.created);
        info.durationMs = durationOf(h.duration, h.timescale);
    }
    if (info.durationMs >= 0)
        return info;
    // A movie header without a length (a file written by a camera that lost
    // power before it closed it, mended by a tool): the longest track.
    for (const Mp4Box &trak : inMoov) {
        if (trak.type != mp4Type("trak"))
            continue;
        const std::optional<Mp4Box> mdia = child(source, trak, "mdia");
        const std::optional<Mp4Box> mdhd = mdia ? child(source, *mdia, "mdhd") : std::nullopt;
        if (!mdhd)
            continue;
        const MediaHeader h = mediaHeader(readMp4Data(source, *mdhd, 32));
        info.durationMs = std::max(info.durationMs, durationOf(h.duration, h.timescale));
    }
    return info;
}

QSize readMp4PictureSize(ByteSource &source)
{
    const std::optional<Mp4Box> moov = findMp4Box(mp4TopLevel(source), mp4Type("moov"));
    if (!moov)
        return {};
    QSize largest;
    for (const Mp4Box &trak : mp4Children(source, *moov)) {
        if (trak.type != mp4Type("trak"))
            continue;
        const std::optional<Mp4Box> tkhd = child(source, trak, "tkhd");
        if (!tkhd)
            continue;
        // Version, flags, then 20 bytes of times, id and duration in
        // version 0 (32 in version 1), 52 of layer, volume, matrix and
        // reserved bytes, and
        // the width and height in 16.16 fixed point.
        const QByteArray d = readMp4Data(source, *tkhd, 100);
        const qsizetype at = !d.isEmpty() && d[0] == 1 ? 88 : 76;
        if (d.size() < at + 8)
            continue;
        const QSize size(int(readU32BE(d, at) >> 16), int(readU32BE(d, at + 4) >> 16));
        if (size.width() * qint64(size.height()) > largest.width() * qint64(largest.height()))
            largest = size;
    }
    return largest.isEmpty() ? QSize() : largest;
}

namespace {

// RIFF chunks: a four-letter id, a little-endian 32-bit size, the data,
// padded to an even length. A list's data starts with its own four letters.
struct Chunk
{
    quint32 id = 0;
    qsizetype data = 0; // offset of the data in the buffer
    qsizetype size = 0; // cut to what the buffer holds
};

quint32 fourCC(const char (&name)[5])
{
    return quint32(uchar(name[0])) | quint32(uchar(name[1])) << 8 | quint32(uchar(name[2])) << 16
        | quint32(uchar(name[3])) << 24;
}

template <typename F>
void forEachChunk(QByteArrayView d, qsizetype at, qsizetype end, F &&f)
{
    end = std::min(end, d.size());
    for (int n = 0; at + 8 <= end && n < 4096; ++n) {
        const quint32 size = readU32LE(d, at + 4);
        Chunk c{readU32LE(d, at), at + 8, qsizetype(std::min<qint64>(size, end - at - 8))};
        f(c);
        at += 8 + qint64(size) + (size & 1);
    }
}

} // namespace

ContainerInfo readAviInfo(ByteSource &source)
{
    // The header list comes first and is small; 256 KB holds it with room
    // for a large OpenDML super index.
    const QByteArray d = source.read(0, 256 * 1024);
    ContainerInfo info;
    if (d.size() < 12 || readU32LE(d, 0) != fourCC("RIFF") || readU32LE(d, 8) != fourCC("AVI "))
        return info;
    quint32 microsecondsPerFrame = 0, frames = 0, openDmlFrames = 0, scale = 0, rate = 0;
    const auto inList = [&](const Chunk &c, auto &&self) -> void {
        if (c.id == fourCC("LIST") && c.size >= 4) {
            forEachChunk(d, c.data + 4, c.data + c.size, [&](const Chunk &inner) { self(inner, self); });
        } else if (c.id == fourCC("avih") && c.size >= 20) {
            microsecondsPerFrame = readU32LE(d, c.data);
            frames = readU32LE(d, c.data + 16);
        } else if (c.id == fourCC("dmlh") && c.size >= 4) {
            openDmlFrames = readU32LE(d, c.data);
        } else if (c.id == fourCC("strh") && c.size >= 36 && readU32LE(d, c.data) == fourCC("vids") && rate == 0) {
            scale = readU32LE(d, c.data + 20);
            rate = readU32LE(d, c.data + 24);
        }
    };
    forEachChunk(d, 12, d.size(), [&](const Chunk &c) {
        if (c.id == fourCC("LIST") && c.size >= 4 && readU32LE(d, c.data) == fourCC("hdrl"))
            inList(c, inList);
    });
    // The main header counts the frames of the first RIFF part only.
    const quint64 count = std::max(frames, openDmlFrames);
    if (rate > 0 && scale > 0)
        info.durationMs = durationOf(count * scale, rate);
    else
        info.durationMs = durationOf(count * microsecondsPerFrame, 1000000);
    return info;
}

ContainerInfo readContainerInfo(ByteSource &source)
{
    const QByteArray head = source.read(0, 200);
    if (head.size() >= 12 && head.startsWith("RIFF") && head.mid(8, 4) == "AVI ")
        return readAviInfo(source);
    const auto sync = [&](int at) { return at < head.size() && head[at] == 0x47; };
    if ((sync(0) && sync(188)) || (sync(4) && sync(196)))
        return readTransportStreamInfo(source);
    return readMp4Info(source);
}
