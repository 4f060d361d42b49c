// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include <QtGlobal>

// How another camera's player is held to the main picture: each has a
// clock of its own (libVLC has no shared clock between players), so a
// follower is steered. A small difference is taken up by playing a little
// faster or slower, which shows as nothing; a large one (a seek, a resume
// of a player that started late) is a seek, after which the follower is
// left alone until its picture has had time to land.
struct ChannelSyncOptions
{
    // Below this the follower plays at the main's own rate: the clocks'
    // reading is not finer than a few milliseconds.
    qint64 deadBandMs = 8;
    // A difference is taken up over this long by the rate: 100 ms behind
    // plays at 1.25 for a moment, less and less as it closes. libVLC takes
    // a frame or two to change pace and each change moves its picture a
    // little against its own clock, so a shorter time, or a larger nudge,
    // overshoots and keeps the follower swinging about the main picture.
    qint64 catchUpMs = 400;
    // The rate stays within this of the main's: the small picture moving a
    // little faster for a fraction of a second is not seen.
    double maxNudge = 0.3;
    // Past this the follower seeks.
    qint64 seekMs = 600;
    // After a seek, how long the follower's time is not trusted.
    qint64 settleMs = 900;
};

class ChannelSync
{
public:
    struct Step
    {
        bool seek = false;
        qint64 seekToMs = 0;
        double rate = 1.0; // the follower's rate from now on
    };

    explicit ChannelSync(const ChannelSyncOptions &options = {})
        : Options(options)
    { }

    // The main picture shows mainMs at its rate, the follower followerMs,
    // both at monotonic nowMs: what the follower does now.
    Step steer(qint64 mainMs, qint64 followerMs, double mainRate, qint64 nowMs);
    // A seek or a new media of the follower's own: wait before steering.
    void settle(qint64 nowMs) { SettledAtMs = nowMs + Options.settleMs; }
    bool settling(qint64 nowMs) const { return nowMs < SettledAtMs; }

private:
    ChannelSyncOptions Options;
    qint64 SettledAtMs = 0;
};
