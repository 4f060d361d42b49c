// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "playback/transportstream.h"

#include <QFile>

#include <algorithm>

namespace {
constexpr int Sync = 0x47;
constexpr int TsPacket = 188;
constexpr qint64 Wrap = qint64(1) << 33; // PTS and PCR count 33 bits of 90 kHz
constexpr int ReadChunk = 64 * 1024;

bool isVideoStreamType(int type)
{
    switch (type) {
    case 0x01: // MPEG-1 video
    case 0x02: // MPEG-2 video
    case 0x10: // MPEG-4 Visual
    case 0x1B: // H.264
    case 0x24: // H.265
    case 0x42: // AVS
    case 0xD1: // Dirac
    case 0xEA: // VC-1
        return true;
    default: return false;
    }
}

// The difference a - b of two 33-bit time stamps, the short way round.
qint64 wrappedDifference(qint64 a, qint64 b)
{
    qint64 d = (a - b) % Wrap;
    if (d < 0)
        d += Wrap;
    return d >= Wrap / 2 ? d - Wrap : d;
}

int sizeFromSyncBytes(const QByteArray &head)
{
    auto syncsAt = [&](int first, int size) {
        for (int k = 0; k < 3; ++k)
            if (uchar(head.at(first + k * size)) != Sync)
                return false;
        return true;
    };
    if (syncsAt(0, TsPacket))
        return TsPacket;
    if (syncsAt(4, TsPacket + 4))
        return TsPacket + 4;
    return 0;
}
} // namespace

void TransportStreamScan::feed(QByteArrayView bytes)
{
    if (done())
        return;
    Pending.append(bytes.data(), bytes.size());
    if (PacketSize == 0) {
        // Three packets tell the size: one sync byte alone could be chance.
        if (Pending.size() < 3 * (TsPacket + 4) + 4)
            return;
        PacketSize = sizeFromSyncBytes(Pending);
        if (PacketSize == 0) {
            NotTransportStream = true;
            Pending.clear();
            return;
        }
    }
    const int skip = PacketSize - TsPacket;
    qsizetype at = 0;
    for (; at + PacketSize <= Pending.size() && !done(); at += PacketSize)
        packet(reinterpret_cast<const uchar *>(Pending.constData() + at + skip));
    Pending.remove(0, done() ? Pending.size() : at);
}

void TransportStreamScan::packet(const uchar *p)
{
    // A packet out of step is skipped, not searched for: libVLC finds its
    // way back, and the lead is read from the next good one.
    if (p[0] != Sync)
        return;
    const bool unitStart = p[1] & 0x40;
    const int pid = ((p[1] & 0x1f) << 8) | p[2];
    const int control = (p[3] >> 4) & 3;
    int payload = 4;
    if (control & 2) {
        const int length = p[4];
        if (length >= 7 && (p[5] & 0x10) && !FirstPcr.contains(pid))
            FirstPcr.insert(pid,
                            (qint64(p[6]) << 25) | (qint64(p[7]) << 17) | (qint64(p[8]) << 9) | (qint64(p[9]) << 1)
                                | (p[10] >> 7));
        payload = 5 + length;
    }
    if (!(control & 1) || !unitStart || payload >= TsPacket)
        return;
    const uchar *b = p + payload;
    const int size = TsPacket - payload;
    if (pid == 0 || pid == PmtPid) {
        section(pid, b, size);
        return;
    }
    // A PES packet with a PTS: 00 00 01, stream id, length, two flag bytes,
    // header length, then the PTS in five bytes with marker bits.
    if (size < 14 || b[0] != 0 || b[1] != 0 || b[2] != 1 || !(b[7] & 0x80))
        return;
    QList<qint64> &pts = FirstPts[pid];
    if (pts.size() >= PicturesCompared)
        return;
    pts.append((qint64((b[9] >> 1) & 7) << 30) | (qint64(b[10]) << 22) | (qint64(b[11] >> 1) << 15)
               | (qint64(b[12]) << 7) | (b[13] >> 1));
}

void TransportStreamScan::section(int pid, const uchar *b, int size)
{
    // Only tables that fit in their first packet are read: a programme
    // table of one programme always does.
    const int pointer = b[0];
    if (1 + pointer + 12 > size)
        return;
    const uchar *s = b + 1 + pointer;
    const int length = ((s[1] & 0x0f) << 8) | s[2];
    const int end = 3 + length - 4; // the CRC closes the section
    if (1 + pointer + 3 + length > size || end < 8)
        return;
    if (pid == 0 && s[0] == 0x00) {
        for (int i = 8; i + 4 <= end; i += 4) {
            const int programme = (s[i] << 8) | s[i + 1];
            if (programme != 0) {
                PmtPid = ((s[i + 2] & 0x1f) << 8) | s[i + 3];
                return;
            }
        }
    } else if (pid == PmtPid && s[0] == 0x02 && end >= 12) {
        PcrPid = ((s[8] & 0x1f) << 8) | s[9];
        int i = 12 + (((s[10] & 0x0f) << 8) | s[11]);
        for (; i + 5 <= end; i += 5 + (((s[i + 3] & 0x0f) << 8) | s[i + 4])) {
            if (isVideoStreamType(s[i])) {
                VideoPid = ((s[i + 1] & 0x1f) << 8) | s[i + 2];
                return;
            }
        }
    }
}

bool TransportStreamScan::HaveLead() const
{
    return VideoPid >= 0 && FirstPcr.contains(PcrPid) && FirstPts.value(VideoPid).size() >= PicturesCompared;
}

std::optional<qint64> TransportStreamScan::leadMs() const
{
    if (NotTransportStream || VideoPid < 0 || !FirstPcr.contains(PcrPid))
        return std::nullopt;
    const QList<qint64> pts = FirstPts.value(VideoPid);
    if (pts.isEmpty())
        return std::nullopt;
    qint64 earliest = 0;
    for (qint64 t : pts)
        earliest = std::min(earliest, wrappedDifference(t, pts.front()));
    const qint64 lead = wrappedDifference(pts.front() + earliest, FirstPcr.value(PcrPid));
    // A PCR after its picture is a broken mux, which libVLC mends its own way.
    if (lead < 0 || lead > MaxLeadMs * 90)
        return std::nullopt;
    return lead / 90;
}

std::optional<qint64> transportStreamLeadMs(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    TransportStreamScan scan;
    qint64 read = 0;
    while (!scan.done() && read < TransportStreamScan::MaxHeadBytes) {
        const QByteArray chunk = file.read(ReadChunk);
        if (chunk.isEmpty())
            break;
        read += chunk.size();
        scan.feed(chunk);
    }
    return scan.leadMs();
}
