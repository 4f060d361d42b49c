// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "benchmarks/sync/camerareport.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace camerareport {

namespace {

// Sample and event stamps are in microseconds, picture times in milliseconds: SettleUs is compared
// with the first, the two below with the second.
constexpr qint64 SettleUs = 2000000;
constexpr qint64 MinuteMs = 60000;
constexpr qint64 NearCutMs = 1500;

// Takes its values by copy because it sorts them. An even count gives the upper middle value as
// the median, and the p90 index is rounded down: of 10 values, v[5] and v[8].
QString spread(std::vector<double> v)
{
    // Without values v.back() and the indexes below would have nothing to read.
    if (v.empty())
        return QStringLiteral("none");
    std::sort(v.begin(), v.end());
    return QStringLiteral("median %1, p90 %2, max %3 (n %4)")
        .arg(v[v.size() / 2], 0, 'f', 0)
        .arg(v[size_t(double(v.size() - 1) * 0.9)], 0, 'f', 0)
        .arg(v.back(), 0, 'f', 0)
        .arg(v.size());
}

// Steady play: from 2 s after the first sample, and not within 2 s of a
// seek being asked, nor from a pause to 2 s after its resume.
std::vector<bool> steadyFlags(const Input &in)
{
    const std::vector<Sample> &s = *in.samples;
    std::vector<std::pair<qint64, qint64>> unsteady;
    if (!s.empty())
        unsteady.push_back({s.front().us, s.front().us + SettleUs});
    // Pauses and resumes come in two lists and are paired by order alone, the first resume with
    // the first pause, so both must be in the order they were asked. A pause at 10 s with its
    // resume at 11 s makes 10 to 13 s unsteady.
    size_t pause = 0;
    for (const Event &e : *in.events) {
        qint64 from = e.askedUs;
        if (e.kind == Event::Resume && pause < in.pauses->size())
            from = in.pauses->at(pause++);
        unsteady.push_back({from, e.askedUs + SettleUs});
    }
    // A pause whose resume is not yet asked (the drive ended).
    for (; pause < in.pauses->size(); ++pause)
        unsteady.push_back({in.pauses->at(pause), std::numeric_limits<qint64>::max()});
    std::vector<bool> out;
    // One flag a sample, at the sample's own index, which print() relies on. The ranges may
    // overlap and include both their ends.
    for (const Sample &x : s)
        out.push_back(std::none_of(unsteady.begin(), unsteady.end(),
                                   [&](const auto &r) { return x.us >= r.first && x.us <= r.second; }));
    return out;
}

bool nearCut(const Input &in, qint64 ms)
{
    // The first entry is the drive's start, where no segment gives way to another, so it is
    // skipped; the min keeps the iterator valid for an empty list. A cut at 60000 ms covers 58500
    // to 61500.
    return std::any_of(in.cutsMs.begin() + std::min<size_t>(1, in.cutsMs.size()), in.cutsMs.end(),
                       [&](qint64 cut) { return std::abs(ms - cut) <= NearCutMs; });
}

// Sums up one camera's differences from the main picture, in ms and signed: negative when the
// camera shows an older moment.
struct Tally
{
    int read = 0, unread = 0, within = 0;
    qint64 worst = 0;
    double sum = 0;
    void add(qint64 d, bool inFrame)
    {
        ++read;
        within += inFrame;
        // Compared by size but kept with its sign, so that the table tells behind from ahead; of
        // two equally large the first stays.
        if (std::abs(d) > std::abs(worst))
            worst = d;
        sum += double(d);
    }
    // NAN, printed as such, sets a camera without readings apart from one that was read and scored
    // 0.
    double share() const { return read ? 100.0 * within / read : NAN; }
    double mean() const { return read ? sum / read : NAN; }
};

const char *kindName(int kind)
{
    return kind == Event::Resume ? "resume" : kind == Event::Forward ? "seek +5 s" : "seek -5 s";
}

} // namespace

bool withinFrame(const Sample &x, size_t p)
{
    // A time of -1 is no time at all, so either picture unread means not within. With frames of 40
    // and 33 ms a difference of 40 ms passes and 41 fails. frameMs needs an entry for each picture
    // in ms.
    if (p >= x.ms.size() || x.ms[p] < 0 || x.ms.front() < 0)
        return false;
    return std::abs(x.ms[p] - x.ms.front()) <= std::max(x.frameMs.front(), x.frameMs[p]);
}

bool inStep(const Sample &x)
{
    // Picture 0 is compared with itself, which fails only when it was not read.
    for (size_t p = 0; p < x.ms.size(); ++p)
        if (!withinFrame(x, p))
            return false;
    return !x.ms.empty();
}

