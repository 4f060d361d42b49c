// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include <QString>

// The user's shift of a recording's GPS against its video, in whole
// seconds: with an offset of +n the GPS of second t of the log is shown at
// second t + n of the video (the map, needle and curves n seconds later).
// Kept in the settings per file, so that it is there again next time.
namespace gpsoffset {

// A camera whose log is off by more than an hour is not what this is for.
constexpr int Limit = 3600;

int clamped(int seconds);

// The settings key of a video: its canonical path and its size, so that a
// file of the same name on the next card starts at 0. "" when the file is
// gone.
QString settingsKey(const QString &videoPath);

// 0 when nothing is kept for the file.
int load(const QString &videoPath);
// Keeps seconds for the file; 0 removes what was kept.
void store(const QString &videoPath, int seconds);

// What the window shows while the offset is not 0: "GPS +3 s".
QString text(int seconds);

} // namespace gpsoffset
