// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers

// How long the online map page takes to take a whole recording's path: the
// player sends "setstart(...)", "clearPath()", one "appendPathNode(...)" per
// second of video and "showPath()", each as its own script run, then carries
// on. Measured is the time from the first call until a script sent after
// "showPath()" comes back, so the path is drawn by then.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <cstdio>
#include <memory>

namespace {

QWebEngineView *g_view = nullptr;

QString coordinate(int second)
{
    // A drive north-east at about 50 km/h, written like the GPS reader does.
    return QString::number(22.5 + second * 0.0001, 'f', 6) + ','
           + QString::number(113.9 + second * 0.00012, 'f', 6);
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
