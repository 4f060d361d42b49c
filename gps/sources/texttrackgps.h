// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include "gps/sources/bytesource.h"
#include "gps/sources/gpssample.h"
#include "gps/sources/mp4boxes.h"

#include <QList>

// GPS as NMEA sentences in the samples of a QuickTime text (or subtitle)
// track, as Thinkware and some Nextbase cameras write it. Each sample is
// placed at its own time on the track; the sentences in it follow from there
// by their UTC times. The first track whose samples hold sentences is read.
QList<GpsSample> readTextTrackGps(ByteSource &source, const QList<Mp4Box> &topLevel);
