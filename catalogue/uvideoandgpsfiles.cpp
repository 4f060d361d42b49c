// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "catalogue/uvideoandgpsfiles.h"

#include "catalogue/examinerecording.h"
#include "gps/logfile.h"
#include "gps/sources/exiftoolhint.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

UVideoAndGpsfiles::UVideoAndGpsfiles(QObject *parent)
    : QObject(parent)
{
    ExifToolPool.setMaxThreadCount(1);
}

UVideoAndGpsfiles::~UVideoAndGpsfiles()
{
    // Queued look-ups are dropped and a running one kills its ExifTool; the
    // answers already posted to this object die with it.
    Closing->store(true);
    LookUpsCancelled->store(true);
    ExifToolPool.clear();
    ExifToolPool.waitForDone();
}

int UVideoAndGpsfiles::GetCount() const
{
    return int(Entries.size());
}

QString UVideoAndGpsfiles::GetVideoPath(int Index) const
{
    return inRange(Index) ? Entries.at(Index).VideoPath : QString();
}
QString UVideoAndGpsfiles::GetFileName(int Index) const
{
    return inRange(Index) ? Entries.at(Index).FileName : QString();
}
RecordingInfo UVideoAndGpsfiles::GetRecording(int Index) const
{
    return inRange(Index) ? Entries.at(Index).Recording : RecordingInfo{};
}

QString UVideoAndGpsfiles::GetVideoDate(int Index) const
{
    return inRange(Index) ? Entries.at(Index).Date : QString();
}
QString UVideoAndGpsfiles::GetVideoTime(int Index) const
{
    return inRange(Index) ? Entries.at(Index).Time : QString();
}
QString UVideoAndGpsfiles::GetGpsPath(int Index) const
{
    return inRange(Index) ? Entries.at(Index).GpsPath : QString();
}

QString UVideoAndGpsfiles::GetGpsStatus(int Index) const
{
    return inRange(Index) ? StatusText(Entries.at(Index).GpsStatus) : QString();
}

TripPlan UVideoAndGpsfiles::GetTrip(int Index) const
{
    if (!inRange(Index))
        return {};
    plan();
    return Trips.at(Index);
}

const ListRows &UVideoAndGpsfiles::GetRows() const
{
    plan();
    return Rows;
}

Channel UVideoAndGpsfiles::GetChannel(int Index) const
{
    return inRange(Index) ? Entries.at(Index).Recording.channel : Channel::Front;
}

void UVideoAndGpsfiles::plan() const
{
    if (!TripsDirty)
        return;
    QList<RecordingInfo> recordings;
    recordings.reserve(Entries.size());
    for (const VideoAndGpsfile &e : Entries)
        recordings.append(e.Recording);
    Trips = planTrips(recordings);
    QList<int> foldedInto;
    foldedInto.reserve(Trips.size());
    for (const TripPlan &t : std::as_const(Trips))
        foldedInto.append(t.foldedInto);
    Rows = ListRows(foldedInto);
    TripsDirty = false;
}

GpsSourceKind UVideoAndGpsfiles::GetGpsSource(int Index) const
{
    return inRange(Index) ? Entries.at(Index).Source : GpsSourceKind::None;
}

QString UVideoAndGpsfiles::GetGpsSourcePath(int Index) const
{
    return inRange(Index) ? Entries.at(Index).SourcePath : QString();
}

void UVideoAndGpsfiles::SetExifToolProgram(const QString &program)
{
    ExifToolProgram = program;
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
    // One finder for the whole import: it lists each folder once for the
    // sidecars of all the videos in it.
    GpsSourceFinder finder;
    for (const QString &path : VideoPaths)
        AddVideoAndGpsfile(path, finder);
}

void UVideoAndGpsfiles::AddVideoAndGpsfile(const QString &path, GpsSourceFinder &finder)
{
    if (std::optional<VideoAndGpsfile> e = Examine(path, finder))
        AppendOne(std::move(*e));
}

void UVideoAndGpsfiles::Append(const QList<VideoAndGpsfile> &entries)
{
    for (const VideoAndGpsfile &e : entries)
        AppendOne(e);
}

