// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include <QByteArray>
#include <QString>

// A made-up drive in the recorder's log format, for tests of the window.
namespace testlogs {

// Second i of a drive along 22.5 N + 0.05 i, 113 E + 0.1 i, X = i + 1,
// Y = -(i + 1), Z = (i + 1) / 10, at 12:00:i UTC on 15 May 2025, speed
// 10 + i knots; without a fix when `fix` is false.
inline QByteArray logLine(int i, bool fix)
{
    return QStringLiteral("%1,150525,1200%2,22%3.0000,N,11%4.0000,E,%5,%6,%7,%8;\r\n")
        .arg(fix ? "A" : "V")
        .arg(i % 60, 2, 10, QLatin1Char('0'))
        .arg(30 + 3 * i)
        .arg(300 + 6 * i)
        .arg(10 + i)
        .arg(i + 1)
        .arg(-(i + 1))
        .arg((i + 1) / 10.0)
        .toLatin1();
}

// One line a character: "A" a second with a fix, anything else one without.
inline QByteArray logOf(const QString &fixes)
{
    QByteArray log;
    for (int i = 0; i < fixes.size(); ++i)
        log += logLine(i, fixes.at(i) == QLatin1Char('A'));
    return log;
}

} // namespace testlogs
