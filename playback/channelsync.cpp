// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "playback/channelsync.h"

ChannelSync::Step ChannelSync::steer(qint64 mainMs, qint64 followerMs, double mainRate, qint64 nowMs)
{
    Step step;
    step.rate = mainRate;
    if (settling(nowMs) || mainMs < 0 || followerMs < 0) {
        AheadSinceMs = -1;
        return step;
    }
    const qint64 ahead = followerMs - mainMs;
    if (qAbs(ahead) > Options.seekMs) {
        step.seek = true;
        step.seekToMs = mainMs;
        settle(nowMs);
        return step;
    }
    if (ahead <= Options.holdAboveMs) {
        AheadSinceMs = -1;
    } else if (AheadSinceMs < 0) {
        AheadSinceMs = nowMs;
    } else if (nowMs - AheadSinceMs >= Options.holdAfterMs) {
        AheadSinceMs = -1;
        step.holdMs = ahead;
        return step;
    }
    if (qAbs(ahead) <= Options.deadBandMs)
        return step;
    const double nudge = qBound(-Options.maxNudge, -double(ahead) / double(Options.catchUpMs), Options.maxNudge);
    step.rate = mainRate * (1.0 + nudge);
    return step;
}
