// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "benchmarks/sync/camerabench.h"

#include "benchmarks/sync/cameracard.h"
#include "benchmarks/sync/camerareport.h"
#include "benchmarks/sync/picturereading.h"
#include "catalogue/uvideoandgpsfiles.h"
#include "mainwindow/drovana.h"
#include "playback/channelplayers.h"
#include "playback/playbacksession.h"
#include "playback/uvlcwrapper.h"
#include "widgets/udoubleclickedwidget.h"

#include "tests/support/skin.h"
#include "tests/support/syncclips.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QRandomGenerator>
#include <QScreen>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <functional>

namespace camerabench {

namespace {

using camerareport::Event;
using camerareport::Sample;

// The card's cameras by the player's channel: its list is in channel order.
int cameraOf(Channel channel)
{
    switch (channel) {
    case Channel::Front: return 0;
    case Channel::Rear: return 1;
    case Channel::Interior:
    case Channel::Left: return 2;
    default: return 3;
    }
}

bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

class Bench
{
public:
    Bench(Drovana &window, const QList<cameracard::Camera> &cameras, const Options &options)
        : Window(window),
          Cameras(cameras),
          Opt(options),
          Surface(window.findChild<UDoubleClickedWidget *>(QStringLiteral("VideoWindow")))
    { }

    // One sample, in one turn of the event loop: one grab of the surface's
    // X window, every camera's picture cut out of it and read.
    void sample()
    {
        UVlcWrapper *engine = Window.engine();
        ChannelPlayers *channels = Window.channels();
        PlaybackSession *session = Window.session();
        Sample x;
        x.us = syncclips::nowUs();
        x.segment = session->segment();
        x.engineMs = session->tripMs(engine->GetShownTime());
        QElapsedTimer grabTime;
        grabTime.start();
        const QImage grab = QGuiApplication::primaryScreen()->grabWindow(Surface->winId()).toImage();
        GrabMs.push_back(double(grabTime.nsecsElapsed()) / 1e6);
        const int pictures = channels->count() + 1;
        for (int p = 0; p < pictures; ++p) {
            const Channel channel = p == 0 ? Channel::Front : channels->channel(p - 1);
            const cameracard::Camera &camera = Cameras.at(qMin(int(Cameras.size()) - 1, cameraOf(channel)));
            const auto *name = Surface->findChild<QLabel *>(QStringLiteral("ChannelName%1").arg(p));
            const QRect label = name && name->isVisible() ? name->geometry() : QRect();
            const QRect picture = picturereading::fitted(Surface->ChannelPlace(p), camera.size);
            // The rear picture is read both ways round: whether the player
            // mirrors it is counted, not assumed. Of two readings the one
            // nearer the main picture is taken (a picture read the wrong
            // way round passes the marker blocks only by chance).
            qint64 ms = -1;
            const qint64 near = p == 0 ? x.engineMs : x.ms.front();
            for (const bool mirrored : {false, true}) {
                if (mirrored && channel != Channel::Rear)
                    continue;
                const picturereading::Codes codes = picturereading::read(grab, picture, mirrored, label);
                if (codes.frame < 0 || near < 0)
                    continue;
                const qint64 read
                    = cameracard::pictureMs(picturereading::unwrapSecond(codes.second, near), codes.frame, camera.fps);
                if (ms < 0 || std::abs(read - near) < std::abs(ms - near)) {
                    ms = read;
                    if (channel == Channel::Rear)
                        x.mirrored = mirrored;
                }
            }
            x.ms.push_back(ms);
            x.frameMs.push_back(1000 / camera.fps);
            x.steered.push_back(p == 0 ? engine->GetShownTime() : channels->shownTime(p - 1));
        }
        Samples.push_back(x);
        track(x);
    }

