// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include "gps/sources/bytesource.h"

#include <QDateTime>
#include <QSize>

// What a video's container says of its length and its making, read from
// its headers and index only, never by decoding: a dash-cam file may be
// 4 GB and is examined at import, a thousand at a time.
struct ContainerInfo
{
    // -1 when the container does not say, or is not one of those read.
    qint64 durationMs = -1;
    // The camera's wall clock (containers are written in local time, the
    // MP4 format's UTC notwithstanding), held as Qt::UTC; invalid
    // when there is none or it is not a plausible recording date.
    QDateTime created;
};

// The container told by its first bytes: AVI (RIFF), an MPEG transport
// stream (sync bytes every 188 or 192 bytes), else MP4/QuickTime boxes.
ContainerInfo readContainerInfo(ByteSource &source);

// MP4/MOV: the movie header (mvhd), version 0 or 1; where it gives no
// length, the longest track's media header.
ContainerInfo readMp4Info(ByteSource &source);
// AVI: the main header (avih) and the video stream's header; OpenDML's
// frame count for files over 1 GB.
ContainerInfo readAviInfo(ByteSource &source);
// MPEG-TS: the first and last time stamps of its pictures, from the first
// and last few hundred kilobytes.
ContainerInfo readTransportStreamInfo(ByteSource &source);

// MP4/MOV: the largest picture of its tracks (their track headers'
// width and height), read when a player opens the file; invalid for
// other containers, or when no track has a picture.
QSize readMp4PictureSize(ByteSource &source);

// Seconds since 1904 (MP4's epoch) as a date; invalid when implausible.
// Some cameras count from 1970 instead: a value that is no plausible date
// from 1904 but is one from 1970 is taken from 1970.
QDateTime mp4Time(quint64 seconds);
