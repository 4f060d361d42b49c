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
class ChannelPlayers : public QObject
{
    Q_OBJECT
public:
    explicit ChannelPlayers(UVlcWrapper *main, QObject *parent = nullptr);
    ~ChannelPlayers() override;

    // The native window camera k draws into, asked once per player; none
    // (headless) leaves it unbound.
    void SetWindowProvider(std::function<WId(int)> provider) { WindowFor = std::move(provider); }

    // The cameras beside the main one and their files for what plays now
    // ("" where a segment has none). A file already playing in its place
    // plays on; the others open at the main picture's time.
    void Open(const QList<Channel> &channels, const QStringList &paths);
    // Nothing plays beside the main picture any more.
    void Clear();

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
    void Follow();
    void OpenSlot(Slot &slot, qint64 atMs);
    void StopSlot(Slot &slot);
    void ApplyAudio();
    Slot *MakeSlot(int k);
    bool Unplayable(const Slot &slot) const;

    UVlcWrapper *Main;
    // Player k draws into window k for good; the first Active are in use.
    std::vector<std::unique_ptr<Slot>> Slots;
    int Active = 0;
    std::function<WId(int)> WindowFor;
    QTimer *Timer = nullptr;
    int Large = 0;
    bool MirrorRear = true;
    QList<bool> LastUnplayable;
};
