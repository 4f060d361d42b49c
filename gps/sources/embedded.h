// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include "gps/sources/bytesource.h"
#include "gps/sources/gpssample.h"

#include <QList>
#include <QString>

// The GPS a dash camera wrote into the video file itself, in whichever of the
// known forms it is (Novatek, 70mai, BlackVue, a text track of NMEA); empty
// when there is none or the file cannot be read. The boxes are walked once;
// only the index and the GPS data are read, never the whole file.
QList<GpsSample> readEmbeddedGps(const QString &videoPath);
QList<GpsSample> readEmbeddedGps(ByteSource &source);
