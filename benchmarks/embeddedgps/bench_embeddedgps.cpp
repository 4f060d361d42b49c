// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
//
// How fast the GPS embedded in a Novatek video is read: our reader against
// ExifTool on the same 3-minute file in one run, and a 4 GB file against a
// 30 MB one (only the index and the blocks are read, so size must not
// matter). The files are written by tools/gpsfixtures into a temporary
// folder in /tmp: a real log's first 180 seconds, one block a second spread
// over a sparse mdat, so the 4 GB file takes no disk space. They are deleted
// at the end.
// Run: build/benchmarks/embeddedgps/bench_embeddedgps
// (needs python3, ffmpeg and exiftool).

#include "gps/sources/embedded.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int seconds = 180;
constexpr qint64 size30MB = 30'000'000;
constexpr qint64 size4GB = 4'000'000'000; // under 2^32: Novatek's index offsets are 32-bit

QTemporaryDir &folder()
{
    static QTemporaryDir dir(QStringLiteral("/tmp/drovana-bench-embeddedgps-XXXXXX"));
    return dir;
}

QString novatekFile(qint64 size)
{
    const QString path = folder().filePath(QStringLiteral("novatek-%1.mp4").arg(size));
    if (QFile::exists(path))
        return path;
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QStringLiteral("python3"),
            {QStringLiteral(DROVANA_SOURCE_DIR "/tools/gpsfixtures/gpsfixtures.py"), QStringLiteral("novatek"),
             QStringLiteral("--log"), QStringLiteral(DROVANA_SOURCE_DIR "/tests/data/realdata/gps/gps0001.log"),
             QStringLiteral("--lines"), QString::number(seconds), QStringLiteral("--file-size"), QString::number(size),
             QStringLiteral("--out"), path});
    if (!p.waitForFinished(300000) || p.exitCode() != 0)
        qFatal("gpsfixtures failed for %s", qPrintable(path));
    return path;
}

void OurReader(benchmark::State &state)
{
    const QString path = novatekFile(state.range(0));
    qsizetype samples = 0;
    for (auto _ : state) {
        samples = readEmbeddedGps(path).size();
        benchmark::DoNotOptimize(samples);
    }
    if (samples != seconds)
        state.SkipWithError("not one sample a second");
    state.counters["file_MB"] = double(state.range(0)) / 1e6;
    state.counters["samples"] = double(samples);
}
BENCHMARK(OurReader)->Arg(size30MB)->Arg(size4GB)->Unit(benchmark::kMicrosecond);

void ExifTool(benchmark::State &state)
{
    const QString exiftool = QStandardPaths::findExecutable(QStringLiteral("exiftool"));
    if (exiftool.isEmpty()) {
        state.SkipWithError("exiftool is not installed");
        return;
    }
    const QString path = novatekFile(state.range(0));
    // Ours, timed here as well so that the ratio compares one moment's
    // machine load.
    const int ourRuns = 200;
    QElapsedTimer ours;
    ours.start();
    for (int i = 0; i < ourRuns; ++i)
        benchmark::DoNotOptimize(readEmbeddedGps(path));
    const double ourSeconds = ours.nsecsElapsed() / 1e9 / ourRuns;

    int lines = 0;
    QElapsedTimer theirs;
    theirs.start();
    for (auto _ : state) {
        QProcess p;
        p.start(exiftool,
                {QStringLiteral("-ee"), QStringLiteral("-n"), QStringLiteral("-q"), QStringLiteral("-q"),
                 QStringLiteral("-f"), QStringLiteral("-p"),
                 QStringLiteral("$SampleTime|$GPSDateTime|$GPSLatitude|$GPSLongitude|$GPSSpeed"), path});
        p.waitForFinished(300000);
        lines = int(p.readAllStandardOutput().count('\n'));
    }
    const double theirSeconds = theirs.nsecsElapsed() / 1e9 / double(state.iterations());
    // The log starts with two seconds without a fix, which ExifTool leaves out.
    if (lines < seconds - 2)
        state.SkipWithError("ExifTool found fewer fixes than the file has");
    state.counters["file_MB"] = double(state.range(0)) / 1e6;
    state.counters["ours_us"] = ourSeconds * 1e6;
    state.counters["exiftool_over_ours"] = theirSeconds / ourSeconds;
}
BENCHMARK(ExifTool)->Arg(size30MB)->Arg(size4GB)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
