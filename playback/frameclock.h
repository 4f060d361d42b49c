// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include <QtGlobal>

// The time of the picture on the screen, from libVLC's time. libVLC 3 moves
// its time in steps, every 250 to 500 ms, each right when it is made: read
// between steps it trails the picture by up to half a second. This clock
// carries the time on from the moment of the last step at the playback rate,
// for at most MaxCarryMs, and never lets the time it answers step back a
// little (a step that lands behind the carried time is libVLC's jitter, not
// a seek). Pure arithmetic on the times it is given: the engine feeds it
// libVLC's time and a monotonic clock, tests a table of both.
// The monotonic clock the players' steps are stamped with, in milliseconds.
qint64 monotonicMs();

class FrameClock
{
public:
    // How far libVLC's time runs ahead of the frame on the screen is the
    // media's own: the engine reads it when a media starts (a transport
    // stream's lead, see transportstream.h) and sets it here; for MOV and
    // MP4 libVLC's time is the picture's, and the lead is 0.
    void setPictureLead(qint64 ms) { LeadMs = qMax<qint64>(0, ms); }
    qint64 pictureLead() const { return LeadMs; }
    // A frame reaches the screen a moment after libVLC's clock passes its
    // time: measured through the real window under Xvfb on 10, 25 and
    // 30 fps clips in MOV, MP4 and MPEG-TS, the picture changed 4 to 8 ms
    // (mean of each clip's 60 changes) after the time carried on crossed
    // its second. A real screen only adds to that (the next refresh), so
    // the displays change this much later. A still picture has no such
    // delay: paused, nothing is taken off.
    static constexpr qint64 ScreenLatencyMs = 5;
    // libVLC's longest step seen is about 500 ms; past a second without a
    // step (buffering, a stalled decoder) the picture is not moving either.
    static constexpr qint64 MaxCarryMs = 1000;
    // A step this far from the carried time is a jump: a seek, a new media.
    static constexpr qint64 JumpMs = 1500;

    // libVLC's time was vlcMs at monotonic nowMs: from its time-changed
    // event (the moment of the step) or from a poll (at or after it).
    void observe(qint64 vlcMs, qint64 nowMs);
    // The picture's time at nowMs while playing, given libVLC's time read
    // then: carried on, less the lead and the screen's latency. Not playing
    // (paused, stopped, opening), libVLC's time less the lead, without
    // carrying it on.
    qint64 shownTime(qint64 vlcMs, qint64 nowMs, bool playing);
    // The same time without the hold that keeps the displays from stepping
    // back: after a seek libVLC answers the time asked at once, the clock
    // carries it on from then, and its first step of its own lands behind
    // by the moments the picture took to come; the shown time then stands
    // still until it is passed again, tens of milliseconds ahead of the
    // picture meanwhile. What is steered to the picture reads this.
    qint64 pictureTime(qint64 vlcMs, qint64 nowMs, bool playing);
    // Forget the steps: after a seek, a pause, a rate change, a new media.
    void reset();
    void setRate(double rate);
    // A new rate from nowMs on that keeps the time carried so far: a
    // follower steered a little faster or slower has not jumped.
    void changeRate(double rate, qint64 nowMs);

    // Milliseconds from a shown time until its next whole second.
    static qint64 msToNextSecond(qint64 shownMs) { return shownMs < 0 ? 1000 : 1000 - shownMs % 1000; }

private:
    qint64 carried(qint64 nowMs) const;

    bool HasStep = false;
    qint64 StepVlcMs = 0; // the time carried from, at StepAtMs
    qint64 LastVlcMs = 0; // libVLC's last step (StepVlcMs but after a change of rate)
    qint64 StepAtMs = 0;
    qint64 LastShownMs = -1;
    double Rate = 1.0;
    qint64 LeadMs = 0;
};
