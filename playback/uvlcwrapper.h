// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include <atomic>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtGui/qwindowdefs.h>

#include "playback/frameclock.h"
#include "playback/picturestats.h"
#include "playback/playbackclock.h"
#include "playback/playlist.h"
#include "playback/vlchandles.h"

// The playback engine: the only user of libVLC. Owns one instance and two
// media players, keeps the playlist in catalogue order and the current index,
// and turns the window's requests into libVLC calls.
//
// The second player opens the recording that follows the current one (the
// next segment of a drive) ahead of time, paused on its first picture in a
// picture window of its own: at the current media's end it takes over at
// once, with no black and no reload between the two. Each player draws into
// its own window; the window shows the current one's on top.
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

    // The instance the other cameras' players share; null without libVLC.
    libvlc_instance_t *VlcInstance() const { return Instance.get(); }
    // The instance of players whose pictures are shown mirrored (left and
    // right swapped), with the engine's arguments: made on first use; null
    // without libVLC.
    libvlc_instance_t *MirroredVlcInstance();
    // The current media's rate (1.0 when nothing plays).
    double GetRate() const;
    // Silences the current media and every one that takes over from it
    // (another camera's picture is the one heard).
    void SetMuted(bool muted);
    bool GetMuted() const { return Muted; }
    PictureStats GetPictureStats() const { return pictureStatsOf(Now().Media.get()); }

    // True when libVLC gave both an instance and a player.
    bool IsReady() const { return Instance && Slots[0].Player; }

    // Renders the video into the given native window from now on (both
    // players, when there is one window for them). Binds only on a windowing
    // platform this build knows ("xcb", "windows", "cocoa"); elsewhere, e.g.
    // the offscreen platform of tests, nothing is bound.
    void SetVideoWindow(WId window);
    // One window a player: the current picture and the one prepared.
    void SetVideoWindows(WId first, WId second);
    // Which of the two windows shows the current media (0 or 1).
    int CurrentPicture() const { return Current; }

    // The playback clock: libVLC's state of the current media (libvlc_Error
    // when there is none), its time and length in milliseconds (-1 when
    // nothing plays).
    libvlc_state_t GetState() const override;
    qint64 GetTime() const override;
    qint64 GetLength() const override;
    qint64 GetShownTime() const override;
    // The shown time without its hold against stepping back (see
    // FrameClock::pictureTime): what the other cameras are held to.
    qint64 GetPictureTime() const;
    // How far libVLC's time runs ahead of the current media's pictures.
    qint64 GetPictureLead() const { return Frame.pictureLead(); }
    bool GetFailed() const override;
    int GetVolume() const;
    void ToggleFullscreen();
    // Playback speed, 1.0 normal. 0 when libVLC accepted it, -1 otherwise.
    int SetRate(float rate);

    const Playlist &GetPlaylist() const { return Items; }

    // Opens the media at playlist position index in the second player,
    // paused and silent on its first picture, to follow the current media at
    // its end. Replaces a different one prepared before; -1 when it cannot.
    int PrepareNext(int index);
    // The position prepared, -1 when none (or it failed to open).
    int PreparedIndex() const;
    // The prepared media shows its first picture and can take over.
    bool NextReady() const;
    void DropPrepared();

    // Plays the current index from ms into it (in the pictures' time), or
    // opens it there paused: a seek into another segment of a drive.
    int PlayAtIndexFrom(qint64 ms, bool paused);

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

signals:
    // The prepared media took over at the current one's end: index is now
    // current and plays. Also the window's cue to show the other picture.
    void Continued(int index);
    // The current media was asked to seek to ms (in the pictures' time), at
    // this moment: the other cameras seek with it, not a poll later, and land
    // nearer its picture. vlcMs is the time asked of libVLC, which it
    // reports until the picture has landed; -1 for a seek by position.
    void Seeked(qint64 ms, qint64 vlcMs);

private:
    // One libVLC player with its media and what its events told.
    struct Slot
    {
        VlcPlayerPtr Player;
        VlcMediaPtr Media;
        int Index = -1; // playlist position of Media
        // Set from a libVLC thread when the media failed to open or play.
        // libVLC 3 leaves such a media in libvlc_Ended, which the window
        // would take for a finished recording; the engine reports it as
        // libvlc_Error.
        std::atomic<bool> Failed{false};
        // Prepared: paused and silent on its first picture.
        bool Ready = false;
        UVlcWrapper *Engine = nullptr;
        int Number = 0;
    };

    static void onPlayerError(const libvlc_event_t *event, void *slot);
    static void onTimeChanged(const libvlc_event_t *event, void *slot);
    static void onEndReached(const libvlc_event_t *event, void *slot);
    static void onVout(const libvlc_event_t *event, void *slot);
    void AttachEvents(Slot &slot);
    void DetachEvents(Slot &slot);
    // Forget libVLC's last time step: the picture jumps or changes pace.
    void ResetShownTime();
    void StartClock(int index);
    void StopSlot(Slot &slot);
    void EndReached(int number);
    void PreparedShows(int number);
    Slot &Now() { return Slots[Current]; }
    const Slot &Now() const { return Slots[Current]; }
    Slot &Other() { return Slots[1 - Current]; }
    const Slot &Other() const { return Slots[1 - Current]; }

    QStringList Arguments; // given to libvlc_new
    VlcInstancePtr Instance;
    VlcInstancePtr Mirrored;
    Slot Slots[2];
    int Current = 0;
    // The first player draws into a window and the second has none.
    bool SecondWindowMissing = false;
    // A start asked to be paused at its start time: paused at its first step.
    bool PauseAtFirstStep = false;
    qint64 PauseAtMs = 0;
    Playlist Items;
    bool Muted = false;
    int Volume = -1; // the volume last asked for, given to a media that takes over
    // libVLC's time carried on between its steps; fed on the GUI thread by
    // the current player's time-changed events, which a reset makes stale.
    mutable FrameClock Frame;
    std::atomic<int> FrameGeneration{0};
};
