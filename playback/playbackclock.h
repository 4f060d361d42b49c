// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include "platform/vlcapi.h"

#include <QtGlobal>

// What the playback loop reads of the engine on every tick. The engine is
// the one implementation the program has; tests and benchmarks put a clock
// of their own in its place to drive the loop without real timing.
class PlaybackClock
{
public:
    virtual ~PlaybackClock() = default;

    // libVLC's state of the current media; libvlc_Error when there is none.
    virtual libvlc_state_t GetState() const = 0;
    // Milliseconds, as libVLC reports them; -1 when nothing plays.
    virtual qint64 GetTime() const = 0;
    virtual qint64 GetLength() const = 0;
    // The time of the frame on the screen, which the displays show: the
    // engine carries libVLC's stepped time on between its steps. A clock
    // without steps shows its time as it is.
    virtual qint64 GetShownTime() const { return GetTime(); }
    // The catalogue index of the current recording; -1 for none.
    virtual int GetIndex() const = 0;
    // True when the current media could not be opened or played; its state
    // then reads libvlc_Error, as if nothing were loaded.
    virtual bool GetFailed() const = 0;
};
