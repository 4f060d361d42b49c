// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

// A card of several cameras' coded clips for drovana-syncbench --cameras:
// the same seconds of one drive in each camera's file, segment by segment,
// each camera in a layout of its own (frame rate, size), every frame coding
// its second of the drive and its frame within that second
// (tests/support/codedclips.h), so that a picture's time is known to the
// frame from its pixels alone.

#include <QList>
#include <QSize>
#include <QString>

namespace cameracard {

struct Camera
{
    QString code; // in the scheme's names: "F", "R", ... or "front", "back", ...
    int fps;
    QSize size;
    bool mirrored; // the player shows it as a rear-view mirror does
};

// The cameras of a card of `channels` (2 or 3: Novatek's names, front, rear
// and interior; 4: Tesla's, front, back and both repeaters), main first.
QList<Camera> cameras(int channels);

// The time a picture shows, from its frame's codes: second s of the drive
// (only its low 10 bits are coded) and frame k within it.
inline qint64 pictureMs(int second, int frame, int fps)
{
    return qint64(second) * 1000 + qint64(frame) * 1000 / fps;
}

// Writes DIR/card: `minutes` of a drive in segments of `segmentSeconds`,
// each camera's file of a segment with the seconds of the drive it holds.
// Returns the card's folder, "" when ffmpeg failed.
QString makeCard(const QString &dir, int channels, int minutes, int segmentSeconds);

} // namespace cameracard