std::optional<VideoAndGpsfile> UVideoAndGpsfiles::Examine(const QString &path, GpsSourceFinder &finder)
{
    // One look at the file system for the name, date and time.
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return std::nullopt;
    VideoAndGpsfile e;
    e.VideoPath = path;
    e.FileName = info.fileName();
    // The camera's own time where its name or container tells it: a copied
    // card's file times are the copy's.
    // The GPS's first fix is asked for too: the player's own recorder names
    // its files by number, and its log alone tells when a drive began (for
    // trips; the columns show it only from the video itself).
    ExamineOptions examine;
    examine.finder = &finder;
    const RecordingInfo recording = examineRecording(info, examine);
    e.Recording = recording;
    const QDateTime shown = recording.startFromVideo() ? recording.start : info.lastModified();
    e.Date = shown.toString(QStringLiteral("yyyy-MM-dd"));
    e.Time = shown.toString(QStringLiteral("hh:mm"));
    e.GpsPath = GpsPathOf(path);
    if (!e.GpsPath.isEmpty() && QFileInfo::exists(e.GpsPath)) {
        e.GpsStatus = RateGpsLog(e.GpsPath);
        e.Source = GpsSourceKind::Log;
        e.SourcePath = e.GpsPath;
    } else {
        rateFromSource(e, finder);
    }
    if (e.FileName.isEmpty())
        return std::nullopt;
    return e;
}

void UVideoAndGpsfiles::AppendOne(VideoAndGpsfile e)
{
    e.Serial = NextSerial++;
    Entries.append(e);
    TripsDirty = true;
    if (e.Source == GpsSourceKind::None)
        askExifTool(e);
    emit VideoAdded(e.VideoPath);
}

void UVideoAndGpsfiles::CancelExifToolLookUps()
{
    LookUpsCancelled->store(true);
    ExifToolPool.clear();
    LookUpsCancelled = std::make_shared<std::atomic_bool>(false);
}

void UVideoAndGpsfiles::rateFromSource(VideoAndGpsfile &e, GpsSourceFinder &finder)
{
    // Without the recorder's log: GPS in the video or beside it, rated with
    // the log's rule. ExifTool is too slow to ask here.
    const GpsSource source = finder.find(e.VideoPath, QString());
    e.Source = source.kind;
    e.SourcePath = source.path;
    e.GpsStatus = !source.found() ? GpsNotExist : source.available() ? GpsAvailable : GpsUnavailable;
}

void UVideoAndGpsfiles::askExifTool(const VideoAndGpsfile &e)
{
    if (ExifToolProgram.isEmpty())
        return;
    ExifToolOptions options;
    options.program = ExifToolProgram;
    const QString video = e.VideoPath;
    const quint64 serial = e.Serial;
    const std::shared_ptr<std::atomic_bool> closing = Closing;
    const std::shared_ptr<std::atomic_bool> cancelled = LookUpsCancelled;
    ExifToolPool.start([this, video, serial, options, closing, cancelled] {
        // The catalogue closing sets the newest import's flag too, so one
        // flag ends a run either way.
        if (cancelled->load() || !exiftoolhint::worthAsking(video))
            return;
        GpsSourceFinder::Options find;
        find.exifTool = true;
        find.exifToolOptions = options;
        find.exifToolOptions.cancel = cancelled.get();
        const GpsSource source = GpsSourceFinder().find(video, QString(), find);
        if (!source.found() || cancelled->load() || closing->load())
            return;
        // The destructor waits for this task, so the catalogue is alive; the
        // answer is handled on the catalogue's own thread.
        const GpsSourceKind kind = source.kind;
        const bool available = source.available();
        QMetaObject::invokeMethod(
            this, [this, serial, kind, available] { exifToolAnswered(serial, kind, available); }, Qt::QueuedConnection);
    });
}

void UVideoAndGpsfiles::exifToolAnswered(quint64 serial, GpsSourceKind kind, bool available)
{
    for (int i = 0; i < Entries.size(); ++i) {
        VideoAndGpsfile &e = Entries[i];
        if (e.Serial != serial)
            continue;
        e.Source = kind;
        e.SourcePath = e.VideoPath;
        e.GpsStatus = available ? GpsAvailable : GpsUnavailable;
        emit GpsStatusChanged(i);
        return;
    }
    // Deleted in the meantime: nothing to tell.
}

void UVideoAndGpsfiles::DeleteVideoAndGpsfile(int Index)
{
    if (inRange(Index))
        Entries.removeAt(Index);
    TripsDirty = true;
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
