// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
//
// The map bridge: which page the map view shows for a recording, and
// starting playback once that page has loaded.

#include "mainwindow/drovana.h"

#include "catalogue/uvideoandgpsfiles.h"
#include "gps/gpslogdata.h"
#include "mainwindow/mapcalls.h"
#include "mainwindow/mappage.h"
#include "mainwindow/pagescripts.h"
#include "mainwindow/synctext.h"
#include "platform/memory.h"
#include "playback/uvlcwrapper.h"

#include <QDir>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>
#include <QPointer>
#include <QTimer>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// Logs above this size (some 65,000 lines) are read off the GUI thread.
constexpr qint64 LargeLogBytes = 4 * 1024 * 1024;

} // namespace

void Drovana::LoadPage(const QString &page)
{
    if (!qobject_cast<MapPage *>(GoogleMap->page())) {
        // Our pages only, and no window may open from them; the online page
        // fetches its map tiles from the network.
        GoogleMap->setPage(new MapPage(GoogleMap));
        GoogleMap->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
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
    case MapNoConnection:
        GpsLog->ClearRecords();
        GpsLog->LoadGpsLog(Catalogue->GetGpsPath(Clock->GetIndex()));
        VlcPlayer->PlayAtIndex();
        UpdateTimer->stop();
        UpdateTimer->start(250);
        return;
    default:
        return;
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
    GpsLog->ClearRecords();
    auto play = [this] {
        PlayedSince = 0;
        VlcPlayer->PlayAtIndex();
        UpdateTimer->stop();
        UpdateTimer->start(UpdateIntervalMs);
    };
    if (QFileInfo(gpsPath).size() < LargeLogBytes) {
        GpsLog->LoadGpsLog(gpsPath);
        play();
        return;
    }
    // A log of a day or more takes the GUI thread a noticeable while: read
    // it on a worker, keep the window live, and play once it is read, unless
    // the user has chosen something else meanwhile.
    LoadingGps = true;
    auto loaded = std::make_shared<GpsLogData>();
    QPointer<Drovana> self(this);
    QtConcurrent::run([loaded, gpsPath] { loaded->LoadGpsLog(gpsPath); })
        .then(this, [self, loaded, request, play] {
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
