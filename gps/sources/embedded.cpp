// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "gps/sources/embedded.h"

#include "gps/sources/70maigps.h"
#include "gps/sources/blackvuegps.h"
#include "gps/sources/mp4boxes.h"
#include "gps/sources/novatekgps.h"
#include "gps/sources/texttrackgps.h"

QList<GpsSample> readEmbeddedGps(ByteSource &source)
{
    const QList<Mp4Box> topLevel = mp4TopLevel(source);
    // Most common first.
    for (const auto reader : {readNovatekGps, read70maiGps, readBlackVueGps, readTextTrackGps}) {
        QList<GpsSample> samples = reader(source, topLevel);
        if (!samples.isEmpty())
            return samples;
    }
    return {};
}

QList<GpsSample> readEmbeddedGps(const QString &videoPath)
{
    FileByteSource source(videoPath);
    return readEmbeddedGps(source);
}
