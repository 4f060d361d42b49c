// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "catalogue/uvideoandgpsfiles.h"

#include "gps/logfile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

UVideoAndGpsfiles::UVideoAndGpsfiles(QObject *parent)
    : QObject(parent)
{
}

int UVideoAndGpsfiles::GetCount() const { return int(Entries.size()); }

QString UVideoAndGpsfiles::GetVideoPath(int Index) const { return inRange(Index) ? Entries.at(Index).VideoPath : QString(); }
QString UVideoAndGpsfiles::GetFileName(int Index) const { return inRange(Index) ? Entries.at(Index).FileName : QString(); }
QString UVideoAndGpsfiles::GetVideoDate(int Index) const { return inRange(Index) ? Entries.at(Index).Date : QString(); }
QString UVideoAndGpsfiles::GetVideoTime(int Index) const { return inRange(Index) ? Entries.at(Index).Time : QString(); }
QString UVideoAndGpsfiles::GetGpsPath(int Index) const { return inRange(Index) ? Entries.at(Index).GpsPath : QString(); }

QString UVideoAndGpsfiles::GetGpsStatus(int Index) const
{
    return inRange(Index) ? StatusText(Entries.at(Index).GpsStatus) : QString();
}

QString UVideoAndGpsfiles::StatusText(int status)
{
    switch (status) {
    case GpsAvailable: return QStringLiteral("Available");
    case GpsUnavailable: return QStringLiteral("Unavailable");
    default: return QStringLiteral("Not Exist");
    }
}

void UVideoAndGpsfiles::AddVideoAndGpsfiles(QStringList VideoPaths)
{
    for (const QString &path : VideoPaths)
        AddVideoAndGpsfile(path);
}

void UVideoAndGpsfiles::AddVideoAndGpsfile(const QString &path)
{
    // One look at the file system for the name, date and time.
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return;
    VideoAndGpsfile e;
    e.VideoPath = path;
    e.FileName = info.fileName();
    const QDateTime modified = info.lastModified();
    e.Date = modified.toString(QStringLiteral("yyyy-MM-dd"));
    e.Time = modified.toString(QStringLiteral("hh:mm"));
    e.GpsPath = GpsPathOf(path);
    e.GpsStatus = (e.GpsPath.isEmpty() || !QFileInfo::exists(e.GpsPath)) ? GpsNotExist : RateGpsLog(e.GpsPath);
    if (e.FileName.isEmpty())
        return;
    Entries.append(e);
    emit VideoAdded(path);
}

void UVideoAndGpsfiles::DeleteVideoAndGpsfile(int Index)
{
    if (inRange(Index))
        Entries.removeAt(Index);
    emit VideoDeleted(Index);
}

QString UVideoAndGpsfiles::GpsPathOf(const QString &path)
{
    const QString converted = QDir::toNativeSeparators(path);
    if (converted.isEmpty() || !QFileInfo::exists(converted))
        return QString();
    return GpsPathForExisting(converted);
}

QString UVideoAndGpsfiles::GpsPathForExisting(const QString &nativePath)
{
    const QChar sep = QDir::separator();
    QString a = nativePath;
    QString n;
    for (int pass = 0; pass < 3; ++pass) {
        const qsizetype last = a.lastIndexOf(sep);
        if (last < 0)
            return QString(); // no grandparent folder to put "gps" under
        if (pass == 0)
            n = a.mid(last + 5, 4);
        a.truncate(last);
    }
    return QDir::toNativeSeparators(a + QStringLiteral("/gps/gps") + n + QStringLiteral(".log"));
}

int UVideoAndGpsfiles::RateGpsLog(const QString &gps)
{
    const QByteArray text = readLogFile(gps);
    qint64 lines = 0;
    qint64 fixes = 0;
    forEachLogLine(text, [&](QByteArrayView line) {
        ++lines;
        if (!line.isEmpty() && line.front() == 'A')
            ++fixes;
    });
    if (lines > 0 && double(fixes) / double(lines) > 0.2)
        return GpsAvailable;
    return GpsUnavailable;
}
