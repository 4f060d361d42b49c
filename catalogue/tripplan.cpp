// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "catalogue/tripplan.h"

#include "catalogue/trips.h"

#include <QHash>

#include <algorithm>

int TripPlan::segmentOf(int index) const
{
    for (int i = 0; i < segments.size(); ++i)
        if (segments.at(i).index == index)
            return i;
    return -1;
}

int TripPlan::segmentAt(qint64 tripMs) const
{
    if (segments.isEmpty())
        return -1;
    int found = 0;
    for (int i = 0; i < segments.size(); ++i)
        if (segments.at(i).startMs <= tripMs)
            found = i;
    // In a gap after a segment's end: the next one.
    if (tripMs >= segments.at(found).endMs() && found + 1 < segments.size())
        ++found;
    return found;
}

namespace {

qint64 lengthOf(const RecordingInfo &r)
{
    return qMax<qint64>(0, r.durationMs);
}

TripPlan single(int index, const RecordingInfo &r)
{
    TripPlan plan;
    plan.segments.append({index, 0, lengthOf(r)});
    return plan;
}

// The moments' other cameras, by main recording, and which recording is
// folded into which.
struct MomentIndex
{
    QHash<int, QList<int>> others; // main recording -> the others, in channel order
    QHash<int, int> mainOf; // other recording -> its main
};

MomentIndex indexMoments(const QList<Trip> &trips)
{
    MomentIndex index;
    for (const Trip &trip : trips)
        for (const Moment &m : trip.moments) {
            if (m.recordings.size() < 2)
                continue;
            const int main = m.recordings.first();
            index.others.insert(main, m.recordings.mid(1));
            for (int r : m.recordings.mid(1))
                index.mainOf.insert(r, main);
        }
    return index;
}

// Fills a plan's other cameras from the moments of its segments.
void addChannels(TripPlan &plan, const QList<RecordingInfo> &recordings, const MomentIndex &moments)
{
    QList<Channel> channels;
    for (const TripPlan::Segment &s : std::as_const(plan.segments))
        for (int r : moments.others.value(s.index))
            if (!channels.contains(recordings.at(r).channel))
                channels.append(recordings.at(r).channel);
    if (channels.isEmpty())
        return;
    std::sort(channels.begin(), channels.end());
    plan.channels = channels;
    for (TripPlan::Segment &s : plan.segments) {
        s.channels = QList<int>(channels.size(), -1);
        for (int r : moments.others.value(s.index))
            s.channels[channels.indexOf(recordings.at(r).channel)] = r;
    }
}

} // namespace

QList<TripPlan> planTrips(const QList<RecordingInfo> &recordings)
{
    QList<TripPlan> plans;
    plans.reserve(recordings.size());
    for (int i = 0; i < recordings.size(); ++i)
        plans.append(single(i, recordings.at(i)));
    // Only recordings that may chain are grouped: a card of files whose
    // times are unknown (each a trip of its own) costs a plan a file, not
    // the grouping's sorts and trips.
    QList<RecordingInfo> chaining;
    QList<int> indexOf;
    for (int i = 0; i < recordings.size(); ++i) {
        if (canChain(recordings.at(i))) {
            chaining.append(recordings.at(i));
            indexOf.append(i);
        }
    }
    QList<Trip> trips = groupTrips(chaining);
    for (Trip &trip : trips) {
        for (TripSegment &s : trip.segments)
            s.recording = indexOf.at(s.recording);
        for (Moment &m : trip.moments)
            for (int &r : m.recordings)
                r = indexOf.at(r);
    }
    const MomentIndex moments = indexMoments(trips);
    for (auto it = moments.others.cbegin(); it != moments.others.cend(); ++it)
        addChannels(plans[it.key()], recordings, moments);
    int number = 0;
    for (const Trip &trip : std::as_const(trips)) {
        // A channel's segments play as one drive: one plan a channel, all
        // of the trip's number.
        bool planned = false;
        for (Channel channel : trip.channels) {
            QList<int> chain;
            QList<int> inside;
            for (const TripSegment &s : trip.segments) {
                if (recordings.at(s.recording).channel != channel)
                    continue;
                (s.insideTrip ? inside : chain).append(s.recording);
            }
            // A segment whose length its container does not tell cannot be
            // placed on the drive's time line (nor told from a broken file):
            // such chains play as the recordings they are.
            const bool lengthsKnown
                = std::all_of(chain.begin(), chain.end(), [&](int i) { return recordings.at(i).durationMs > 0; });
            if (chain.size() < 2 || !lengthsKnown)
                continue;
            std::sort(chain.begin(), chain.end(),
                      [&](int a, int b) { return recordings.at(a).start < recordings.at(b).start; });
            TripPlan plan;
            plan.number = number;
            const QDateTime start = recordings.at(chain.first()).start;
            for (int k = 0; k < chain.size(); ++k) {
                const RecordingInfo &r = recordings.at(chain.at(k));
                // The trip's time line runs on the segments' own lengths:
                // what plays is what the files hold, however their names'
                // whole seconds place them.
                const qint64 at = k == 0 ? 0 : plan.segments.last().endMs();
                plan.segments.append({chain.at(k), at, lengthOf(r)});
            }
            for (int e : inside) {
                const qint64 at = qMax<qint64>(0, start.msecsTo(recordings.at(e).start));
                plan.inside.append({e, at, lengthOf(recordings.at(e))});
            }
            addChannels(plan, recordings, moments);
            for (const TripPlan::Segment &s : plan.segments)
                plans[s.index] = plan;
            planned = true;
        }
        if (planned)
            ++number;
    }
    for (auto it = moments.mainOf.cbegin(); it != moments.mainOf.cend(); ++it)
        plans[it.key()].foldedInto = it.value();
    return plans;
}
