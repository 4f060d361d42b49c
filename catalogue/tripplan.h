// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include "catalogue/recordinginfo.h"

#include <QList>

// A drive as it plays: the segments of one channel of a trip, in order,
// each placed on the trip's time line, and the event recordings that lie
// inside it. Indices are the list's (catalogue positions).
struct TripPlan
{
    struct Segment
    {
        int index = -1;
        qint64 startMs = 0; // from the trip's start
        qint64 lengthMs = 0;
        // The other cameras' recordings of this segment's moment, one per
        // entry of the plan's channels; -1 where that camera has none.
        QList<int> channels;
        qint64 endMs() const { return startMs + lengthMs; }
        // The recording of the plan's k-th other camera, -1 when none.
        int channelRecording(int k) const { return k >= 0 && k < channels.size() ? channels.at(k) : -1; }
    };
    QList<Segment> segments;
    // Event, manual and locked recordings whose time lies inside the trip.
    QList<Segment> inside;
    // The trip's place among the list's trips of more than one segment (the
    // same for each of its channels), for telling rows of one trip from the
    // next; -1 when it is not one.
    int number = -1;
    // The cameras that play beside the main one (the segments' own), in
    // channel order: every one any segment's moment holds.
    QList<Channel> channels;
    // The recording whose row this one is folded into: the main camera's of
    // its moment (its front where there is one); -1 when it has a row of its
    // own. Per recording, unlike the rest, which a drive's segments share.
    int foldedInto = -1;

    // More than one segment: a drive to play on across its cuts.
    bool isTrip() const { return segments.size() > 1; }
    qint64 lengthMs() const { return segments.isEmpty() ? 0 : segments.last().endMs(); }
    // The segment of the recording at index, -1 when it is none of them.
    int segmentOf(int index) const;
    // The segment a time of the trip falls in: the last one starting at or
    // before it (a gap between two plays the one after it); -1 when empty.
    int segmentAt(qint64 tripMs) const;
};

// The trips of the list's recordings, by position: each recording's plan.
// A recording that chains with no other is a plan of one segment.
QList<TripPlan> planTrips(const QList<RecordingInfo> &recordings);
