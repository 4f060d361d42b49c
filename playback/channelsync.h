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
//
// libVLC 3 gives each picture its moment on the screen when the picture is
// decoded, ahead of the screen by its file caching and more: a change of
// rate moves the player's clock at once but shows on the screen only once
// the pictures decoded before it have been shown, and then all at once.
// Measured through the window (a follower's rate changed by 5 %, on 2 and
// on 15 cores), that dead time is 0.75 to 0.85 s. A follower steered on
// its clock must not take its difference up faster than that: steered to
// take it up over 400 ms, its picture overshot the main one by the same
// difference when the change showed, and the steering, seeing the clock in
// step, swung it back and forth.
//
// A pause has no dead time: libVLC moves the pictures it has already timed
// by the pause's length. A follower ahead by more than a frame's worth (a
// seek that landed early) is held still for its difference instead.
struct ChannelSyncOptions
{
    // Below this the follower plays at the main's own rate: the clocks'
    // reading is not finer than a few milliseconds.
    qint64 deadBandMs = 3;
    // A difference is taken up over this long by the rate: 100 ms behind
    // plays at 1.1 for a moment, less and less as it closes. Taken up over
    // the dead time, the follower's picture lands on the main one's when
    // the change shows; a little longer only lands it a little short.
    qint64 catchUpMs = 1000;
    // The rate stays within this of the main's.
    double maxNudge = 0.5;
    // A rate this near the one the follower plays at is not sent: each
    // step of it moves the picture by the step times the dead time (8 ms
    // for 0.01), and sending it costs a control of libVLC's input thread.
    double rateStep = 0.002;
    // Ahead by more than this for this long, the follower is held still
    // for its difference: a repeated picture or two, where the rate would
    // take a second to show. Not at once: on a busy machine a player's time
    // step may be read before its moment is, and the main picture's time
    // then lags for a moment.
    qint64 holdAboveMs = 20;
    qint64 holdAfterMs = 100;
    // Past this the follower seeks.
    qint64 seekMs = 600;
    // After a seek, how long the follower's time is not trusted at most:
    // until its player has told a time of its own since (see landed()).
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
        // Hold the follower still this long; steer it again once its time
        // is its own (libVLC tells it at its next step).
        qint64 holdMs = 0;
    };

    explicit ChannelSync(const ChannelSyncOptions &options = {})
        : Options(options)
    { }

    const ChannelSyncOptions &options() const { return Options; }
    // The main picture shows mainMs at its rate, the follower followerMs,
    // both at monotonic nowMs: what the follower does now.
    Step steer(qint64 mainMs, qint64 followerMs, double mainRate, qint64 nowMs);
    // A seek or a new media of the follower's own: wait before steering...
    void settle(qint64 nowMs)
    {
        SettledAtMs = nowMs + Options.settleMs;
        AheadSinceMs = -1;
    }
    // ...until both pictures' times are their players' own again: libVLC
    // reports the time asked of a seek until the picture has landed.
    void landed(qint64 nowMs) { SettledAtMs = qMin(SettledAtMs, nowMs); }
    bool settling(qint64 nowMs) const { return nowMs < SettledAtMs; }

private:
    ChannelSyncOptions Options;
    qint64 SettledAtMs = 0;
    qint64 AheadSinceMs = -1; // ahead by more than holdAboveMs since
};
