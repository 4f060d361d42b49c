// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// One imported recording, worked out once at import.
struct VideoAndGpsfile
{
    QString VideoPath; // as handed in
    QString FileName;
    QString Date;      // yyyy-MM-dd, file modification, local time
    QString Time;      // hh:mm
    QString GpsPath;   // native separators; "" when it cannot be derived
    int GpsStatus = 0;
};

// The ordered list of imported recordings. Position i here and position i of
// the engine's playlist name the same recording: every append is announced
// with VideoAdded and every deletion with VideoDeleted.
class UVideoAndGpsfiles : public QObject
{
    Q_OBJECT
public:
    enum GpsStatusValue { GpsNotExist = 0, GpsUnavailable = 1, GpsAvailable = 2 };

    explicit UVideoAndGpsfiles(QObject *parent = nullptr);

    int GetCount() const;
    QString GetVideoPath(int Index) const;
    QString GetFileName(int Index) const;
    QString GetVideoDate(int Index) const;
    QString GetVideoTime(int Index) const;
    QString GetGpsPath(int Index) const;
    QString GetGpsStatus(int Index) const;

    // The GPS log path rule: a folder "gps" beside the video's grandparent
    // folder, file "gps" + characters 5 to 8 of the video's name + ".log".
    // "" when the video does not exist or has no grandparent folder.
    static QString GpsPathOf(const QString &path);
    // The same rule on a path with native separators, without looking at the
    // disk: the caller has made sure the video exists.
    static QString GpsPathForExisting(const QString &nativePath);
    // Available when more than one fifth of the log's lines begin with "A".
    static int RateGpsLog(const QString &gps);
    static QString StatusText(int status);

signals:
    void VideoAdded(QString VideoPath);
    void VideoDeleted(int Index);

public slots:
    void AddVideoAndGpsfiles(QStringList VideoPaths);
    void DeleteVideoAndGpsfile(int Index);

private:
    void AddVideoAndGpsfile(const QString &path);
    bool inRange(int Index) const { return Index >= 0 && Index < Entries.size(); }

    QList<VideoAndGpsfile> Entries;
};
