// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
//
// drovana-playbench FILE...: the player exactly as `drovana FILE...` starts
// it (the same start-up, the same command line, the same first play),
// watched until the first recording has ended (the window going on to the
// next file named is its end too). Exits 0 only if the recording started
// once and played on the online map page with its path drawn; otherwise it
// says why on standard error and exits 3 (another page, or no path), 4
// (started more than once, or another recording before it played) or 5
// (never started, or never ended).
//
// At the end it prints what libVLC counted of each camera's pictures, one
// line a camera on standard error, the main picture's first:
//   pictures: front decoded=3598 displayed=1799 lost=0
// (libVLC 3 counts a decoded picture about twice; "lost" is what matters).

#include "app/startup.h"
#include "catalogue/namingrules.h"
#include "catalogue/recordinginfo.h"
#include "catalogue/uvideoandgpsfiles.h"
#include "mainwindow/drovana.h"
#include "playback/channelplayers.h"
#include "playback/picturestats.h"
#include "playback/playbacksession.h"
#include "playback/uvlcwrapper.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace {

struct Watch
{
    int starts = 0;
    bool online = true;
    int drawn = 0;
    bool played = false;
    int first = -1; // the index of the recording played first
    bool finished = false;
    // Each camera's counts, in the order they are printed. libVLC's counters
    // only grow while a picture plays, but a media's statistics may be gone
    // once it has ended: every reading is kept, field by field the largest.
    std::vector<std::pair<QString, PictureStats>> pictures;

    void count(const QString &channel, const PictureStats &now)
    {
        auto it = std::find_if(pictures.begin(), pictures.end(), [&](const auto &p) { return p.first == channel; });
        if (it == pictures.end())
            it = pictures.insert(pictures.end(), {channel, PictureStats()});
        it->second.decoded = std::max(it->second.decoded, now.decoded);
        it->second.displayed = std::max(it->second.displayed, now.displayed);
        it->second.lost = std::max(it->second.lost, now.lost);
    }
};

// The main picture is the recording named on the command line, as
// `drovana FILE` plays it; its camera is the one its name tells.
QString mainChannel()
{
    const QStringList args = QCoreApplication::arguments();
    return channelName(matchNamingRules(args.value(1)).channel);
}

void countPictures(Drovana &window, Watch &watch)
{
    watch.count(mainChannel(), window.engine()->GetPictureStats());
    if (ChannelPlayers *others = window.channels())
        for (int k = 0; k < others->count(); ++k)
            watch.count(others->channelName(k), others->pictureStats(k));
}

void printPictures(const Watch &watch)
{
    for (const auto &[channel, stats] : watch.pictures)
        std::fprintf(stderr, "pictures: %s decoded=%d displayed=%d lost=%d\n", qPrintable(channel), stats.decoded,
                     stats.displayed, stats.lost);
}

// The end of the watch: what was seen, and the exit status it earns.
void finish(Watch &watch)
{
    if (watch.finished)
        return;
    watch.finished = true;
    printPictures(watch);
    std::fprintf(stderr, "started %d time(s); map: %s page, %d points drawn\n", watch.starts,
                 watch.online ? "online" : "another", watch.drawn);
    if (watch.starts != 1) {
        std::fprintf(stderr, "drovana-playbench: the recording started %d times, not once\n", watch.starts);
        QCoreApplication::exit(4);
    } else if (!watch.online || watch.drawn == 0) {
        std::fprintf(stderr,
                     "drovana-playbench: the recording did not play on the online map page with "
                     "its path drawn\n");
        QCoreApplication::exit(3);
    } else {
        QCoreApplication::exit(0);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    return runDrovana(argc, argv, [](Drovana &window) {
        auto watch = std::make_shared<Watch>();
        // With several files named, the window goes on to the next one when
        // the first has ended (the rear file of a moment, say): that start
        // is the first one's end. Another recording starting before the
        // first played is a fault of the start-up.
        QObject::connect(window.session(), &PlaybackSession::Started, &window, [watch](int index) {
            if (watch->first < 0)
                watch->first = index;
            if (index == watch->first) {
                ++watch->starts;
                return;
            }
            if (!watch->played) {
                std::fprintf(stderr, "drovana-playbench: another recording started before the first played\n");
                watch->finished = true;
                QCoreApplication::exit(4);
                return;
            }
            finish(*watch);
        });
        auto *timer = new QTimer(&window);
        // What the map showed while the clip played: a run measured without
        // the online page and its path would compare the wrong thing.
        QObject::connect(timer, &QTimer::timeout, &window, [&window, watch] {
            if (watch->finished)
                return;
            UVlcWrapper *engine = window.engine();
            if (engine->GetState() == libvlc_Playing) {
                watch->played = true;
                countPictures(window, *watch);
                watch->online = watch->online && window.windowStatus()->MapState == Drovana::MapOnline;
                auto *map = window.findChild<QWebEngineView *>(QStringLiteral("GoogleMap"));
                map->page()->runJavaScript(
                    QStringLiteral("typeof drovanaMapState === 'function' ? drovanaMapState().drawnPoints : 0"),
                    [watch](const QVariant &points) { watch->drawn = qMax(watch->drawn, points.toInt()); });
            }
            if (!watch->played || engine->GetState() != libvlc_Ended)
                return;
            countPictures(window, *watch);
            finish(*watch);
        });
        timer->start(250);
        // `drovana FILE` starts its recording within a few seconds.
        QTimer::singleShot(30000, &window, [watch] {
            if (watch->starts > 0)
                return;
            std::fprintf(stderr, "drovana-playbench: the recording named on the command line never started\n");
            QCoreApplication::exit(5);
        });
    });
}
