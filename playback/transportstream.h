// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// How far libVLC's time of an MPEG transport stream (.TS, .MTS, .M2TS) runs
// ahead of its pictures. libVLC 3 tells a transport stream's time from the
// clock references (PCR) its demuxer has read, and a muxer sends every
// picture some time before it is due: its time stamp (PTS) minus the clock
// reference beside it, 0.7 s from ffmpeg by default. That lead is constant
// through a file, so it is measured once at its start, as the first
// picture's PTS minus the first PCR of its programme: what libVLC calls 0 is
// that PCR, and the picture it shows first carries that PTS. Measured
// through the window with ffmpeg's mux delays of 0, 0.1, 0.7 and 1.5 s, the
// lag of the displays was this figure to within 6 ms.
//
// The scan is fed the file's first bytes in any pieces; it reads the
// programme table, then the programme's PCR and its first pictures' PTS.
class TransportStreamScan
{
public:
    // What is read of a file at most: at 20 Mbit/s, the first 0.4 s.
    static constexpr qint64 MaxHeadBytes = 1 << 20;
    // Pictures whose PTS are compared: the first shown is the earliest of
    // the first few in decoding order, since B-frames come after the frame
    // they are shown after.
    static constexpr int PicturesCompared = 8;
    // Larger leads are not a muxer's delay but a broken or odd file.
    static constexpr qint64 MaxLeadMs = 10000;

    void feed(QByteArrayView bytes);
    // Nothing more to learn: the lead is known, or these bytes are not a
    // transport stream.
    bool done() const { return NotTransportStream || HaveLead(); }
    // The lead in milliseconds; none when the bytes fed are not a transport
    // stream, or do not hold a programme table, a PCR and a picture.
    std::optional<qint64> leadMs() const;

private:
    bool HaveLead() const;
    void packet(const uchar *p);
    void section(int pid, const uchar *payload, int size);

    QByteArray Pending;
    int PacketSize = 0; // 188, or 192 with a 4-byte time code before each packet
    bool NotTransportStream = false;
    int PmtPid = -1;
    int PcrPid = -1;
    int VideoPid = -1;
    QHash<int, qint64> FirstPcr; // by PID, in 90 kHz ticks
    QHash<int, QList<qint64>> FirstPts; // by PID, the first pictures' PTS
};

// The lead of the file at path, reading at most MaxHeadBytes of it; none
// when it is not a transport stream or cannot be read.
std::optional<qint64> transportStreamLeadMs(const QString &path);
