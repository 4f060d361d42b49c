// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include <QString>

// One line of a GPS log: the fix status, position, speed and G-sensor values
// of one second of a recording. Missing texts are "", missing numbers 0.
struct GpsRecord
{
    bool DataAvailable = false;
    QString Date;
    QString Time;
    QString Longitude; // decimal degrees, 8 significant digits
    QString EastOrWest;
    QString Latitude; // decimal degrees, 7 significant digits
    QString SouthOrNorth;
    double Velocity = 0; // km/h
    double X = 0;
    double Y = 0;
    double Z = 0;

    friend bool operator==(const GpsRecord &a, const GpsRecord &b)
    {
        return a.DataAvailable == b.DataAvailable && a.Date == b.Date && a.Time == b.Time && a.Longitude == b.Longitude
            && a.EastOrWest == b.EastOrWest && a.Latitude == b.Latitude && a.SouthOrNorth == b.SouthOrNorth
            && a.Velocity == b.Velocity && a.X == b.X && a.Y == b.Y && a.Z == b.Z;
    }
    friend bool operator!=(const GpsRecord &a, const GpsRecord &b) { return !(a == b); }
};
