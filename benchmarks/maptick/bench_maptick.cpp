// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
//
// What one tick of the playback loop costs on the GUI thread while the online
// map page is shown: a steady tick (position, needle, curves, labels), and the
// tick that sends the whole path of a one-hour log, with the time until the
// page has drawn it. The window is the real one; its engine reports a clock
// the benchmark sets, so that every tick does the same work.

#include "catalogue/uvideoandgpsfiles.h"
#include "mainwindow/drovana.h"
#include "playback/uvlcwrapper.h"
#include "tests/support/fakeclock.h"
#include "tests/support/guiwatchdog.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Player
{
    QTemporaryDir card;
    FakeClock clock; // outlives the window that reads it
    std::unique_ptr<Drovana> window;
    QWebEngineView *map = nullptr;
};

// One hour of a real drive, one fixed line a second.
QByteArray hourLog()
{
    QFile real(QStringLiteral(DROVANA_REALDATA_DIR "/gps0001.log"));
    if (!real.open(QIODevice::ReadOnly))
        qFatal("no real recording to build the log from");
    QList<QByteArray> fixed;
    for (const QByteArray &line : real.readAll().split('\n'))
        if (line.startsWith('A'))
            fixed << line;
    QByteArray log;
    for (int i = 0; i < 3600; ++i)
        log += fixed.at(i % fixed.size()) + '\n';
    return log;
}

Player &player()
{
    static Player p;
    if (p.window)
        return p;
    QDir::setCurrent(QStringLiteral(DROVANA_RUN_DIR));
    QDir().mkpath(p.card.filePath(QStringLiteral("card/DCIM/100MEDIA")));
    QDir().mkpath(p.card.filePath(QStringLiteral("card/gps")));
    const QString video = p.card.filePath(QStringLiteral("card/DCIM/100MEDIA/MOVI0001.MOV"));
    QFile(video).open(QIODevice::WriteOnly);
    QFile log(p.card.filePath(QStringLiteral("card/gps/gps0001.log")));
    if (!log.open(QIODevice::WriteOnly) || log.write(hourLog()) < 0)
        qFatal("cannot write the log");
    log.close();

    DrovanaOptions options;
    options.clock = &p.clock;
    options.vlcArguments = {QStringLiteral("--vout=dummy"), QStringLiteral("--aout=dummy")};
    p.window = std::make_unique<Drovana>(nullptr, options);
    p.clock.indexSource = p.window->engine();
    p.window->resize(1115, 670);
    p.window->show();
    p.map = p.window->findChild<QWebEngineView *>(QStringLiteral("GoogleMap"));
    p.window->catalogue()->AddVideoAndGpsfiles({video});
    QMetaObject::invokeMethod(p.window.get(), "LoadMapToPlay", Q_ARG(int, 0));
    if (!QTest::qWaitFor([&] { return p.window->updateTimer()->isActive(); }, 30000))
        qFatal("the online page did not start the recording");
    p.window->updateTimer()->stop();
    p.clock.state = libvlc_Playing;
    p.clock.length = 3600 * 1000;
    return p;
}

void tick(Player &p)
{
    QMetaObject::invokeMethod(p.window.get(), "UpdateUIData");
}

// Waits until the page has run every script sent so far; returns false on time-out.
bool pageCaughtUp(Player &p)
{
    bool done = false;
    p.map->page()->runJavaScript(QStringLiteral("drovanaMapState().drawnPoints"),
                                 [&done](const QVariant &) { done = true; });
    return QTest::qWaitFor([&] { return done; }, 30000);
}

void SteadyMapTick(benchmark::State &state)
{
    Player &p = player();
    tick(p); // sends the path once
    pageCaughtUp(p);
    qint64 second = 0;
    for (auto _ : state) {
        p.clock.time = (second++ % 3500) * 1000 + 250;
        QElapsedTimer t;
        t.start();
        tick(p);
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        state.PauseTiming();
        QCoreApplication::processEvents(); // let the page take the call, as between real ticks
        state.ResumeTiming();
    }
}
BENCHMARK(SteadyMapTick)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(400);

void PathTick(benchmark::State &state)
{
    Player &p = player();
    std::vector<double> drawn;
    for (auto _ : state) {
        // The end of a recording forgets its path; the next playing tick sends it.
        p.clock.state = libvlc_Ended;
        tick(p);
        p.clock.state = libvlc_Playing;
        p.clock.time = 1000;
        pageCaughtUp(p);
        QElapsedTimer t;
        t.start();
        tick(p);
        const double onGuiThread = double(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(onGuiThread);
        if (!pageCaughtUp(p))
            state.SkipWithError("the page did not draw the path");
        drawn.push_back(double(t.nsecsElapsed()) / 1e6 - onGuiThread * 1e3);
    }
    std::sort(drawn.begin(), drawn.end());
    state.counters["drawn_after_ms"] = drawn.empty() ? 0 : drawn[drawn.size() / 2];
}
BENCHMARK(PathTick)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

// A recording whose log has a million lines (eleven and a half days): from
// the double-click to the playing loop, how long the GUI thread is ever away
// from its events. The log is read on a worker; only the import's rating
// reads it on the GUI thread.
void MillionLineLogStart(benchmark::State &state)
{
    Player &p = player();
    static qint64 importMs = -1;
    if (p.window->catalogue()->GetCount() < 2) {
        const QString video = p.card.filePath(QStringLiteral("card/DCIM/100MEDIA/MOVI0002.MOV"));
        QFile(video).open(QIODevice::WriteOnly);
        QFile log(p.card.filePath(QStringLiteral("card/gps/gps0002.log")));
        if (!log.open(QIODevice::WriteOnly))
            qFatal("cannot write the log");
        QByteArray lines;
        lines.reserve(70 * 1000000);
        for (int i = 0; i < 1000000; ++i)
            lines += QByteArrayLiteral("A,210225,204556,4650.4198,N,02927.7853,E,15.10,-0.65,0.05,0.44;\r\n");
        log.write(lines);
        log.close();
        QElapsedTimer t;
        t.start();
        p.window->catalogue()->AddVideoAndGpsfiles({video});
        importMs = t.elapsed();
    }
    qint64 largestGap = 0;
    for (auto _ : state) {
        GuiWatchdog watchdog;
        watchdog.start();
        QElapsedTimer t;
        t.start();
        QMetaObject::invokeMethod(p.window.get(), "LoadMapToPlay", Q_ARG(int, 1));
        if (!QTest::qWaitFor([&] { return p.window->updateTimer()->isActive() && !p.window->loadingGps(); }, 60000))
            state.SkipWithError("the recording did not start");
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        largestGap = qMax(largestGap, watchdog.stop());
        p.window->updateTimer()->stop();
    }
    state.counters["largest_gui_gap_ms"] = double(largestGap);
    state.counters["import_ms"] = double(importMs);
}
BENCHMARK(MillionLineLogStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the program composites its map view.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    player().window.reset();
    return 0;
}
