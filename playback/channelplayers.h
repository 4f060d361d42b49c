// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include "catalogue/recordinginfo.h"
#include "playback/channelsync.h"
#include "playback/frameclock.h"
#include "playback/picturestats.h"
#include "playback/vlchandles.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtGui/qwindowdefs.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QTimer;
class UVlcWrapper;

// The other cameras of the moment that plays (rear, interior, ...), each in
// a libVLC player of its own, held in step with the main picture: the
// engine's current media, whose shown time is the one clock. The players
// follow what the engine does (play, pause, seek, rate, a new segment) by
// watching it every few milliseconds, so nothing that moves the engine has
// to know about them; the window only says which files are the others of
// the segment that plays.
//
// Pictures are numbered for the window: 0 is the main one, k + 1 the other
// camera k. The large picture's camera is the one heard.
//
// Like the engine, each camera has two players that take turns at a drive's
// cuts: while the engine prepares the next segment, each camera's next file
// waits in its second player, paused on its first picture, and takes over
// the moment the engine's does; opened only then, its picture would come
// half a second late.
class ChannelPlayers : public QObject
{
    Q_OBJECT
public:
    explicit ChannelPlayers(UVlcWrapper *main, QObject *parent = nullptr);
    ~ChannelPlayers() override;

    // The native window w a player draws into, asked once per player:
    // camera k's two players draw into windows 2k and 2k + 1. None
    // (headless) leaves them unbound.
    void SetWindowProvider(std::function<WId(int)> provider) { WindowFor = std::move(provider); }
    // The other cameras' files of the moment at the engine's playlist index
    // (as for Open): asked when the engine prepares that index.
    void SetFilesProvider(std::function<QStringList(int)> provider) { FilesOf = std::move(provider); }

    // The cameras beside the main one and their files for what plays now
    // ("" where a segment has none). A file already playing in its place
    // plays on; the others open at the main picture's time.
    void Open(const QList<Channel> &channels, const QStringList &paths);
    // Nothing plays beside the main picture any more.
    void Clear();
    // The files that play next ("" where a camera has none): each waits in
    // its camera's second player, paused on its first picture, for Open.
    void Prepare(const QStringList &paths);
    // The file waiting in camera k's second player ("" for none).
    QString preparedPath(int k) const;
    // Which of camera k's players shows its picture: 0 the one drawing into
    // window 2k, 1 the one drawing into 2k + 1.
    int turn(int k) const;

    int count() const { return Active; }
    Channel channel(int k) const;
    QString channelName(int k) const { return ::channelName(channel(k)); }
    QString path(int k) const;
    PictureStats pictureStats(int k) const;
    // Camera k shows nothing of this moment: no file, a file libVLC could
    // not play, or one that ended before the main picture.
    bool unplayable(int k) const;
    // Its picture's time, -1 when it shows none.
    qint64 shownTime(int k) const;

    // The large picture: 0 the main one, k + 1 camera k.
    int large() const { return Large; }
    void setLarge(int picture);
    // The next picture large, round the cameras.
    void nextLarge() { setLarge(count() > 0 ? (Large + 1) % (count() + 1) : 0); }

    // The rear camera shown as a rear-view mirror shows it (left and right
    // swapped); a change reopens it where it is.
    bool mirrorRear() const { return MirrorRear; }
    void setMirrorRear(bool mirrored);

    // Saves every shown camera's picture into folder (absolute), named
    // stem + "-" + channel + ".png". How many were asked for.
    int takeShots(const QString &folder, const QString &stem);

    // How often the players are steered.
    static constexpr int FollowMs = 15;

signals:
    // A camera's picture became unplayable or playable again, the cameras
    // changed, or another picture is large.
    void Changed();

private:
    struct Slot;
    struct Camera;
    void Follow();
    void SeekWithMain(qint64 ms, qint64 vlcMs);
    void Hold(Slot &slot, qint64 ms);
    void EndHold(Slot &slot);
    bool MainLanded();
    void FollowPrepared(Slot &slot);
    void LoadSlot(Slot &slot, const QString &file, bool mirrored, qint64 atMs);
    // The camera's pictures are shown mirrored: the rear one, while asked.
    bool Mirrors(const Camera &camera) const;
    void StopSlot(Slot &slot);
    bool TakeTurn(Camera &camera);
    void ApplyAudio();
    Camera *MakeCamera(int k);
    bool Unplayable(const Slot &slot) const;

    UVlcWrapper *Main;
    // Camera k's players draw into windows 2k and 2k + 1 for good; the first
    // Active cameras are in use.
    std::vector<std::unique_ptr<Camera>> Cameras;
    int Active = 0;
    std::function<WId(int)> WindowFor;
    std::function<QStringList(int)> FilesOf;
    int EnginePrepared = -1; // the engine's prepared index, last seen
    // The time a seek of the main picture asked of libVLC, or its time when
    // it was resumed, until libVLC tells another (the picture has landed
    // and the main picture's time is its own); -1 for none.
    qint64 MainAskedVlcMs = -1;
    bool MainPlaying = false; // at the last look
    QTimer *Timer = nullptr;
    int Large = 0;
    bool MirrorRear = true;
    QList<bool> LastUnplayable;
};
