// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

// What drovana-syncbench --cameras measured, and its table.

#include "benchmarks/sync/cameracard.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <vector>

namespace camerareport {

struct Sample
{
    qint64 us = 0;
    int segment = -1;
    qint64 engineMs = -1; // the main player's shown time on the drive's time line
    // By picture (0 the main one): the time its pixels show on the drive's
    // time line, -1 where they could not be read...
    std::vector<qint64> ms;
    // ...and what the players' clocks say (each its own file's time), which
    // the steering works from.
    std::vector<qint64> steered;
    // By picture: how long its camera's frame lasts. Two cameras in step
    // show pictures up to the longer of their two frames apart.
    std::vector<qint64> frameMs;
    bool mirrored = false; // the rear picture was read right to left
};

struct Event
{
    enum Kind {
        Back = -1,
        Resume = 0,
        Forward = 1
    };
    int kind = Resume; // a seek's direction, or a resume from a pause
    qint64 askedUs = 0;
    qint64 mainAtAsk = -1; // the main picture's time when asked
    qint64 recoveredUs = -1; // from here on every camera is within a frame
    qint64 candidateUs = -1;
    int run = 0;
    bool failed = false; // not in step 10 s later
};

// Picture p within one frame of the main one: no further apart than the
// longer of their frames (a 20 fps camera in step with a 25 fps one shows a
// picture up to 50 ms older).
bool withinFrame(const Sample &x, size_t p);
// Every camera's picture read, each within one frame of the main one.
bool inStep(const Sample &x);

struct Input
{
    QList<cameracard::Camera> cameras;
    const std::vector<Sample> *samples = nullptr;
    const std::vector<Event> *events = nullptr;
    const std::vector<qint64> *pauses = nullptr; // when each pause was asked
    const std::vector<double> *grabMs = nullptr;
    std::vector<qint64> cutsMs; // each segment's start on the drive's time line
    qint64 lengthMs = 0;
};

// Prints the table; false when there was too little to measure.
bool print(const Input &in);
void dump(const QString &path, const std::vector<Sample> &samples);

} // namespace camerareport
