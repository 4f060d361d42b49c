// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include <atomic>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtGui/qwindowdefs.h>

#include "playback/frameclock.h"
#include "playback/playbackclock.h"
#include "playback/playlist.h"
#include "playback/vlchandles.h"

// The playback engine: the only user of libVLC. Owns one instance and one
// media player, keeps the playlist in catalogue order and the current index,
// and turns the window's requests into libVLC calls.
//
// If libVLC could not start (no instance or no player) the engine stays
// usable: it reads as idle, refuses to play and ignores every libVLC request,
// while the playlist keeps mirroring the catalogue.
class UVlcWrapper : public QObject, public PlaybackClock
{
    Q_OBJECT

public:
    // extraArgs go to libvlc_new; the program passes none. Tests use them for
    // headless output ("--vout=dummy", "--aout=dummy").
    explicit UVlcWrapper(QObject *parent = nullptr, const QStringList &extraArgs = {});
    ~UVlcWrapper() override;

    // True when libVLC gave both an instance and a player.
    bool IsReady() const { return Instance && Player; }

    // Renders the video into the given native window from now on. Binds only
    // on a windowing platform this build knows ("xcb", "windows", "cocoa");
    // elsewhere, e.g. the offscreen platform of tests, nothing is bound.
    void SetVideoWindow(WId window);

    // The playback clock: libVLC's state of the current media (libvlc_Error
    // when there is none), its time and length in milliseconds (-1 when
    // nothing plays).
    libvlc_state_t GetState() const override;
    qint64 GetTime() const override;
    qint64 GetLength() const override;
    qint64 GetShownTime() const override;
    // How far libVLC's time runs ahead of the current media's pictures.
    qint64 GetPictureLead() const { return Frame.pictureLead(); }
    bool GetFailed() const override;
    int GetVolume() const;
    void ToggleFullscreen();
    // Playback speed, 1.0 normal. 0 when libVLC accepted it, -1 otherwise.
    int SetRate(float rate);

    const Playlist &GetPlaylist() const { return Items; }

public slots:
    void SetIndex(int Index);
    int GetIndex() const override;
    int PlayAtIndex();
    void Pause();
    void Stop();
    int PlayNext();
    int PlayPrevious();
    void AddMedia(QString filepath);
    int RemoveMedia(int Index);
    int SetVolume(int volume);
    // pos in thousandths of the media's length (the position slider's 0..1000).
    void SetPosition(int pos);
    // Milliseconds from the start of the media, in the pictures' time (the
    // shown time): libVLC seeks a transport stream by its clock references,
    // which lands on the picture due at that time.
    void SetTime(qint64 ms);
    void takeShot();

private:
    static void onPlayerError(const libvlc_event_t *event, void *engine);
    static void onTimeChanged(const libvlc_event_t *event, void *engine);
    // Forget libVLC's last time step: the picture jumps or changes pace.
    void ResetShownTime();

    VlcInstancePtr Instance;
    VlcPlayerPtr Player;
    VlcMediaPtr Media; // made by the last PlayAtIndex; null when idle
    Playlist Items;
    // Set from a libVLC thread when the current media failed to open or play.
    // libVLC 3 leaves such a media in libvlc_Ended, which the window would
    // take for a finished recording; the engine reports it as libvlc_Error.
    std::atomic<bool> MediaFailed{false};
    // libVLC's time carried on between its steps; fed on the GUI thread by
    // the time-changed events, which a reset makes stale.
    mutable FrameClock Frame;
    std::atomic<int> FrameGeneration{0};
};
