// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "playback/frameclock.h"

#include <QtMath>

#include <chrono>

qint64 monotonicMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

qint64 FrameClock::carried(qint64 nowMs) const
{
    const qint64 since = qBound<qint64>(0, nowMs - StepAtMs, MaxCarryMs);
    return StepVlcMs + qint64(qFloor(double(since) * Rate));
}

void FrameClock::observe(qint64 vlcMs, qint64 nowMs)
{
    if (vlcMs < 0)
        return;
    // A queued event of an older step, read after a poll saw a newer one.
    if (HasStep && vlcMs < LastVlcMs && nowMs < StepAtMs)
        return;
    if (HasStep && vlcMs == LastVlcMs) {
        // The event of a step that a poll saw first: the event's moment is
        // the step's own. After a change of rate the anchor is the time
        // carried to that moment, and libVLC's step is older news.
        if (StepVlcMs == LastVlcMs)
            StepAtMs = qMin(StepAtMs, nowMs);
        return;
    }
    if (HasStep && qAbs(vlcMs - carried(nowMs)) > JumpMs)
        LastShownMs = -1;
    HasStep = true;
    StepVlcMs = vlcMs;
    LastVlcMs = vlcMs;
    StepAtMs = nowMs;
}

qint64 FrameClock::pictureTime(qint64 vlcMs, qint64 nowMs, bool playing)
{
    if (!playing || vlcMs < 0) {
        reset();
        return vlcMs < 0 ? vlcMs : qMax<qint64>(0, vlcMs - LeadMs);
    }
    observe(vlcMs, nowMs);
    return qMax<qint64>(0, carried(nowMs) - LeadMs - ScreenLatencyMs);
}

qint64 FrameClock::shownTime(qint64 vlcMs, qint64 nowMs, bool playing)
{
    qint64 shown = pictureTime(vlcMs, nowMs, playing);
    if (!playing || vlcMs < 0)
        return shown;
    if (LastShownMs >= 0 && shown < LastShownMs && LastShownMs - shown < JumpMs)
        shown = LastShownMs;
    LastShownMs = shown;
    return shown;
}

void FrameClock::reset()
{
    HasStep = false;
    LastShownMs = -1;
}

void FrameClock::setRate(double rate)
{
    if (rate > 0)
        Rate = rate;
    reset();
}

void FrameClock::changeRate(double rate, qint64 nowMs)
{
    if (rate <= 0)
        return;
    if (HasStep) {
        StepVlcMs = carried(nowMs);
        StepAtMs = nowMs;
    }
    Rate = rate;
}
