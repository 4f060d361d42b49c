// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include "gps/sources/bytesource.h"

#include <QByteArray>
#include <QList>

#include <optional>

// One box (atom) of an MP4 or QuickTime file: a 32-bit size, a four-letter
// type, the 64-bit size after it when the 32-bit one is 1, then its data.
struct Mp4Box
{
    quint32 type = 0;
    qint64 offset = 0; // of the header
    qint64 size = 0; // header and data, cut to what its parent holds
    int headerSize = 8;
    // The box claimed more bytes than its parent (or the file) has: a file
    // cut short, or damage. What is there is still read.
    bool truncated = false;

    qint64 dataOffset() const { return offset + headerSize; }
    qint64 dataSize() const { return size - headerSize; }
    qint64 end() const { return offset + size; }
};

constexpr quint32 mp4Type(const char (&name)[5])
{
    return quint32(uchar(name[0])) << 24 | quint32(uchar(name[1])) << 16 | quint32(uchar(name[2])) << 8
        | quint32(uchar(name[3]));
}

// More children than any real file has in one box; a damaged file full of
// tiny boxes stops here instead of costing a read for every 8 bytes.
inline constexpr int maxMp4Children = 4096;

// The boxes directly inside the byte range [begin, end), in file order. The
// walk always moves forward by at least a header, so it ends on any input.
// Size 0 means "to the end of the range"; a size below the header ends the
// walk (nothing after it can be trusted).
QList<Mp4Box> mp4Children(ByteSource &source, qint64 begin, qint64 end);
inline QList<Mp4Box> mp4Children(ByteSource &source, const Mp4Box &parent, qint64 skip = 0)
{
    return mp4Children(source, parent.dataOffset() + skip, parent.end());
}
inline QList<Mp4Box> mp4TopLevel(ByteSource &source)
{
    return mp4Children(source, 0, source.size());
}

std::optional<Mp4Box> findMp4Box(const QList<Mp4Box> &boxes, quint32 type);

// The data of a box, at most maxBytes of it (fewer if the file is short).
QByteArray readMp4Data(ByteSource &source, const Mp4Box &box, qint64 maxBytes);

// Big- and little-endian numbers at an offset of a byte view; 0 past its end.
quint16 readU16BE(QByteArrayView data, qsizetype at);
quint32 readU32BE(QByteArrayView data, qsizetype at);
quint64 readU64BE(QByteArrayView data, qsizetype at);
quint32 readU32LE(QByteArrayView data, qsizetype at);
