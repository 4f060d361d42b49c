// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include "gps/sources/gpssample.h"

#include <QByteArrayView>
#include <QList>

// Reads the track points of a GPX file (1.0 or 1.1) written beside a video.
// A point's second is its time less the time of the first point that has
// one; points without a time cannot be placed and are left out. Speed comes
// from the point itself where the file has it (GPX 1.0's <speed>, or a
// <speed> in the point's extensions, as Garmin's track point extension
// writes it; metres per second either way); elsewhere it is the distance
// from the previous point over the time between them, and 0 for the first.
// A point with <fix>none</fix> has no fix. External entities are never
// loaded; a damaged file gives the points before the damage.
QList<GpsSample> readGpx(QByteArrayView xml);
