// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
//
// "Export track…" in the list's context menu: the track of a recording,
// found and read as the player and drovana-track find it, shifted as the
// window shows it, written as GPX, GeoJSON or CSV by the writers
// drovana-track uses. A recording that is a segment of a drive exports the
// whole drive, its segments' GPS read as the player reads it.

#include "mainwindow/drovana.h"

#include "catalogue/uvideoandgpsfiles.h"
#include "gps/gpslogdata.h"
#include "gps/sources/sourcefinder.h"
#include "gps/trackexport.h"
#include "gps/tripgps.h"
#include "mainwindow/gpsoffset.h"
#include "playback/playbackclock.h"
#include "playback/playbacksession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QSaveFile>
#include <QTableWidget>
#include <QtConcurrent/QtConcurrentRun>

namespace {

QString text(const char *source)
{
    return QCoreApplication::translate("Recording", source);
}

struct ExportFormat
{
    trackexport::Format format;
    const char *filter;
};

// The dialog's filters, the first being the default.
const ExportFormat ExportFormats[] = {
    {trackexport::Format::Gpx, QT_TRANSLATE_NOOP("Recording", "GPX track (*.gpx)")},
    {trackexport::Format::GeoJson, QT_TRANSLATE_NOOP("Recording", "GeoJSON (*.geojson)")},
    {trackexport::Format::Csv, QT_TRANSLATE_NOOP("Recording", "CSV table (*.csv)")},
};

// The name without our extension, so that choosing another format swaps it.
QString withoutOurSuffix(const QString &name)
{
    const QFileInfo info(name);
    if (trackexport::formatNamed(info.suffix().toLower()))
        return info.completeBaseName();
    return info.fileName();
}

struct ExportResult
{
    bool cancelled = false;
    bool noTrack = false;
    bool noFix = false;
    QString error;
};

// What one export reads and writes: one recording, or a drive's segments.
struct ExportJob
{
    QList<TripGpsSource> sources;
    QList<int> shifts; // each segment's shift
    QString name; // the track's name
    QString path;
    trackexport::Format format = trackexport::Format::Gpx;
    QString exifTool;
};

ExportResult writeTrack(const ExportJob &job, const std::atomic_bool *cancel)
{
    ExportResult result;
    ExifToolOptions exifTool;
    exifTool.program = job.exifTool;
    exifTool.cancel = cancel;
    GpsLogData log;
    QList<TrackSeconds::Segment> segments;
    if (job.sources.size() == 1) {
        loadRecordingGps(log, job.sources.first().video, job.sources.first().gpsPath, exifTool);
    } else {
        const QList<int> bases = readTripGps(log, job.sources, exifTool);
        for (qsizetype k = 0; k < bases.size(); ++k) {
            const TripGpsSource &s = job.sources.at(k);
            segments.append(
                {QFileInfo(s.video).completeBaseName(), job.shifts.at(k), bases.at(k), tripSegmentSeconds(s.lengthMs)});
        }
    }
    // ExifTool's answer is cut short by a cancel: what was read is a part.
    if (cancel->load()) {
        result.cancelled = true;
        return result;
    }
    if (log.GetLastIndex() < 0) {
        result.noTrack = true;
        return result;
    }
    // All or nothing: a half-written file must not pass for a track, and a
    // track without a fix, or one cancelled, leaves no file at all. QSaveFile
    // drops what it has not committed.
    QSaveFile file(job.path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.error = file.errorString();
        return result;
    }
    TrackSink out(&file);
    out.setCancel(cancel);
    const TrackSeconds seconds
        = segments.isEmpty() ? TrackSeconds(log, job.shifts.first()) : TrackSeconds(log, segments);
    switch (trackexport::write(job.format, seconds, job.name, out)) {
    case trackexport::Result::Written:
        if (cancel->load())
            result.cancelled = true;
        else if (!file.commit())
            result.error = file.errorString();
        break;
    case trackexport::Result::NoFix: result.noFix = true; break;
    case trackexport::Result::Failed:
        result.cancelled = out.cancelled();
        result.error = out.errorString();
        break;
    }
    return result;
}

} // namespace

Drovana::TrackExports::~TrackExports()
{
    Cancel = true;
    Workers.waitForDone();
}

void Drovana::ShowListMenu(QTableWidget *table, const QPoint &pos)
{
    const int row = table->rowAt(pos.y());
    if (row < 0)
        return;
    const int index = IndexOfRow(10 * WindowStatus->CurrentPage + (table == VideoListRight ? 5 : 0) + row);
    if (index < 0)
        return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("ListMenu"));
    QAction *exportTrack = menu.addAction(text("Export track\u2026"));
    connect(exportTrack, &QAction::triggered, this, [this, index] { ExportTrack(index); });
    // A clip of what plays: the marked range, or the seconds around the
    // nearest event.
    const bool plays = Clock->GetIndex() == index || (Session->inTrip() && Session->trip().segmentOf(index) >= 0);
    const libvlc_state_t state = Clock->GetState();
    QAction *exportClip = menu.addAction(text("Export clip\u2026"));
    exportClip->setEnabled(plays && (state == libvlc_Playing || state == libvlc_Paused));
    connect(exportClip, &QAction::triggered, this, [this] { ExportClip(); });
    menu.exec(table->viewport()->mapToGlobal(pos));
}

