// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers

// Fuzzes the MP4 box walker and every reader of GPS embedded in a video, on
// the input as the whole file (in memory, read through the same seeking
// interface the program uses on files).
// Properties:
//  - the boxes of a level lie inside their range, in order, without overlap,
//    and never more than the cap;
//  - Novatek samples are the index's blocks: whole seconds, rising;
//  - 70mai samples have the camera's own whole seconds;
//  - every fix has a position on the globe;
//  - the single entry point gives what the first reader with a result gives.

#include "fuzzcheck.h"
#include "gps/sources/70maigps.h"
#include "gps/sources/blackvuegps.h"
#include "gps/sources/bytesource.h"
#include "gps/sources/embedded.h"
#include "gps/sources/mp4boxes.h"
#include "gps/sources/novatekgps.h"
#include "gps/sources/texttrackgps.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

void checkLevel(ByteSource &source, const QList<Mp4Box> &boxes, qint64 begin, qint64 end, int depth)
{
    FUZZ_CHECK(boxes.size() <= maxMp4Children, QStringLiteral("%1 boxes").arg(boxes.size()));
    qint64 at = begin;
    for (const Mp4Box &box : boxes) {
        FUZZ_CHECK(box.offset == at && box.size >= box.headerSize && box.end() <= end,
                   QStringLiteral("box at %1 size %2 in [%3, %4), expected at %5")
                       .arg(box.offset)
                       .arg(box.size)
                       .arg(begin)
                       .arg(end)
                       .arg(at));
        at = box.end();
        // Containers the readers open; a few levels are enough to reach stbl.
        if (depth < 5)
            checkLevel(source, mp4Children(source, box), box.dataOffset(), box.end(), depth + 1);
    }
}

void checkFixes(const QList<GpsSample> &samples, const char *reader)
{
    for (const GpsSample &s : samples) {
        if (s.fix)
            FUZZ_CHECK(std::abs(s.latitude) <= 90 && std::abs(s.longitude) <= 180,
                       QStringLiteral("%1: fix at %2, %3").arg(QLatin1String(reader)).arg(s.latitude).arg(s.longitude));
    }
}

bool sameSamples(const QList<GpsSample> &a, const QList<GpsSample> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const bool same = (a[i].second == b[i].second || (std::isnan(a[i].second) && std::isnan(b[i].second)))
            && a[i].fix == b[i].fix && a[i].utc == b[i].utc;
        if (!same)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    MemoryByteSource source(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    const QList<Mp4Box> top = mp4TopLevel(source);
    checkLevel(source, top, 0, qint64(size), 0);

    const QList<GpsSample> novatek = readNovatekGps(source, top);
    double previous = -1;
    for (const GpsSample &s : novatek) {
        FUZZ_CHECK(s.second == std::floor(s.second) && s.second > previous,
                   QStringLiteral("Novatek second %1 after %2").arg(s.second).arg(previous));
        previous = s.second;
    }
    checkFixes(novatek, "Novatek");

    const QList<GpsSample> mai = read70maiGps(source, top);
    for (const GpsSample &s : mai)
        FUZZ_CHECK(s.second >= 0 && s.second <= 4294967295.0 && s.second == std::floor(s.second),
                   QStringLiteral("70mai second %1").arg(s.second));
    checkFixes(mai, "70mai");

    const QList<GpsSample> blackVue = readBlackVueGps(source, top);
    checkFixes(blackVue, "BlackVue");
    const QList<GpsSample> text = readTextTrackGps(source, top);
    checkFixes(text, "text track");

    const QList<GpsSample> first = !novatek.isEmpty() ? novatek
        : !mai.isEmpty()                              ? mai
        : !blackVue.isEmpty()                         ? blackVue
                                                      : text;
    FUZZ_CHECK(sameSamples(readEmbeddedGps(source), first), QStringLiteral("entry point differs from its readers"));
    return 0;
}