bool print(const Input &in)
{
    const std::vector<Sample> &s = *in.samples;
    // Past this check the first and last sample and the last camera exist, which the code below
    // takes for granted.
    if (s.size() < 50 || in.cameras.isEmpty()) {
        printf("%zu samples, nothing to measure\n", s.size());
        return false;
    }
    const std::vector<bool> steady = steadyFlags(in);
    // The most pictures in one sample sets the number of table rows; a sample with fewer counts
    // the others as unread.
    const size_t pictures = std::max_element(s.begin(), s.end(), [](const Sample &a, const Sample &b) {
                                return a.ms.size() < b.ms.size();
                            })->ms.size();
    std::vector<Tally> all(pictures), cuts(pictures), first(pictures), last(pictures);
    int steadySamples = 0, mainUnread = 0, together = 0, togetherRead = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const Sample &x = s[i];
        if (!steady[i])
            continue;
        ++steadySamples;
        // Without the main picture there is nothing to compare with, so such a sample is counted
        // apart and stays out of togetherRead, the divisor of the overall share.
        if (x.ms.empty() || x.ms.front() < 0) {
            ++mainUnread;
            continue;
        }
        ++togetherRead;
        // inStep() looks only at the pictures a sample has, so one lacking a camera must be ruled
        // out by its size.
        together += inStep(x) && x.ms.size() == pictures;
        for (size_t p = 1; p < pictures; ++p) {
            if (p >= x.ms.size() || x.ms[p] < 0) {
                ++all[p].unread;
                continue;
            }
            const qint64 d = x.ms[p] - x.ms.front();
            const bool inFrame = withinFrame(x, p);
            all[p].add(d, inFrame);
            if (nearCut(in, x.ms.front()))
                cuts[p].add(d, inFrame);
            // In a drive under two minutes a sample can count for both: of 90 s, the one at 40 s
            // is in the first minute and in the last.
            if (x.ms.front() < MinuteMs)
                first[p].add(d, inFrame);
            if (x.ms.front() >= in.lengthMs - MinuteMs)
                last[p].add(d, inFrame);
        }
    }
    const int mirrored = int(std::count_if(s.begin(), s.end(), [](const Sample &x) { return x.mirrored; }));
    printf("rear picture read mirrored in %d of %zu samples\n", mirrored, s.size());
    printf("%zu samples over %.1f s, %d in steady play (%d with the main picture unread)\n", s.size(),
           double(s.back().us - s.front().us) / 1e6, steadySamples, mainUnread);
    printf("grab of the surface, ms: %s\n", qPrintable(spread(*in.grabMs)));
    printf("every camera within one frame of the main picture: %d/%d = %.2f %% of steady samples\n", together,
           togetherRead, togetherRead ? 100.0 * together / togetherRead : NAN);
    printf("| camera | fps, size | within one frame | worst, ms | mean, ms | unread | near cuts | first minute, "
           "mean ms | last minute, mean ms |\n|---|---|---|---|---|---|---|---|---|\n");
    for (size_t p = 1; p < pictures; ++p) {
        // Picture p belongs to camera p, so the list must be in the pictures' order, main first.
        // The clamp gives pictures beyond the list the last camera.
        const cameracard::Camera &c = in.cameras.at(qMin<int>(int(p), int(in.cameras.size()) - 1));
        printf("| %s | %d, %dx%d | %d/%d = %.2f %% | %+lld | %+.1f | %d | %d/%d = %.2f %% | %+.1f (n %d) | %+.1f (n "
               "%d) |\n",
               qPrintable(c.code), c.fps, c.size.width(), c.size.height(), all[p].within, all[p].read, all[p].share(),
               all[p].worst, all[p].mean(), all[p].unread, cuts[p].within, cuts[p].read, cuts[p].share(),
               first[p].mean(), first[p].read, last[p].mean(), last[p].read);
    }
    // Where steady samples missed, for a first look (the dump has them all).
    int listed = 0;
    for (size_t i = 0; i < s.size() && listed < 8; ++i) {
        // Samples with the main picture unread are left out here, having been counted above.
        if (!steady[i] || inStep(s[i]) || s[i].ms.empty() || s[i].ms.front() < 0)
            continue;
        ++listed;
        QStringList shown, clocks;
        for (size_t p = 0; p < s[i].ms.size(); ++p) {
            shown << QString::number(s[i].ms[p]);
            clocks << QString::number(s[i].steered[p]);
        }
        printf("  miss at %+.3f s (segment %d): pictures %s; players' clocks %s\n",
               double(s[i].us - s.front().us) / 1e6, s[i].segment, qPrintable(shown.join(' ')),
               qPrintable(clocks.join(' ')));
    }
    std::vector<double> seeks, resumes;
    int failed = 0;
    for (const Event &e : *in.events) {
        // recoveredUs is -1 until a recovery is recorded. Such events are counted apart, so the
        // spreads below describe completed recoveries only.
        if (e.failed || e.recoveredUs < 0) {
            ++failed;
            printf("  %s at %.1f s of the drive: not in step within 10 s\n", kindName(e.kind),
                   double(e.mainAtAsk) / 1000.0);
            continue;
        }
        const double ms = double(e.recoveredUs - e.askedUs) / 1000.0;
        (e.kind == Event::Resume ? resumes : seeks).push_back(ms);
    }
    const auto under = [](const std::vector<double> &v) {
        return int(std::count_if(v.begin(), v.end(), [](double ms) { return ms <= 500.0; }));
    };
    printf("in step again after a seek, ms: %s; within 0.5 s: %d/%zu\n", qPrintable(spread(seeks)), under(seeks),
           seeks.size());
    printf("in step again after a resume, ms: %s; within 0.5 s: %d/%zu\n", qPrintable(spread(resumes)), under(resumes),
           resumes.size());
    if (failed)
        printf("%d events never came back in step\n", failed);
    fflush(stdout);
    // Events that failed do not change the result; one steady sample with the main picture read is
    // enough.
    return togetherRead > 0;
}

void dump(const QString &path, const std::vector<Sample> &samples)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    // One row a sample: the pictures' times, then the players' clocks.
    out.write("us,segment,engineMs,pictures...,clocks...\n");
    // The number of columns follows the sample: two pictures and two clocks make 3 + 2 + 2 = 7.
    // Unread pictures are written as -1.
    for (const Sample &x : samples) {
        QStringList row{QString::number(x.us), QString::number(x.segment), QString::number(x.engineMs)};
        for (qint64 ms : x.ms)
            row << QString::number(ms);
        for (qint64 ms : x.steered)
            row << QString::number(ms);
        out.write(row.join(QLatin1Char(',')).toLatin1() + '\n');
    }
}

} // namespace camerareport
