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
#include "playback/playbacklog.h"
#include "playback/playbacksession.h"
#include "playback/uvlcwrapper.h"
#include "widgets/markedslider.h"
#include "widgets/udoubleclickedwidget.h"
#include "widgets/uspeedmeter.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QWebChannel>
#include <QWebEngineSettings>
#include <QWebEngineView>

// The colours of the event marks on the position slider, as on the map.
const QColor Drovana::EventColours[] = {QColor(0xff, 0x2d, 0x55), QColor(0x19, 0xe3, 0xff), QColor(0xff, 0x3d, 0xf5)};

namespace {

int speedUnitCode(SpeedUnit unit)
{
    return unit == SpeedUnit::Mph ? 1 : 0;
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
        connect(Bridge, &MapBridge::TripSeekRequested, this, &Drovana::SeekAcrossTrip);
        connect(CarSpeedMeter, &USpeedMeter::UnitChanged, this, [this](SpeedUnit unit) {
            if (WindowStatus->MapState == MapOnline && PathShown)
                RunMapCalls(MapCalls().setSpeedUnit(speedUnitCode(unit)));
        });
    }
    // Every request makes a pending report of an earlier page stale. The
    // view's own stop() is not called first: Qt WebEngine may carry it out
    // after the navigation that follows, which then never loads (seen with a
    // recording named on the command line while the start-up page loaded);
    // a new navigation ends the one before by itself.
    const QString file = QDir::current().absoluteFilePath(QStringLiteral("images/") + page);
    Pages.Ask(file);
    GoogleMap->setUrl(QUrl::fromLocalFile(file));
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
    ClearEvents();
    HidePlaybackFailure();
    // Stops the engine and gives up whatever start was pending (a log still
    // being read for the recording before is of no use now). A segment of a
    // drive plays as the drive.
    Session->Request(Index, Catalogue->GetTrip(Index));
    // The old recording's decoder has just gone: give its memory back.
    platform::releaseFreeMemory();
    const QString status = Catalogue->GetGpsStatus(Index);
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
    // The report does not say which page loaded: ask the page itself, and
    // act only if it is the one of the newest request (and, online, whether
    // it can reach its map service).
    AskLoadedPage(Pages.Current(), LoadedPageRechecks);
}

void Drovana::AskLoadedPage(quint64 request, int rechecks)
{
    QPointer<Drovana> self(this);
    GoogleMap->page()->runJavaScript(pagescripts::loadedPage(), [self, request, rechecks](const QVariant &result) {
        // A page that goes with the window answers its pending calls with
        // nothing, from its destructor: the window is half gone then, and
        // not even its pointer may be looked at.
        const QVariantList answer = result.toList();
        if (answer.size() != 3)
            return;
        if (!self || !self->Pages.IsCurrentPage(request, QUrl(answer.at(0).toString())))
            return;
        if (!answer.at(1).toBool()) {
            // Its page, still loading: asked for while the page before it
            // loaded (the start-up page, with a recording chosen at once),
            // Qt WebEngine may report the load it cut short as finished and
            // this one never.
            if (rechecks > 0)
                QTimer::singleShot(LoadedPageRecheckMs, self, [self, request, rechecks] {
                    if (self->Pages.Current() == request)
                        self->AskLoadedPage(request, rechecks - 1);
                });
            return;
        }
        self->PageLoaded(request, answer.at(2).typeId() == QMetaType::Bool && answer.at(2).toBool());
    });
}

