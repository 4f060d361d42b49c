// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "mainwindow/mapbridge.h"

#include "playback/playbackclock.h"

#include <cmath>

MapBridge::MapBridge(const PlaybackClock *clock, QObject *parent)
    : QObject(parent),
      Clock(clock)
{ }

void MapBridge::seekToSecond(const QJsonValue &value)
{
    // NaN and Infinity travel as null, and Qt hands a double slot 0 for
    // anything it cannot convert: the slot takes the value as sent, and
    // only a number will do.
    if (!value.isDouble())
        return;
    const double second = value.toDouble();
    const qint64 length = Clock->GetLength();
    if (!std::isfinite(second) || second < 0 || length <= 0 || second * 1000 > double(length))
        return;
    // The last node may stand for the second the media ends in: a seek to
    // its very end would end the recording, so stop just short of it.
    emit SeekRequested(qMin(qint64(std::llround(second * 1000)), length - 1));
}
