// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
//
// The map bridge: which page the map view shows for a recording, and
// starting playback once that page has loaded.

#include "mainwindow/drovana.h"

#include "catalogue/uvideoandgpsfiles.h"
#include "gps/gpslogdata.h"
#include "gps/gsensorevents.h"
#include "gps/sources/sourcefinder.h"
#include "mainwindow/mapbridge.h"
#include "mainwindow/mapcalls.h"
#include "mainwindow/mappage.h"
#include "mainwindow/pagescripts.h"
#include "mainwindow/synctext.h"
#include "platform/memory.h"
#include "playback/uvlcwrapper.h"
#include "widgets/markedslider.h"
#include "widgets/uspeedmeter.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QWebChannel>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// Logs above this size (some 65,000 lines) are read off the GUI thread.
constexpr qint64 LargeLogBytes = 4 * 1024 * 1024;

// The colours of the event marks on the position slider, as on the map.
const QColor EventColours[] = {QColor(0xff, 0x2d, 0x55), QColor(0x19, 0xe3, 0xff), QColor(0xff, 0x3d, 0xf5)};

int speedUnitCode(SpeedUnit unit)
{
    return unit == SpeedUnit::Mph ? 1 : 0;
}

// The recorder's clock of a record, seconds since 1970 UTC; -1 without one.
//   date "210225" (ddmmyy), time "204556" (hhmmss): 2025-02-21 20:45:56
double utcSeconds(const GpsRecord &r)
{
    if (r.Date.size() != 6 || r.Time.size() < 6)
        return -1;
    const QDate date = QDate::fromString(r.Date, QStringLiteral("ddMMyy")).addYears(100);
    const QTime time = QTime::fromString(r.Time.left(6), QStringLiteral("HHmmss"));
    if (!date.isValid() || !time.isValid())
        return -1;
    return double(QDateTime(date, time, Qt::UTC).toSecsSinceEpoch());
}

} // namespace

void Drovana::LoadPage(const QString &page)
{
    if (!qobject_cast<MapPage *>(GoogleMap->page())) {
        // Our pages only, and no window may open from them; the online page
        // fetches its map tiles from the network.
        auto *page = new MapPage(GoogleMap);
        GoogleMap->setPage(page);
        GoogleMap->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
        // The online page talks back through one object; the channel is set
        // before any page loads, so every page finds it from its start.
        auto *channel = new QWebChannel(page);
        Bridge = new MapBridge(Clock, channel);
        channel->registerObject(QStringLiteral("mapBridge"), Bridge);
        page->setWebChannel(channel);
        connect(Bridge, &MapBridge::SeekRequested, this, [this](qint64 ms) {
            VlcPlayer->SetTime(ms);
            RefreshPausedDisplays(true);
        });
        connect(CarSpeedMeter, &USpeedMeter::UnitChanged, this, [this](SpeedUnit unit) {
            if (WindowStatus->MapState == MapOnline && PathShown)
                RunMapCalls(MapCalls().setSpeedUnit(speedUnitCode(unit)));
        });
    }
    // Every request makes a pending "#isonline" answer stale.
    ++PageRequest;
    GoogleMap->setUrl(QUrl::fromLocalFile(QDir::current().absoluteFilePath(QStringLiteral("images/") + page)));
}

void Drovana::RunMapCalls(const MapCalls &calls)
{
    if (ScriptObserver)
        for (const QString &call : calls.texts())
            ScriptObserver(call);
    for (const QString &script : calls.scripts())
        GoogleMap->page()->runJavaScript(script);
}

void Drovana::LoadMapToPlay(int Index)
{
    if (Index < 0 || Index >= Catalogue->GetCount())
        return;
    // A log still being read for the recording before is of no use now.
    ++StartRequest;
    LoadingGps = false;
    ClearEvents();
    HidePlaybackFailure();
    VlcPlayer->Stop();
    // The old recording's decoder has just gone: give its memory back.
    platform::releaseFreeMemory();
    VlcPlayer->SetIndex(Index);
    const QString status = Catalogue->GetGpsStatus(Index);
    GoogleMap->stop();
    if (status == QLatin1String("Available")) {
        MapStarted = false;
        WindowStatus->MapState = MapOnline;
        LoadPage(QStringLiteral("googlearth.html"));
        NotConnectedTimer->start(NoConnectionTimeoutMs);
        return;
    }
    if (status == QLatin1String("Not Exist")) {
        WindowStatus->MapState = MapNoGpsFile;
        LoadPage(QStringLiteral("no_gps_file.html"));
    } else {
        WindowStatus->MapState = MapNoGpsInfo;
        LoadPage(QStringLiteral("no_gps_info.html"));
    }
}

