// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include <QSize>
#include <QString>

// How many threads libVLC's decoder of a recording gets. libVLC gives each
// the cores plus one (at most six for H.264), and each thread holds two
// more decoded pictures of its own: 6 MB a thread at 1080p, and a camera of
// the car decoding beside the main one doubles it. A picture of at most
// 1080p decodes at its rate several times over with three threads (a third
// of a core a camera at 1080p30, measured) and a small picture beside the
// main one with two; a larger picture (a 4K camera, often HEVC) keeps
// libVLC's own count, all of which it may need.
enum class DecoderRole {
    Main, // the large picture: the one heard, its GPS on the map
    Beside, // another camera of the moment, shown small
};

// 0: libVLC's own count (a size unknown or past 1080p).
int decoderThreads(const QSize &picture, DecoderRole role);

// The media option that sets it for the file at path (its picture's size
// read from an MP4/MOV index), or "" for libVLC's own.
QString decoderThreadsOption(const QString &path, DecoderRole role);
