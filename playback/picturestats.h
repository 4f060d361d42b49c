// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

struct libvlc_media_t;

// libVLC's count of a media's pictures since it was opened. libVLC 3 counts
// a decoded picture about twice; lost pictures are the ones that count.
struct PictureStats
{
    int decoded = 0;
    int displayed = 0;
    int lost = 0;
};

// All zero for no media.
PictureStats pictureStatsOf(libvlc_media_t *media);
