// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include "gps/gpsrecord.h"

#include <QByteArray>
#include <QString>

// Every field of a record on one line, numbers with all 17 digits, so that
// two records that differ in the last bit of a speed print differently.
inline QString recordText(const GpsRecord &r)
{
    return QStringLiteral("fix=%1 date='%2' time='%3' lat='%4' ns='%5' lon='%6' ew='%7' v=%8 x=%9 y=%10 z=%11")
        .arg(r.DataAvailable)
        .arg(r.Date, r.Time, r.Latitude, r.SouthOrNorth, r.Longitude, r.EastOrWest)
        .arg(r.Velocity, 0, 'g', 17)
        .arg(r.X, 0, 'g', 17)
        .arg(r.Y, 0, 'g', 17)
        .arg(r.Z, 0, 'g', 17);
}

// What QCOMPARE prints for a record. QTest calls toString() unqualified, so
// this overload in the record's own (global) namespace is found by
// argument-dependent lookup and preferred to QTest's template, which is the
// way Qt documents over specialising QTest::toString. QTest frees the text
// with delete[], as qstrdup allocates it.
inline char *toString(const GpsRecord &r)
{
    return qstrdup(recordText(r).toUtf8().constData());
}
