// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include "gps/sources/gpssample.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <atomic>

// ExifTool knows dozens of layouts of GPS in videos (Garmin, GoPro, Nextbase,
// camm, ...) that the program does not read itself. It is a Perl program of
// its own, started once a video, so it is the last resort and never runs on
// the GUI thread.
struct ExifToolOptions
{
    // Looked up on PATH unless it holds a folder.
    QString program = QStringLiteral("exiftool");
    // ExifTool reads a whole video to find its samples: long for a big file,
    // but a hung or stuck run must end.
    int timeoutMs = 30000;
    // Set from another thread to end a run early (the program is closing).
    const std::atomic_bool *cancel = nullptr;
};

// The command line: UTC forced through TZ, every field printed ("-" when
// empty), one line per embedded sample.
QStringList exifToolArguments(const QString &videoPath);

// Runs ExifTool on the video and returns its GPS samples. Blocks until it
// ends, the time limit passes or `cancel` is set: call it from a worker
// thread. A missing program, a failure, a time-out or a video without GPS
// give an empty list, never an error.
QList<GpsSample> readExifToolGps(const QString &videoPath, const ExifToolOptions &options = {});

// Takes apart what ExifTool printed, one line a sample:
//   SampleTime|GPSDateTime|GPSLatitude|GPSLongitude|GPSSpeed|GPSSpeedRef
//   1|2022:05:13 08:15:31.00Z|22.5354066666667|113.942796666667|23.15|-
// Only sample times and the GPS's own times are trusted, never file dates.
// Where any sample has a sample time, those place the samples; otherwise the
// GPS times do, from the first of them. Lines without a position are left
// out: the seconds they leave empty become seconds without a fix.
QList<GpsSample> parseExifToolGps(QByteArrayView output);
