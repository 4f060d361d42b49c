// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include "gps/gpsrecord.h"

#include <QList>
#include <QString>
#include <QStringList>

// The calls into the map page, built from records rather than strings. The
// page's contract fixes each call's text, latitude first, "-" for south and
// west, the log's own decimal-degree texts:
//   setstart(22.54321,113.94567)  clearPath()  appendPathNode(...)
//   showPath()  setposition(...)  SetLocation(22.40,113.40)
// A series of calls goes to the page in as few evaluations as is safe: each
// evaluation costs the page far more than a call in it (thousands of single
// ones, the path of an hour, take seconds; joined, milliseconds). A call
// whose arguments are plain numbers is joined with its neighbours, each
// guarded so that one failing call stops no other; any other call (an empty
// coordinate is a syntax error) keeps an evaluation of its own and fails
// alone. The order of all calls stays as built.
class MapCalls
{
public:
    MapCalls &setStart(const GpsRecord &r) { return addCoordinateCall(QStringLiteral("setstart"), r); }
    MapCalls &clearPath() { return addCall(QStringLiteral("clearPath()"), true); }
    MapCalls &appendPathNode(const GpsRecord &r) { return addCoordinateCall(QStringLiteral("appendPathNode"), r); }
    MapCalls &showPath() { return addCall(QStringLiteral("showPath()"), true); }
    MapCalls &setPosition(const GpsRecord &r) { return addCoordinateCall(QStringLiteral("setposition"), r); }
    // The fixed place every play/pause click sends.
    MapCalls &setLocation() { return addCall(QStringLiteral("SetLocation(22.40,113.40)"), true); }
    // A call of the page's with two coordinate texts as they stand.
    MapCalls &addCoordinateCall(const QString &function, const QString &latitude, const QString &longitude);

    bool isEmpty() const { return Calls.isEmpty(); }
    // Each call's text, in order.
    QStringList texts() const;
    // The evaluations that carry them.
    QStringList scripts() const;

    // A decimal number as the log reader writes one: digits with an optional
    // point and exponent, and an optional leading "-".
    static bool isPlainNumber(QStringView text);

private:
    MapCalls &addCoordinateCall(const QString &function, const GpsRecord &r);
    MapCalls &addCall(const QString &text, bool plain);

    struct Call
    {
        QString text;
        bool plain;
    };
    QList<Call> Calls;
};