void Drovana::LoadedToPaly(bool OK)
{
    if (!OK)
        return;
    NotConnectedTimer->stop();
    switch (WindowStatus->MapState) {
    case MapOnline: {
        if (MapStarted)
            return;
        // The page answers asynchronously; act only if no other page has
        // been asked for in the meantime.
        const quint64 request = PageRequest;
        QPointer<Drovana> self(this);
        GoogleMap->page()->runJavaScript(pagescripts::isOnline(), [self, request](const QVariant &result) {
            if (self && self->PageRequest == request && self->WindowStatus->MapState == MapOnline)
                self->ContinueOnlineLoad(result.typeId() == QMetaType::Bool && result.toBool());
        });
        return;
    }
    case MapNoGpsFile:
    case MapNoGpsInfo:
    case MapNoConnection: StartPlayback(VlcPlayer->GetIndex()); return;
    default: return;
    }
}

void Drovana::ContinueOnlineLoad(bool online)
{
    if (MapStarted)
        return;
    if (!online) {
        UpdateTimer->stop();
        WindowStatus->MapState = MapNoConnection;
        LoadPage(QStringLiteral("no_connection.html"));
        return;
    }
    const int index = Clock->GetIndex();
    if (index < 0 || index >= Catalogue->GetCount())
        return;
    StartPlayback(index);
    MapStarted = true;
}

void Drovana::StartPlayback(int index)
{
    const quint64 request = ++StartRequest;
    const QString gpsPath = Catalogue->GetGpsPath(index);
    const QString videoPath = Catalogue->GetVideoPath(index);
    GpsLog->ClearRecords();
    auto play = [this] {
        PlayedSince = 0;
        VlcPlayer->PlayAtIndex();
        UpdateTimer->stop();
        UpdateTimer->start(UpdateIntervalMs);
    };
    // Nothing was found at the import: nothing to read now. ExifTool may
    // still find GPS in the background; the row then says so.
    const bool noGps = Catalogue->GetGpsStatus(index) == QLatin1String("Not Exist");
    const QFileInfo log(gpsPath);
    if (noGps || (log.isFile() && log.size() < LargeLogBytes)) {
        if (!noGps)
            GpsLog->LoadGpsLog(gpsPath);
        play();
        return;
    }
    // A log of a day or more takes the GUI thread a noticeable while, and
    // GPS in the video or beside it is read through a file of another kind
    // (ExifTool's answer among them): read it on a worker, keep the window
    // live, and play once it is read, unless the user has chosen something
    // else meanwhile.
    LoadingGps = true;
    auto loaded = std::make_shared<GpsLogData>();
    QPointer<Drovana> self(this);
    QtConcurrent::run([loaded, videoPath, gpsPath] {
        loadRecordingGps(*loaded, videoPath, gpsPath);
    }).then(this, [self, loaded, request, play] {
        if (!self || self->StartRequest != request)
            return;
        self->LoadingGps = false;
        self->GpsLog->swap(*loaded);
        play();
    });
}

void Drovana::NotConnectedTimerHandler()
{
    WindowStatus->MapState = MapNoConnection;
    GoogleMap->stop();
    LoadPage(QStringLiteral("no_connection.html"));
}

void Drovana::AddTrackDetails(MapCalls &calls, const QList<GpsRecord> &bySecond)
{
    QList<double> seconds, speeds, clock;
    for (qsizetype i = 0; i < bySecond.size(); ++i) {
        const GpsRecord &r = bySecond.at(i);
        if (!r.DataAvailable)
            continue;
        seconds << double(i);
        speeds << r.Velocity;
        clock << utcSeconds(r);
    }
    // Seconds past the log's end repeat its last record: no jolt there.
    ClearEvents();
    QList<double> eventSeconds, kinds;
    QList<UMarkedSlider::Mark> marks;
    const qint64 length = Clock->GetLength();
    for (const GSensorEvent &e : gsensorevents::find(bySecond)) {
        EventSeconds << e.second;
        eventSeconds << double(e.second);
        kinds << double(int(e.kind));
        if (length > 0)
            marks.append({double(e.second) * 1000 / double(length), EventColours[int(e.kind)]});
    }
    VideoTimeSlider->SetMarks(marks);
    calls.setPathInfo(seconds, speeds, clock)
        .setSpeedUnit(speedUnitCode(CarSpeedMeter->GetUnit()))
        .setEvents(eventSeconds, kinds);
}

void Drovana::ClearEvents()
{
    EventSeconds.clear();
    VideoTimeSlider->SetMarks({});
}