void Drovana::PageLoaded(quint64 request, bool online)
{
    NotConnectedTimer->stop();
    // A page that reports twice starts its recording once.
    if (!Pages.Act(request))
        return;
    switch (WindowStatus->MapState) {
    case MapOnline: ContinueOnlineLoad(online); return;
    case MapNoGpsFile:
    case MapNoGpsInfo:
    case MapNoConnection: StartPlayback(); return;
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
    StartPlayback();
    MapStarted = true;
}

void Drovana::StartPlayback()
{
    // The recording this start was asked for: the session keeps it, and no
    // click can change it while the start is pending.
    const int index = Session->pendingIndex();
    if (index < 0 || index >= Catalogue->GetCount())
        return;
    QList<PlaybackSession::SegmentSource> sources;
    for (const TripPlan::Segment &s : Session->trip().segments)
        sources.append({Catalogue->GetVideoPath(s.index), Catalogue->GetGpsPath(s.index),
                        Catalogue->GetGpsStatus(s.index) != QLatin1String("Not Exist"), s.lengthMs});
    Session->Play(GpsLog, sources, Catalogue->GetExifToolProgram());
}

void Drovana::PlaybackStarted()
{
    // The current player's picture on top, and shown.
    VideoWindow->RaisePicture(VlcPlayer->CurrentPicture());
    VideoWindow->ShowPictures(true);
    ShowTrip();
    OpenChannels();
    PlayedSince = 0;
    UpdateTimer->stop();
    UpdateTimer->start(UpdateIntervalMs);
}

void Drovana::NotConnectedTimerHandler()
{
    qCDebug(lcPlayback) << "the online map page did not load in time";
    WindowStatus->MapState = MapNoConnection;
    LoadPage(QStringLiteral("no_connection.html"));
}

void Drovana::AddTrackDetails(MapCalls &calls, const QList<GpsRecord> &bySecond)
{
    QList<double> seconds, speeds, clock;
    for (qsizetype i = 0; i < bySecond.size(); ++i) {
        const GpsRecord &r = bySecond.at(i);
        if (!MapCalls::isPathNode(r))
            continue;
        seconds << double(i);
        speeds << r.Velocity;
        clock << MapCalls::utcSeconds(r);
    }
    // Seconds past the log's end repeat its last record: no jolt there. The
    // events are the whole trip's (the recording's own outside one), so that
    // N and Shift+N go on across its cuts; the page's path and the slider
    // mark those of the segment that plays.
    ClearEvents();
    const bool trip = Session->inTrip();
    const QList<GpsRecord> tripRecords = trip ? TripRecords() : QList<GpsRecord>();
    const int base = trip ? Session->gpsBase() : 0;
    QList<double> eventSeconds, kinds, tripKinds;
    QList<UMarkedSlider::Mark> marks;
    const qint64 length = Clock->GetLength();
    for (const GSensorEvent &e : gsensorevents::find(trip ? tripRecords : bySecond)) {
        EventSeconds << e.second;
        EventKinds << int(e.kind);
        tripKinds << double(int(e.kind));
        const int local = e.second - base;
        if (local < 0 || local >= bySecond.size())
            continue;
        eventSeconds << double(local);
        kinds << double(int(e.kind));
        if (length > 0)
            marks.append({double(local) * 1000 / double(length), EventColours[int(e.kind)]});
    }
    VideoTimeSlider->SetMarks(marks);
    calls.setPathInfo(seconds, speeds, clock)
        .setSpeedUnit(speedUnitCode(CarSpeedMeter->GetUnit()))
        .setEvents(eventSeconds, kinds);
    if (trip)
        AddTripTrack(calls, tripRecords, EventSeconds, tripKinds);
    // The bar's marks follow the events just found.
    ShowTrip();
}

void Drovana::ClearEvents()
{
    EventSeconds.clear();
    EventKinds.clear();
    VideoTimeSlider->SetMarks({});
}

void Drovana::SegmentChanged(int, int index)
{
    // The place on the trip moves to the new segment at once, not a tick later.
    ShowTrip();
    OpenChannels();
    // The picture of the player that plays now on top.
    VideoWindow->RaisePicture(VlcPlayer->CurrentPicture());
    // Its path, events and start on the page as it stands: no reload.
    PathShown = 0;
    EndedHandled = 0;
    PlayedSince = 0;
    // Its row, with the list turned to its page, as the next recording's.
    TurnListToRowOf(index);
}
