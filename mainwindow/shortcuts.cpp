// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
//
// Window-wide keys. They are shortcuts of the window rather than keys of a
// focused widget: the buttons take no focus, and a player is driven from the
// keyboard wherever the mouse last clicked.

#include "mainwindow/drovana.h"

#include "playback/channelplayers.h"

#include "playback/playbacksession.h"

#include "playback/uvlcwrapper.h"

#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

namespace {
constexpr qint64 KeySeekMs = 5000;
} // namespace

void Drovana::SetUpShortcuts()
{
    const auto add = [this](const QKeySequence &keys, auto &&action) {
        auto *shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        // Held down, the arrows seek on and the brackets shift on; the play
        // key should not flicker.
        shortcut->setAutoRepeat(keys == QKeySequence(Qt::Key_Left) || keys == QKeySequence(Qt::Key_Right)
                                || keys == QKeySequence(Qt::Key_BracketLeft)
                                || keys == QKeySequence(Qt::Key_BracketRight));
        connect(shortcut, &QShortcut::activated, this, action);
    };
    // Through the button, so that its picture and the engine change together
    // exactly as for a click.
    add(QKeySequence(Qt::Key_Space), [this] { VideoPlay->click(); });
    add(QKeySequence(Qt::Key_Left), [this] { SeekBy(-KeySeekMs); });
    add(QKeySequence(Qt::Key_Right), [this] { SeekBy(KeySeekMs); });
    add(QKeySequence(Qt::Key_Escape), [this] {
        CancelImport();
        LeaveFullScreenVideo();
    });
    add(QKeySequence(Qt::Key_F), [this] { fullscreen(); });
    add(QKeySequence(Qt::Key_PageUp), [this] { PlayPrevious(); });
    add(QKeySequence(Qt::Key_PageDown), [this] { PlayNext(); });
    add(QKeySequence::Open, [this] { OpenFiles(); });
    // The moments a driver looks for: hard braking, hard acceleration, impacts.
    add(QKeySequence(Qt::Key_N), [this] { JumpToEvent(1); });
    add(QKeySequence(Qt::SHIFT | Qt::Key_N), [this] { JumpToEvent(-1); });
    // The start and end of a clip to export.
    add(QKeySequence(Qt::Key_I), [this] { MarkClip(true); });
    add(QKeySequence(Qt::Key_O), [this] { MarkClip(false); });
    add(QKeySequence(Qt::CTRL | Qt::Key_E), [this] { ExportClip(); });
    // The GPS a second earlier or later against the video.
    add(QKeySequence(Qt::Key_BracketLeft), [this] { ShiftGps(-1); });
    add(QKeySequence(Qt::Key_BracketRight), [this] { ShiftGps(1); });
    // The other cameras: the next one large; the rear one mirrored or not.
    add(QKeySequence(Qt::Key_C), [this] { Channels->nextLarge(); });
    add(QKeySequence(Qt::Key_M), [this] { ToggleMirrorRear(); });
}

void Drovana::JumpToEvent(int direction)
{
    const libvlc_state_t state = Clock->GetState();
    if (EventSeconds.isEmpty() || (state != libvlc_Playing && state != libvlc_Paused))
        return;
    // Within a second after an event still counts as being at it: N goes on
    // to the next, Shift+N to the one before, not back to the same. In a
    // trip the events are the whole trip's, and a jump may cross a cut.
    const qint64 now = Session->tripMs(Clock->GetShownTime());
    qint64 target = -1;
    if (direction > 0) {
        for (int s : std::as_const(EventSeconds))
            if (Session->tripMsOfGpsSecond(s) > now) {
                target = Session->tripMsOfGpsSecond(s);
                break;
            }
    } else {
        for (auto it = EventSeconds.crbegin(); it != EventSeconds.crend(); ++it)
            if (Session->tripMsOfGpsSecond(*it) + 1000 < now) {
                target = Session->tripMsOfGpsSecond(*it);
                break;
            }
    }
    if (target < 0)
        return;
    if (Session->inTrip())
        Session->SeekTrip(target, state == libvlc_Paused);
    else
        VlcPlayer->SetTime(target);
    RefreshPausedDisplays(true);
}
