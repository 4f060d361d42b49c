// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
//
// The trips of a card of 4,000 recordings: two channels of one-minute
// segments, 8-hour days, Novatek names in DCIM/Movie. Each file is a real
// MP4 layout, sparse: its pictures are a hole of a megabyte, its movie
// header after them, so that the name rules and the container reading do
// their real work and the card takes no room.
//   bench_trips                      examining and grouping, in process
//   bench_trips --make-card DIR      writes the card, to time
//                                    drovana-track trips DIR by hand
// And the list's rows of a catalogue of 10,000 recordings (5,000 moments of
// front and rear): worked out after a change of the list, and a page of
// ten rows read from them as a list refresh does.

#include "catalogue/examinerecording.h"
#include "catalogue/listrows.h"
#include "catalogue/trips.h"
#include "catalogue/uvideoandgpsfiles.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int Segments = 2000; // a channel
constexpr int PerDay = 8 * 60;
constexpr qint64 Hole = 1 << 20;

QByteArray u32(quint32 v)
{
    QByteArray b(4, 0);
    qToBigEndian(v, b.data());
    return b;
}

QByteArray box(const char *type, const QByteArray &payload)
{
    return u32(quint32(8 + payload.size())) + QByteArray(type, 4) + payload;
}

// A minute of video: 60,000 units of 1/1000 s; created 0 (no clock).
QByteArray movieHeader()
{
    return box("moov", box("mvhd", QByteArray(12, 0) + u32(1000) + u32(60000) + QByteArray(80, 0)));
}

QStringList makeCard(const QString &root)
{
    QDir().mkpath(root + QStringLiteral("/DCIM/Movie"));
    const QByteArray ftyp = box("ftyp", "isom\0\0\0\0isom");
    const QByteArray moov = movieHeader();
    const QDateTime first(QDate(2024, 3, 11), QTime(8, 0, 0), Qt::UTC);
    QStringList files;
    for (int s = 0; s < Segments; ++s) {
        const QDateTime day = first.addDays(s / PerDay);
        for (int channel = 0; channel < 2; ++channel) {
            const QDateTime t = day.addSecs(qint64(s % PerDay) * 60 + channel);
            const QString path = root
                + QStringLiteral("/DCIM/Movie/%1_%2%3.MP4")
                      .arg(t.toString(QStringLiteral("yyyy_MMdd_HHmmss")))
                      .arg(s * 2 + channel + 1, 3, 10, QLatin1Char('0'))
                      .arg(channel ? QLatin1Char('R') : QLatin1Char('F'));
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                qFatal("cannot write %s", qPrintable(path));
            f.write(ftyp + u32(quint32(8 + Hole)) + QByteArray("mdat"));
            f.seek(f.pos() + Hole);
            f.write(moov);
            files << path;
        }
    }
    return files;
}

void TripsOfCard(benchmark::State &state)
{
    QTemporaryDir dir;
    const QStringList files = makeCard(dir.path());
    qsizetype trips = 0;
    for (auto _ : state) {
        QList<RecordingInfo> infos;
        infos.reserve(files.size());
        for (const QString &f : files)
            infos.append(examineRecording(f));
        trips = groupTrips(infos).size();
        benchmark::DoNotOptimize(trips);
    }
    // Four whole days and a part of a fifth: one trip a day.
    if (trips != (Segments + PerDay - 1) / PerDay)
        state.SkipWithError("not a trip a day");
    state.SetItemsProcessed(state.iterations() * files.size());
}
BENCHMARK(TripsOfCard)->Unit(benchmark::kMillisecond);

// The catalogue of a card of front and rear one-minute segments, as an
// import leaves it (without touching the disk).
QList<VideoAndGpsfile> cardEntries(int recordings)
{
    QList<VideoAndGpsfile> entries;
    const QDateTime first(QDate(2024, 3, 11), QTime(8, 0, 0), Qt::UTC);
    for (int i = 0; i < recordings; ++i) {
        VideoAndGpsfile e;
        e.VideoPath = QStringLiteral("/card/DCIM/Movie/%1.MP4").arg(i);
        e.FileName = e.VideoPath.mid(16);
        e.Source = GpsSourceKind::Log;
        RecordingInfo &r = e.Recording;
        r.path = e.VideoPath;
        r.scheme = QStringLiteral("novatek");
        r.cameraRoot = QStringLiteral("/card");
        r.channel = i % 2 ? Channel::Rear : Channel::Front;
        r.start = first.addDays(i / 2 / PerDay).addSecs(qint64(i / 2 % PerDay) * 60 + i % 2);
        r.startSource = TimeSource::Name;
        r.durationMs = 60000;
        entries.append(e);
    }
    return entries;
}

void fillCatalogue(UVideoAndGpsfiles &catalogue, int recordings)
{
    catalogue.SetExifToolProgram(QString());
    catalogue.Append(cardEntries(recordings));
}

constexpr int CatalogueSize = 10000;

// What a change of the list costs: the trips planned again, the rows from them.
void RowsAfterChange(benchmark::State &state)
{
    UVideoAndGpsfiles catalogue;
    const QList<VideoAndGpsfile> entries = cardEntries(CatalogueSize);
    catalogue.SetExifToolProgram(QString());
    catalogue.Append(entries);
    int rows = 0;
    for (auto _ : state) {
        // Deleting the last rear makes the catalogue plan again; its front
        // keeps its row.
        catalogue.DeleteVideoAndGpsfile(catalogue.GetCount() - 1);
        rows = catalogue.GetRows().count();
        state.PauseTiming();
        catalogue.Append({entries.last()});
        state.ResumeTiming();
        benchmark::DoNotOptimize(rows);
    }
    if (rows != CatalogueSize / 2)
        state.SkipWithError("not a row a moment");
}
BENCHMARK(RowsAfterChange)->Unit(benchmark::kMillisecond);

// A list refresh between changes: a page of ten rows and their cameras.
void PageOfRows(benchmark::State &state)
{
    UVideoAndGpsfiles catalogue;
    fillCatalogue(catalogue, CatalogueSize);
    catalogue.GetRows();
    int page = 0;
    for (auto _ : state) {
        const ListRows &rows = catalogue.GetRows();
        int folded = 0;
        for (int r = 0; r < 10; ++r)
            folded += int(rows.foldedInto(rows.indexOf(page * 10 + r)).size());
        page = (page + 1) % (rows.count() / 10);
        benchmark::DoNotOptimize(folded);
    }
}
BENCHMARK(PageOfRows)->Unit(benchmark::kMicrosecond);

// The same page's rows found by asking every recording's plan, as without
// the kept rows: each GetTrip copies a plan.
void PageByEveryPlan(benchmark::State &state)
{
    UVideoAndGpsfiles catalogue;
    fillCatalogue(catalogue, CatalogueSize);
    for (auto _ : state) {
        QList<int> into;
        into.reserve(catalogue.GetCount());
        for (int i = 0; i < catalogue.GetCount(); ++i)
            into.append(catalogue.GetTrip(i).foldedInto);
        benchmark::DoNotOptimize(ListRows(into).count());
    }
}
BENCHMARK(PageByEveryPlan)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--make-card") == 0) {
        std::printf("%lld recordings under %s\n", (long long)makeCard(QString::fromLocal8Bit(argv[2])).size(), argv[2]);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
