// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers

// How long the online map page takes to take a whole recording's path: the
// player sends "setstart(...)", "clearPath()", one "appendPathNode(...)" per
// second of video and "showPath()", each as its own script run, then carries
// on. Measured is the time from the first call until a script sent after
// "showPath()" comes back, so the path is drawn by then.

#include "gps/gpsrecord.h"
#include "mainwindow/mapcalls.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

QWebEngineView *g_view = nullptr;

QString coordinate(int second)
{
    // A drive north-east at about 50 km/h, written like the GPS reader does.
    return QString::number(22.5 + second * 0.0001, 'f', 6) + ',' + QString::number(113.9 + second * 0.00012, 'f', 6);
}

// Sends a script and runs the event loop until its result is back.
QVariant roundTrip(const QString &script)
{
    QEventLoop loop;
    QVariant result;
    g_view->page()->runJavaScript(script, [&](const QVariant &v) {
        result = v;
        loop.quit();
    });
    loop.exec();
    return result;
}

void BM_SendAndDrawPath(benchmark::State &state)
{
    const int nodes = int(state.range(0));
    QStringList calls;
    for (int i = 0; i < nodes; ++i)
        calls.append(QStringLiteral("appendPathNode(") + coordinate(i) + ')');
    for (auto _ : state) {
        QWebEnginePage *page = g_view->page();
        page->runJavaScript(QStringLiteral("setstart(") + coordinate(0) + ')');
        page->runJavaScript(QStringLiteral("clearPath()"));
        for (const QString &call : std::as_const(calls))
            page->runJavaScript(call);
        page->runJavaScript(QStringLiteral("showPath()"));
        const QVariant drawn = roundTrip(QStringLiteral("drovanaMapState().drawnPoints"));
        if (drawn.toInt() != nodes) {
            state.SkipWithError("the path was not drawn");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * nodes);
}
BENCHMARK(BM_SendAndDrawPath)->Arg(600)->Arg(3600)->Unit(benchmark::kMillisecond)->UseRealTime();

// The path tick as the window sends it now: the page's fixed calls and the
// track's details (second, speed, clock of every node, the unit, events),
// built by the window's own call builder and joined as it joins them. Timed
// from the tick until the page answers with its coloured lines drawn. Speeds
// swing between 0 and 130 km/h every two minutes, so the line changes colour
// often (the worst case for the number of coloured pieces).
void BM_ColouredPathFromTick(benchmark::State &state)
{
    const int nodes = int(state.range(0));
    MapCalls calls;
    GpsRecord start;
    start.DataAvailable = true;
    start.Latitude = QStringLiteral("22.500000");
    start.Longitude = QStringLiteral("113.900000");
    start.SouthOrNorth = QStringLiteral("N");
    start.EastOrWest = QStringLiteral("E");
    calls.setStart(start).clearPath();
    QList<double> seconds, speeds, clock, eventSeconds, kinds;
    for (int i = 0; i < nodes; ++i) {
        const QString c = coordinate(i);
        calls.addCoordinateCall(QStringLiteral("appendPathNode"), c.section(',', 0, 0), c.section(',', 1, 1));
        seconds << i;
        speeds << 65 + 65 * std::sin(i * 2 * M_PI / 120);
        clock << 1614026756.0 + i;
        if (i % 180 == 90) {
            eventSeconds << i;
            kinds << (i / 180) % 3;
        }
    }
    calls.showPath().setPathInfo(seconds, speeds, clock).setSpeedUnit(0).setEvents(eventSeconds, kinds);
    const QStringList scripts = calls.scripts();
    for (auto _ : state) {
        for (const QString &script : scripts)
            g_view->page()->runJavaScript(script);
        const QVariant runs = roundTrip(QStringLiteral("drovanaMapState().colouredRuns"));
        if (runs.toInt() < 2) {
            state.SkipWithError("the path was not coloured");
            break;
        }
        state.counters["pieces"] = runs.toInt();
    }
    state.SetItemsProcessed(state.iterations() * nodes);
}
BENCHMARK(BM_ColouredPathFromTick)->Arg(3600)->Unit(benchmark::kMillisecond)->UseRealTime();

// The car moving on along a coloured hour: the dimmed part ahead is cut at
// the car's node, one second further each time.
void BM_PositionSecondTick(benchmark::State &state)
{
    int second = 0;
    for (auto _ : state) {
        ++second;
        roundTrip(QStringLiteral("setposition(") + coordinate(second % 3600) + QStringLiteral(");setPositionSecond(")
                  + QString::number(second % 3600) + ')');
    }
}
BENCHMARK(BM_PositionSecondTick)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Drawing alone: the nodes are collected already (in one script, not timed),
// and each run draws them as one line and fits the view to it.
void BM_ShowPathOnly(benchmark::State &state)
{
    const int nodes = int(state.range(0));
    roundTrip(QStringLiteral("clearPath(); for (var i = 0; i < %1; ++i) "
                             "appendPathNode(22.5 + i * 0.0001, 113.9 + i * 0.00012); 0")
                  .arg(nodes));
    for (auto _ : state) {
        if (roundTrip(QStringLiteral("showPath(); drovanaMapState().drawnPoints")).toInt() != nodes) {
            state.SkipWithError("the path was not drawn");
            break;
        }
    }
}
BENCHMARK(BM_ShowPathOnly)->Arg(3600)->Unit(benchmark::kMillisecond)->UseRealTime();

// One synchronisation tick on the map: the car's position and the check
// whether the view has to follow it.
void BM_SetPositionTick(benchmark::State &state)
{
    int second = 0;
    for (auto _ : state)
        roundTrip(QStringLiteral("setposition(") + coordinate(second++ % 3600) + ')');
}
BENCHMARK(BM_SetPositionTick)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    auto view = std::make_unique<QWebEngineView>();
    view->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    view->resize(460, 360);
    view->show();
    QSignalSpy loaded(view.get(), &QWebEngineView::loadFinished);
    view->setUrl(QUrl::fromLocalFile(QStringLiteral(DROVANA_RUN_DIR "/images/googlearth.html")));
    if (!loaded.wait(30000) || !loaded.first().first().toBool()) {
        std::fprintf(stderr, "the online map page did not load\n");
        return 1;
    }
    g_view = view.get();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
