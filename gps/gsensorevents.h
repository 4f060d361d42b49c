// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include "gps/gpsrecord.h"

#include <QList>

// Moments a driver looks for in a recording, found in the G-sensor values of
// its log: hard braking, hard acceleration and impacts.
enum class GSensorEventKind {
    HardBraking = 0,
    HardAcceleration = 1,
    Impact = 2
};

struct GSensorEvent
{
    int second = 0; // index of the record, i.e. second of the video
    GSensorEventKind kind = GSensorEventKind::HardBraking;

    friend bool operator==(const GSensorEvent &a, const GSensorEvent &b)
    {
        return a.second == b.second && a.kind == b.kind;
    }
};

namespace gsensorevents {

// A camera may be mounted at any angle, so the log does not say which axis
// points forward or down. Gravity is taken as the median vector of the log
// (a car spends most of its time neither braking nor turning hard), and
// "horizontal" is whatever is at right angles to it.
//
// Hard braking or acceleration: the horizontal part of the change of the
// vector from one second to the next reaches HardJumpG. The real 70mai drive
// (40 minutes, camera's own sensor) has 23 such seconds at 0.4 g, most of
// them road joints at an unchanged speed, and 8 at 0.5 g: 0.5 g keeps the
// marks few enough to mean something.
constexpr double HardJumpG = 0.5;
// Impact: the whole change (any direction, bumps included) reaches ImpactG.
// No real log here comes near it (the largest jump is 1.0 g); a crash or a
// kerb strike gives several g.
constexpr double ImpactG = 1.5;
// Seconds over the threshold this close to one another are one event, at
// the strongest of them: a hard stop shakes the sensor for a second or two.
constexpr int MergeSeconds = 3;

// Whether a record has G-sensor values at all. The short log form and glitch
// lines read as 0,0,0, which no working sensor gives (gravity alone is 1 g).
bool hasValues(const GpsRecord &r);

// Events in second order. Braking or acceleration is told by the GPS speed
// around the jump (two seconds before to one after): a rise is acceleration,
// anything else, also no fix, braking.
QList<GSensorEvent> find(const QList<GpsRecord> &records, double hardJumpG = HardJumpG, double impactG = ImpactG);

} // namespace gsensorevents
