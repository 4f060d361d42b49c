// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include "catalogue/listrows.h"
#include "catalogue/recordinginfo.h"
#include "catalogue/tripplan.h"
#include "gps/sources/sourcefinder.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <atomic>
#include <memory>
#include <optional>

// One imported recording, worked out once at import.
struct VideoAndGpsfile
{
    QString VideoPath; // as handed in
    QString FileName;
    // The start by the camera's clock where the video's name or container
    // tells it, else the file's modification time, local time.
    QString Date; // yyyy-MM-dd
    QString Time; // hh:mm
    QString GpsPath; // native separators; "" when it cannot be derived
    int GpsStatus = 0;
    // Where the GPS was found: the log at GpsPath, or another source when
    // there is no log.
    GpsSourceKind Source = GpsSourceKind::None;
    QString SourcePath;
    // Stays with the entry while entries before it are deleted, so that an
    // ExifTool answer finds its entry.
    quint64 Serial = 0;
    // When and by which camera and channel it was recorded, for trips.
    RecordingInfo Recording;
};

// The ordered list of imported recordings. Position i here and position i of
// the engine's playlist name the same recording: every append is announced
// with VideoAdded and every deletion with VideoDeleted.
class UVideoAndGpsfiles : public QObject
{
    Q_OBJECT
public:
    enum GpsStatusValue {
        GpsNotExist = 0,
        GpsUnavailable = 1,
        GpsAvailable = 2
    };

    explicit UVideoAndGpsfiles(QObject *parent = nullptr);
    // Ends a running ExifTool look-up and waits for it (a fraction of a second).
    ~UVideoAndGpsfiles() override;

    int GetCount() const;
    QString GetVideoPath(int Index) const;
    QString GetFileName(int Index) const;
    QString GetVideoDate(int Index) const;
    QString GetVideoTime(int Index) const;
    QString GetGpsPath(int Index) const;
    QString GetGpsStatus(int Index) const;
    // The drive the recording is a segment of (one segment when it chains
    // with no other): its channel's segments in order on the trip's time line.
    TripPlan GetTrip(int Index) const;
    // The list's rows, one a moment (the other cameras' recordings folded
    // into their main one's row): worked out with the trips, once a change
    // of the list, and kept.
    const ListRows &GetRows() const;
    // The camera a recording comes from (the front where it is not told).
    Channel GetChannel(int Index) const;
    // When and by which camera it was recorded (defaults out of range).
    RecordingInfo GetRecording(int Index) const;
    // Where a recording's GPS comes from, and the file it is read from.
    GpsSourceKind GetGpsSource(int Index) const;
    QString GetGpsSourcePath(int Index) const;

    // The ExifTool program asked, last, about recordings without a log,
    // embedded GPS or sidecar; "" asks nothing. Default: "exiftool" on PATH.
    void SetExifToolProgram(const QString &program);
    QString GetExifToolProgram() const { return ExifToolProgram; }

    // The GPS log path rule: a folder "gps" beside the video's grandparent
    // folder, file "gps" + characters 5 to 8 of the video's name + ".log".
    // "" when the video does not exist or has no grandparent folder.
    static QString GpsPathOf(const QString &path);
    // The same rule on a path with native separators, without looking at the
    // disk: the caller has made sure the video exists.
    static QString GpsPathForExisting(const QString &nativePath);
    // Available when more than one fifth of the log's lines begin with "A".
    static int RateGpsLog(const QString &gps);

    // A recording's entry as an import makes it, from the disk alone: safe
    // on any thread, each with a finder of its own. None when the file does
    // not exist.
    static std::optional<VideoAndGpsfile> Examine(const QString &path, GpsSourceFinder &finder);
    // Appends entries made by Examine, in order, as an import does.
    void Append(const QList<VideoAndGpsfile> &entries);
    // Drops the ExifTool look-ups not yet started and ends a running one
    // (an import the user cancelled).
    void CancelExifToolLookUps();
    static QString StatusText(int status);

signals:
    void VideoAdded(QString VideoPath);
    void VideoDeleted(int Index);
    // The status of the entry at Index changed after import: ExifTool, asked
    // off the GUI thread, found GPS in a recording that had none.
    void GpsStatusChanged(int Index);

public slots:
    void AddVideoAndGpsfiles(QStringList VideoPaths);
    void DeleteVideoAndGpsfile(int Index);

private:
    void AddVideoAndGpsfile(const QString &path, GpsSourceFinder &finder);
    void AppendOne(VideoAndGpsfile e);
    bool inRange(int Index) const { return Index >= 0 && Index < Entries.size(); }
    static void rateFromSource(VideoAndGpsfile &e, GpsSourceFinder &finder);
    void askExifTool(const VideoAndGpsfile &e);
    void exifToolAnswered(quint64 serial, GpsSourceKind kind, bool available);
    // The trips and rows of the list as it is now.
    void plan() const;

    QList<VideoAndGpsfile> Entries;
    // Worked out again when the list changes and a trip is asked for.
    mutable QList<TripPlan> Trips;
    mutable ListRows Rows;
    mutable bool TripsDirty = true;
    quint64 NextSerial = 1;
    QString ExifToolProgram = QStringLiteral("exiftool");
    // One look-up at a time: ExifTool is a Perl program that reads the whole
    // video, and a large import must not start hundreds of them.
    QThreadPool ExifToolPool;
    std::shared_ptr<std::atomic_bool> Closing = std::make_shared<std::atomic_bool>(false);
    // Set to end the look-ups of an import the user cancelled; a fresh one
    // for the look-ups after.
    std::shared_ptr<std::atomic_bool> LookUpsCancelled = std::make_shared<std::atomic_bool>(false);
};
