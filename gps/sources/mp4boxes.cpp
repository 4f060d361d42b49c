// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "gps/sources/mp4boxes.h"

QList<Mp4Box> mp4Children(ByteSource &source, qint64 begin, qint64 end)
{
    QList<Mp4Box> boxes;
    end = qMin(end, source.size());
    qint64 at = qMax<qint64>(begin, 0);
    while (at + 8 <= end && boxes.size() < maxMp4Children) {
        const QByteArray header = source.read(at, 16);
        if (header.size() < 8)
            break;
        Mp4Box box;
        box.offset = at;
        box.type = readU32BE(header, 4);
        const quint64 size32 = readU32BE(header, 0);
        quint64 claimed = size32;
        if (size32 == 1) {
            if (header.size() < 16)
                break;
            box.headerSize = 16;
            claimed = readU64BE(header, 8);
        } else if (size32 == 0) {
            claimed = quint64(end - at);
        }
        if (claimed < quint64(box.headerSize) || at + box.headerSize > end)
            break;
        const quint64 room = quint64(end - at);
        box.truncated = claimed > room;
        box.size = qint64(qMin(claimed, room));
        boxes.append(box);
        at += box.size;
    }
    return boxes;
}

std::optional<Mp4Box> findMp4Box(const QList<Mp4Box> &boxes, quint32 type)
{
    for (const Mp4Box &box : boxes) {
        if (box.type == type)
            return box;
    }
    return std::nullopt;
}

QByteArray readMp4Data(ByteSource &source, const Mp4Box &box, qint64 maxBytes)
{
    return source.read(box.dataOffset(), qMin(box.dataSize(), maxBytes));
}

quint16 readU16BE(QByteArrayView data, qsizetype at)
{
    if (at < 0 || at + 2 > data.size())
        return 0;
    return quint16(uchar(data[at]) << 8 | uchar(data[at + 1]));
}

quint32 readU32BE(QByteArrayView data, qsizetype at)
{
    if (at < 0 || at + 4 > data.size())
        return 0;
    return quint32(uchar(data[at])) << 24 | quint32(uchar(data[at + 1])) << 16 | quint32(uchar(data[at + 2])) << 8
        | quint32(uchar(data[at + 3]));
}

quint64 readU64BE(QByteArrayView data, qsizetype at)
{
    if (at < 0 || at + 8 > data.size())
        return 0;
    return quint64(readU32BE(data, at)) << 32 | readU32BE(data, at + 4);
}

quint32 readU32LE(QByteArrayView data, qsizetype at)
{
    if (at < 0 || at + 4 > data.size())
        return 0;
    return quint32(uchar(data[at + 3])) << 24 | quint32(uchar(data[at + 2])) << 16 | quint32(uchar(data[at + 1])) << 8
        | quint32(uchar(data[at]));
}