void Drovana::ExportTrack(int Index)
{
    if (Index < 0 || Index >= Catalogue->GetCount())
        return;
    const QFileInfo video(Catalogue->GetVideoPath(Index));
    // A segment of a drive exports the drive: the name says so.
    const TripPlan trip = Catalogue->GetTrip(Index);
    const QString suggested = trip.isTrip()
        ? QFileInfo(Catalogue->GetVideoPath(trip.segments.first().index)).completeBaseName() + QStringLiteral("_trip")
        : video.completeBaseName();
    QFileDialog dialog(this, text("Export Track"), video.absolutePath());
    dialog.setObjectName(QStringLiteral("ExportTrackDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt's own dialog, as for the import: the same look and behaviour on
    // every desktop.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList filters;
    for (const ExportFormat &f : ExportFormats)
        filters << text(f.filter);
    dialog.setNameFilters(filters);
    const auto formatOfFilter = [&filters](const QString &filter) {
        const qsizetype i = filters.indexOf(filter);
        return ExportFormats[i < 0 ? 0 : i].format;
    };
    const auto chooseFormat = [&dialog](trackexport::Format format, const QString &name) {
        const QString suffix = trackexport::formatName(format);
        dialog.setDefaultSuffix(suffix);
        dialog.selectFile(withoutOurSuffix(name) + QLatin1Char('.') + suffix);
    };
    dialog.selectNameFilter(filters.first());
    chooseFormat(ExportFormats[0].format, suggested);
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString &filter) {
        const QStringList typed = dialog.selectedFiles();
        chooseFormat(formatOfFilter(filter), typed.isEmpty() ? suggested : QFileInfo(typed.first()).fileName());
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().first();
    // A name typed with one of our extensions says the format itself.
    const auto typed = trackexport::formatNamed(QFileInfo(path).suffix().toLower());
    const trackexport::Format format = typed ? *typed : formatOfFilter(dialog.selectedNameFilter());
    ExportTrackTo(Index, path, trackexport::formatName(format));
}

void Drovana::ExportTrackTo(int Index, const QString &path, const QString &format)
{
    const auto chosen = trackexport::formatNamed(format);
    if (Index < 0 || Index >= Catalogue->GetCount() || !chosen)
        return;
    // The shift each recording is shown with: for the one up now the
    // window's own, even when the settings could not keep it.
    const auto shiftOf
        = [this](const QString &video) { return video == GpsOffsetVideo ? GpsOffset : gpsoffset::load(video); };
    ExportJob job;
    job.path = path;
    job.format = *chosen;
    job.exifTool = Catalogue->GetExifToolProgram();
    const QString video = Catalogue->GetVideoPath(Index);
    const TripPlan trip = Catalogue->GetTrip(Index);
    if (trip.isTrip()) {
        // The drive as the player plays it: every segment's GPS for exactly
        // its own seconds, each with its own shift.
        for (const TripPlan::Segment &s : trip.segments) {
            const QString v = Catalogue->GetVideoPath(s.index);
            job.sources.append({v, Catalogue->GetGpsPath(s.index),
                                Catalogue->GetGpsStatus(s.index) != QLatin1String("Not Exist"), s.lengthMs});
            job.shifts.append(shiftOf(v));
        }
        job.name = QFileInfo(job.sources.first().video).completeBaseName() + QStringLiteral("_trip");
    } else {
        job.sources.append({video, Catalogue->GetGpsPath(Index), true, 0});
        job.shifts.append(shiftOf(video));
        job.name = QFileInfo(video).completeBaseName();
    }
    const qsizetype joined = job.sources.size();
    ++ExportsRunning;
    // Off the GUI thread: a recording without a log of its own may have its
    // GPS read by ExifTool, which takes seconds; the window's closing
    // cancels it (TrackExports).
    QPointer<Drovana> self(this);
    const std::atomic_bool *cancel = &Exports.Cancel;
    QtConcurrent::run(&Exports.Workers, [job, cancel] {
        return writeTrack(job, cancel);
    }).then(this, [self, video, path, joined](const ExportResult &result) {
        if (!self)
            return;
        --self->ExportsRunning;
        if (result.cancelled)
            return;
        // The user asked for a file: a silent failure would leave them
        // believing it was written, and the window has no status line. A
        // drive's track says what it joined.
        QString message;
        QMessageBox::Icon icon = QMessageBox::Warning;
        if (result.noTrack)
            message = text("%1 has no GPS track to export.").arg(QFileInfo(video).fileName());
        else if (result.noFix)
            message = text("No GPS fix to export in %1.").arg(QFileInfo(video).fileName());
        else if (!result.error.isEmpty())
            message
                = text("The track could not be written to %1:\n%2").arg(QDir::toNativeSeparators(path), result.error);
        else if (joined > 1) {
            icon = QMessageBox::Information;
            message = text("The track of the drive's %1 segments, joined, was written to %2.")
                          .arg(joined)
                          .arg(QDir::toNativeSeparators(path));
        }
        if (message.isEmpty())
            return;
        auto *box = new QMessageBox(icon, text("Export Track"), message, QMessageBox::Ok, self);
        box->setObjectName(QStringLiteral("ExportTrackMessage"));
        // File names are shown as they are: "<b>x</b>.mp4" is a name, not
        // markup.
        box->setTextFormat(Qt::PlainText);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    });
}
