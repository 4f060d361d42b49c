// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include "gps/sources/bytesource.h"
#include "gps/sources/gpssample.h"
#include "gps/sources/mp4boxes.h"

#include <QList>

// GPS of 70mai cameras (Pro, Plus): a top-level "GPS " box of 36-byte
// records, each placed by its own second from the start of the video. The
// camera stores no date or time of day, so the samples have no UTC clock.
QList<GpsSample> read70maiGps(ByteSource &source, const QList<Mp4Box> &topLevel);
