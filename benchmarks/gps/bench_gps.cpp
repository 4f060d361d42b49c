// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
//
// How fast the player reads a GPS log and imports a card's recordings, with
// the recorder's logs or with GPS inside the videos or beside them.
// Run: build/benchmarks/gps/bench_gps  (the file cache is warm after the
// first iteration, as it is when a user picks a recording twice).

#include "catalogue/uvideoandgpsfiles.h"
#include "gps/gpslogdata.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A plausible drive: one line a second, mostly fixed, some seconds without.
QByteArray driveLog(int seconds)
{
    QByteArray out;
    out.reserve(qsizetype(seconds) * 72);
    for (int s = 0; s < seconds; ++s) {
        const bool fix = (s % 97) != 13;
        const int hh = (s / 3600) % 24, mm = (s / 60) % 60, ss = s % 60;
        char line[160];
        int n;
        if (fix)
            n = std::snprintf(line, sizeof line, "A,130522,%02d%02d%02d,%09.4f,N,%010.4f,E,%.1f,%.2f,%.2f,%.2f;\r\n",
                              hh, mm, ss, 2232.1234 + s * 0.0011, 11356.5678 + s * 0.0013, 30.0 + (s % 40),
                              (s % 21 - 10) / 100.0, (s % 13 - 6) / 100.0, 0.98);
        else
            n = std::snprintf(line, sizeof line, "V,130522,%02d%02d%02d,,,,,0.0,0.00,0.00,0.00;\r\n", hh, mm, ss);
        out.append(line, n);
    }
    return out;
}

void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Google Benchmark calls a benchmark several times while it settles the
// iteration count; make each log only once so that making it is not measured.
QString driveLogFile(int seconds)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("drive%1.log").arg(seconds));
    if (!QFileInfo::exists(path))
        writeFile(path, driveLog(seconds));
    return path;
}

void LoadGpsLog(benchmark::State &state)
{
    const int seconds = int(state.range(0));
    const QString path = driveLogFile(seconds);
    GpsLogData reader;
    for (auto _ : state) {
        reader.ClearRecords(); // as the map bridge does before every load
        reader.LoadGpsLog(path);
        benchmark::DoNotOptimize(reader.GetLastIndex());
    }
    if (reader.GetLastIndex() != seconds - 1)
        state.SkipWithError("not one record a line");
    state.SetItemsProcessed(state.iterations() * seconds); // items = log lines
}
BENCHMARK(LoadGpsLog)->Arg(3600)->Arg(86400)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Loading, then taking every record apart once, as a full export does.
void LoadAndReadEveryRecord(benchmark::State &state)
{
    const int seconds = int(state.range(0));
    const QString path = driveLogFile(seconds);
    GpsLogData reader;
    for (auto _ : state) {
        reader.ClearRecords();
        reader.LoadGpsLog(path);
        double sum = 0;
        for (int i = 0; i <= reader.GetLastIndex(); ++i)
            sum += reader.GetRecord(i).Velocity;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * seconds);
}
BENCHMARK(LoadAndReadEveryRecord)->Arg(3600)->Arg(86400)->Unit(benchmark::kMillisecond);

void LoadRealRecordings(benchmark::State &state)
{
    const QDir dir(QStringLiteral(DROVANA_REALDATA_DIR));
    const QStringList logs = dir.entryList({QStringLiteral("*.log")}, QDir::Files);
    if (logs.isEmpty()) {
        state.SkipWithError("no real recordings");
        return;
    }
    GpsLogData reader;
    qint64 records = 0;
    for (auto _ : state) {
        records = 0;
        for (const QString &name : logs) {
            reader.ClearRecords();
            reader.LoadGpsLog(dir.filePath(name));
            records += reader.GetLastIndex() + 1;
        }
    }
    state.SetItemsProcessed(state.iterations() * records);
}
BENCHMARK(LoadRealRecordings)->Unit(benchmark::kMillisecond);

// A card of recordings with three-minute logs, imported and rated at once.
void ImportCard(benchmark::State &state)
{
    const int count = int(state.range(0));
    QTemporaryDir dir;
    const QByteArray log = driveLog(180);
    QStringList videos;
    for (int i = 0; i < count; ++i) {
        const QString number = QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
        videos << dir.filePath(QStringLiteral("card/DCIM/100MEDIA/MOVI%1.MOV").arg(number));
        writeFile(videos.last(), QByteArray());
        writeFile(dir.filePath(QStringLiteral("card/gps/gps%1.log").arg(number)), log);
    }
    for (auto _ : state) {
        UVideoAndGpsfiles catalogue;
        catalogue.AddVideoAndGpsfiles(videos);
        if (catalogue.GetCount() != count)
            state.SkipWithError("recordings lost on import");
        benchmark::DoNotOptimize(catalogue.GetGpsStatus(count - 1));
    }
}
BENCHMARK(ImportCard)->Arg(1000)->Unit(benchmark::kMillisecond);

QByteArray fixture(const QString &relative)
{
    QFile f(QStringLiteral(DROVANA_TESTDATA_DIR "/") + relative);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(f.fileName()));
    return f.readAll();
}

// A card of recordings without the recorder's logs: GPS inside each video
// (Novatek, BlackVue and a QuickTime text track in turn), or in a sidecar
// file beside it. Imported and rated at once; the file cache is warm.
void ImportCardWithoutLogs(benchmark::State &state)
{
    const int count = int(state.range(0));
    const bool sidecars = state.range(1) != 0;
    const QList<QPair<QByteArray, QString>> embedded = {
        {fixture(QStringLiteral("gpsfixtures/novatek-nofix-start.mp4")), QStringLiteral("mp4")},
        {fixture(QStringLiteral("gpsfixtures/blackvue-gsensor-west.mp4")), QStringLiteral("mp4")},
        {fixture(QStringLiteral("gpsfixtures/text-nofix-start.mov")), QStringLiteral("mov")},
    };
    const QList<QPair<QByteArray, QString>> beside = {
        {fixture(QStringLiteral("sidecars/FILE0002.NMEA")), QStringLiteral("NMEA")},
        {fixture(QStringLiteral("sidecars/20180802_161448_NF.gps")), QStringLiteral("gps")},
        {fixture(QStringLiteral("sidecars/REC_0003.gpx")), QStringLiteral("gpx")},
    };
    QTemporaryDir dir;
    QStringList videos;
    for (int i = 0; i < count; ++i) {
        const QString base = dir.filePath(QStringLiteral("card/DCIM/100MEDIA/REC_%1.").arg(i, 4, 10, QLatin1Char('0')));
        if (sidecars) {
            const auto &s = beside.at(i % beside.size());
            videos << base + QStringLiteral("MP4");
            writeFile(videos.last(), QByteArray(4096, '\0'));
            writeFile(base + s.second, s.first);
        } else {
            const auto &v = embedded.at(i % embedded.size());
            videos << base + v.second;
            writeFile(videos.last(), v.first);
        }
    }
    for (auto _ : state) {
        UVideoAndGpsfiles catalogue;
        catalogue.SetExifToolProgram(QString());
        catalogue.AddVideoAndGpsfiles(videos);
        if (catalogue.GetCount() != count || catalogue.GetGpsStatus(count - 1) == QLatin1String("Not Exist"))
            state.SkipWithError("recordings lost on import, or their GPS not found");
        benchmark::DoNotOptimize(catalogue.GetGpsStatus(count - 1));
    }
}
BENCHMARK(ImportCardWithoutLogs)
    ->ArgNames({"recordings", "sidecars"})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
