// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include "gps/gpsrecord.h"
#include "tests/support/gpsrecordprinter.h"

#include <QString>

#include <cmath>
#include <cstdio>
#include <cstdlib>

// A broken property is a finding: print what differs and abort, so that
// libFuzzer keeps the input as a crash.
[[noreturn]] inline void fuzzFail(const char *what, const QString &detail)
{
    std::fprintf(stderr, "property broken: %s\n%s\n", what, detail.toUtf8().constData());
    std::abort();
}

#define FUZZ_CHECK(cond, detail)                                                                                       \
    do {                                                                                                               \
        if (!(cond))                                                                                                   \
            fuzzFail(#cond, (detail));                                                                                 \
    } while (false)

// Bit-for-bit, as far as a reader of the value can tell: NaN equals NaN, and
// 0 and -0 differ (the record's operator== calls them equal).
inline bool sameNumber(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

inline bool sameRecord(const GpsRecord &a, const GpsRecord &b)
{
    return a.DataAvailable == b.DataAvailable && a.Date == b.Date && a.Time == b.Time && a.Longitude == b.Longitude
        && a.EastOrWest == b.EastOrWest && a.Latitude == b.Latitude && a.SouthOrNorth == b.SouthOrNorth
        && sameNumber(a.Velocity, b.Velocity) && sameNumber(a.X, b.X) && sameNumber(a.Y, b.Y) && sameNumber(a.Z, b.Z);
}

inline QString describe(const GpsRecord &r)
{
    return recordText(r);
}

inline QString twoRecords(const GpsRecord &got, const GpsRecord &expected)
{
    return QStringLiteral("got      %1\nexpected %2").arg(describe(got), describe(expected));
}
