// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include "gps/sources/bytesource.h"
#include "gps/sources/gpssample.h"
#include "gps/sources/mp4boxes.h"

#include <QList>

// GPS and G-sensor of BlackVue cameras: a top-level "free" box holding
// "sttm" (the unix time in ms of the video's start), "gps " (NMEA lines, each
// after its "[unix-ms]") and "3gf " (G-sensor records, ms from the start).
// A G-sensor value joins the GPS samples of its second (the last one of that
// second wins, as for positions); a second with G-sensor values and no GPS
// sample becomes a sample without a fix. Sorted by second.
QList<GpsSample> readBlackVueGps(ByteSource &source, const QList<Mp4Box> &topLevel);
