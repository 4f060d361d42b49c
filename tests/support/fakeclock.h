// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include "playback/playbackclock.h"

// A playback clock whose state, time and length the test sets, so that every
// tick of the window's loop sees exactly what the test means it to. The
// index follows the playlist of the engine the window drives.
class FakeClock : public PlaybackClock
{
public:
    libvlc_state_t GetState() const override { return state; }
    qint64 GetTime() const override { return time; }
    // No steps to carry on between: the displays show the time the test set.
    qint64 GetShownTime() const override { return time; }
    qint64 GetLength() const override { return length; }
    int GetIndex() const override { return indexSource ? indexSource->GetIndex() : -1; }
    bool GetFailed() const override { return failed; }

    libvlc_state_t state = libvlc_Error;
    qint64 time = -1;
    qint64 length = -1;
    bool failed = false;
    const PlaybackClock *indexSource = nullptr;
};