    Drovana &Window;
    QList<cameracard::Camera> Cameras;
    Options Opt;
    UDoubleClickedWidget *Surface;
    std::vector<Sample> Samples;
    std::vector<Event> Events;
    std::vector<double> GrabMs;
    qint64 NextEventUs = -1;
    qint64 ResumeAtUs = -1;
    int EventsDone = 0;
    bool Finished = false;

private:
    // The seeks and pauses, one at a time, each once every camera is in
    // step again after the one before.
    void track(const Sample &x)
    {
        if (!Events.empty() && Events.back().recoveredUs < 0 && !Events.back().failed) {
            Event &e = Events.back();
            const bool landed
                = e.kind == Event::Resume ? x.ms.front() > e.mainAtAsk : (x.ms.front() - e.mainAtAsk) * e.kind >= 2500;
            if (landed && camerareport::inStep(x)) {
                if (e.run++ == 0)
                    e.candidateUs = x.us;
                // Five samples in a row (some 100 ms): not a follower passing
                // through the main picture's time on its way.
                if (e.run >= 5) {
                    e.recoveredUs = e.candidateUs;
                    NextEventUs = x.us + qint64(Opt.eventsEverySeconds) * 1000000;
                }
            } else {
                e.run = 0;
            }
            if (x.us - e.askedUs > 10000000) {
                e.failed = true;
                NextEventUs = x.us + qint64(Opt.eventsEverySeconds) * 1000000;
            }
        }
        if (Opt.eventsEverySeconds <= 0)
            return;
        if (NextEventUs < 0)
            NextEventUs = x.us + qint64(Opt.eventsEverySeconds) * 1000000;
        const qint64 tripLength = Window.session()->trip().lengthMs();
        const bool pending = !Events.empty() && Events.back().recoveredUs < 0 && !Events.back().failed;
        if (ResumeAtUs >= 0 && x.us >= ResumeAtUs) {
            ResumeAtUs = -1;
            Events.push_back({Event::Resume, x.us, x.ms.front()});
            QMetaObject::invokeMethod(&Window, "PauseButtonPlay");
            return;
        }
        if (pending || ResumeAtUs >= 0 || x.us < NextEventUs || x.ms.front() < 0 || x.engineMs > tripLength - 15000
            || Window.engine()->GetState() != libvlc_Playing)
            return;
        // In turn: five seconds on, five back (the arrow keys' seeks), a pause.
        const int turn = EventsDone++ % 3;
        if (turn < 2) {
            const int direction = turn == 0 ? Event::Forward : Event::Back;
            Events.push_back({direction, x.us, x.ms.front()});
            QMetaObject::invokeMethod(&Window, "SeekBy", Q_ARG(qint64, qint64(5000 * direction)));
        } else {
            // A second paused, then resumed: the resume is what is timed.
            Pauses.push_back(x.us);
            ResumeAtUs = x.us + 1000000;
            QMetaObject::invokeMethod(&Window, "PauseButtonPlay");
        }
    }

public:
    std::vector<qint64> Pauses;
};

} // namespace

int run(const Options &options)
{
    const QString card = QFileInfo(options.card).absoluteFilePath();
    DrovanaOptions drovanaOptions;
    drovanaOptions.vlcArguments = options.vlcArguments;
    Drovana window(nullptr, drovanaOptions);
    applySkin(window);
    window.show();
    window.ImportVideos({card});
    if (!waitFor([&] { return !window.importing(); }, 60000)) {
        fprintf(stderr, "the card's import did not end\n");
        return 3;
    }
    // The drive's first segment of its main camera: the earliest file of
    // the first camera, which the list shows (the others fold into it).
    int first = -1;
    int channelsInCard = 0;
    for (int i = 0; i < window.catalogue()->GetCount(); ++i) {
        const TripPlan trip = window.catalogue()->GetTrip(i);
        if (trip.foldedInto < 0 && trip.segments.size() > 0 && trip.segments.first().index == i) {
            first = i;
            channelsInCard = int(trip.channels.size()) + 1;
            break;
        }
    }
    if (first < 0) {
        fprintf(stderr, "no drive on the card\n");
        return 3;
    }
    const QList<cameracard::Camera> cameras = cameracard::cameras(channelsInCard);
    Bench bench(window, cameras, options);
    QMetaObject::invokeMethod(&window, "LoadMapToPlay", Q_ARG(int, first));
    if (!waitFor([&] { return window.engine()->GetState() == libvlc_Playing && window.channels()->count() > 0; },
                 60000)) {
        fprintf(stderr, "the drive did not start with its cameras\n");
        return 3;
    }
    if (options.grid)
        QMetaObject::invokeMethod(&window, "fullscreen");
    const TripPlan trip = window.session()->trip();
    const int segments = int(trip.segments.size());

    QTimer sampler;
    sampler.setTimerType(Qt::PreciseTimer);
    sampler.setSingleShot(true);
    // Gaps drawn between N/2 and 3N/2, as for the labels: a steady period
    // would sample every second at the same phase.
    QRandomGenerator jitter(20261216);
    QElapsedTimer played;
    played.start();
    QObject::connect(&sampler, &QTimer::timeout, &window, [&] {
        const libvlc_state_t state = window.engine()->GetState();
        const bool last = window.session()->segment() == segments - 1;
        if ((last && state == libvlc_Ended) || window.engine()->GetFailed()) {
            bench.Finished = last && state == libvlc_Ended;
            QCoreApplication::exit(0);
            return;
        }
        if (played.elapsed() > trip.lengthMs() + 300000) {
            QCoreApplication::exit(0);
            return;
        }
        bench.sample();
        sampler.start(options.sampleMs / 2 + int(jitter.bounded(options.sampleMs + 1)));
    });
    sampler.start(options.sampleMs);
    QApplication::exec();

    printf("%d cameras, %d segments of the drive, %.0f s; %s view, surface %dx%d; sampled every %d ms on average "
           "(jittered); libVLC options: %s\n",
           channelsInCard, segments, double(trip.lengthMs()) / 1000.0, options.grid ? "grid" : "picture-in-picture",
           bench.Surface->width(), bench.Surface->height(), options.sampleMs,
           qPrintable(options.vlcArguments.join(' ')));
    camerareport::Input in;
    in.cameras = cameras;
    in.samples = &bench.Samples;
    in.events = &bench.Events;
    in.pauses = &bench.Pauses;
    in.grabMs = &bench.GrabMs;
    for (const TripPlan::Segment &s : trip.segments)
        in.cutsMs.push_back(s.startMs);
    in.lengthMs = trip.lengthMs();
    const bool ok = camerareport::print(in) && bench.Finished;
    if (!bench.Finished)
        printf("the drive did not play to its end\n");
    if (!options.dump.isEmpty())
        camerareport::dump(options.dump, bench.Samples);
    return ok ? 0 : 3;
}

} // namespace camerabench
