// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "gps/gpslogdata.h"

#include "gps/gpsline.h"
#include "gps/logfile.h"

GpsLogData::GpsLogData(QObject *parent)
    : QObject(parent)
{
}

void GpsLogData::ClearRecords()
{
    Records.clear();
}

void GpsLogData::LoadGpsLog(QString GpsPath)
{
    const LogFileBytes file(GpsPath);
    const QByteArrayView bytes = file.bytes();
    qsizetype lines = 0;
    forEachLogLine(bytes, [&lines](QByteArrayView) { ++lines; });
    Records.reserve(Records.size() + lines);
    forEachLogLine(bytes, [this](QByteArrayView line) {
        const GpsRecord *previous = Records.isEmpty() ? nullptr : &Records.constLast();
        Records.append(gpsline::parseBytes(line, previous));
    });
}

int GpsLogData::GetLastIndex() const
{
    return int(Records.size()) - 1;
}

GpsRecord GpsLogData::GetFirstAvailableRecord() const
{
    for (const GpsRecord &r : Records)
        if (r.DataAvailable)
            return r;
    return GpsRecord();
}

GpsRecord GpsLogData::GetRecord(int Index) const
{
    if (Index < 0 || Records.isEmpty())
        return GpsRecord();
    return Index < GetLastIndex() ? Records.at(Index) : Records.constLast();
}

bool GpsLogData::GetDataAvailable(QString linedata) { return gpsline::dataAvailable(linedata); }
QString GpsLogData::GetDate(QString linedata) { return gpsline::date(linedata); }
QString GpsLogData::GetTime(QString linedata) { return gpsline::time(linedata); }
QString GpsLogData::GetLongitude(QString linedata) { return gpsline::longitude(linedata); }
QString GpsLogData::GetEastOrWest(QString linedata) { return gpsline::eastOrWest(linedata); }
QString GpsLogData::GetLatitude(QString linedata) { return gpsline::latitude(linedata); }
QString GpsLogData::GetSouthOrNorth(QString linedata) { return gpsline::southOrNorth(linedata); }
double GpsLogData::GetVelocity(QString linedata) { return gpsline::velocity(linedata); }
double GpsLogData::GetX(QString linedata) { return gpsline::x(linedata); }
double GpsLogData::GetY(QString linedata) { return gpsline::y(linedata); }
double GpsLogData::GetZ(QString linedata) { return gpsline::z(linedata); }
