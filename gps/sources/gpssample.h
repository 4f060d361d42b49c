// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include "gps/gpsrecord.h"

#include <QDateTime>
#include <QList>

// One position report of a GPS source other than the recorder's own log:
// embedded in the video (Novatek, 70mai, BlackVue, a text track) or written
// beside it (NMEA, BlackVue .gps, GPX). Every reader turns its bytes into a
// list of these; recordsFromSamples() then makes the one-record-a-second
// list the player, the map and the track tool read, exactly as they read a
// log.
struct GpsSample
{
    // Seconds from the start of the video; the second it belongs to is the
    // whole part. Negative or not finite: the sample is dropped.
    double second = 0;
    bool fix = false;
    // Signed decimal degrees: south and west negative.
    double latitude = 0;
    double longitude = 0;
    double speedKmh = 0;
    // G-sensor values in g, where the source has them.
    bool hasGSensor = false;
    double x = 0;
    double y = 0;
    double z = 0;
    // The recorder's UTC clock for this sample; invalid where the source has none.
    QDateTime utc;
};

// Record i for second i of the video, for every second from 0 to the last
// sample's: a second without a sample (a gap) becomes a record without a fix,
// as a log's "V" line; of several samples in one second the last one wins.
// Positions become the same decimal-degree texts the log reader makes (7
// significant digits for latitude, 8 for longitude, no sign, the hemisphere
// as its letter), speeds stay km/h, G-sensor values 0 where there are none,
// Date "ddMMyy" and Time "hhmmss" from the UTC clock where it is known.
QList<GpsRecord> recordsFromSamples(QList<GpsSample> samples);
