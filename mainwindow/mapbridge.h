// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include <QJsonValue>
#include <QObject>

class PlaybackClock;

// The one object the online map page reaches through Qt's web channel. The
// page is ours, but it draws whatever the GPS log holds: nothing from it is
// trusted. Its slots take numbers only and check them against the recording
// before the window acts.
class MapBridge : public QObject
{
    Q_OBJECT
public:
    MapBridge(const PlaybackClock *clock, QObject *parent);

public slots:
    // A click on the track: seek to this second of the recording. Ignored
    // unless a finite number within 0 and the length.
    void seekToSecond(const QJsonValue &second);

signals:
    void SeekRequested(qint64 ms);

private:
    const PlaybackClock *Clock;
};
