// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include "gps/sources/bytesource.h"
#include "gps/sources/gpssample.h"
#include "gps/sources/mp4boxes.h"

#include <QList>

// GPS of Novatek-based cameras (Viofo, Azdome, Akaso, Kenwood, Transcend,
// Vantrue, Rexing and many more): a "gps " box in "moov" indexes one
// "freeGPS " block in "mdat" for every second; block k is second k. Only the
// index and the blocks are read. Blocks without a fix stay samples without a
// fix; a block that is missing, cut off or of another layout is skipped.
QList<GpsSample> readNovatekGps(ByteSource &source, const QList<Mp4Box> &topLevel);
