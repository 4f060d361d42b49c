// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include "gps/sources/gpssample.h"

#include <QByteArrayView>
#include <QList>

// How the NMEA reader places a sentence on the video's time line.
struct NmeaOptions
{
    enum class Timing {
        // Seconds since the UTC date and time of the first sentence that has
        // one: plain sidecar files (Mio MiVue and others) carry nothing else.
        // A "[ms]" prefix, where present, is accepted and ignored.
        SentenceTime,
        // Every line starts with "[unix-ms]" (BlackVue's .gps file and its
        // embedded "gps " box): second = (ms - startMs) / 1000. A sentence
        // without a prefix takes the last prefix seen before it; one before
        // any prefix is dropped.
        PrefixMilliseconds,
    };
    Timing timing = Timing::SentenceTime;
    // PrefixMilliseconds only: the unix time in ms of the video's first
    // second. Negative: the first prefix of the text.
    qint64 startMs = -1;
};

// Reads RMC and GGA sentences of any talker (GP, GN, GL, ...) from NMEA 0183
// text. Tolerant on purpose, as recorders write it: a checksum may be missing
// or wrong, lines may end in CRLF, LF or CR, other sentences and garbage lines
// are skipped. An RMC and a GGA of the same time become one sample (RMC gives
// date and speed, either gives the position); "V" sentences stay samples
// without a fix, with their time. Times that run past midnight or the end of
// a year keep counting on. Samples come in the order of the text; never
// crashes or hangs on damaged input.
QList<GpsSample> readNmea(QByteArrayView text, const NmeaOptions &options = {});
