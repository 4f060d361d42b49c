// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "gps/gsensorevents.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gsensorevents {

namespace {

struct Vec
{
    double x, y, z;
};

Vec valuesOf(const GpsRecord &r)
{
    return {r.X, r.Y, r.Z};
}

double medianOf(std::vector<double> v)
{
    const auto mid = v.begin() + std::ptrdiff_t(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

// The log's gravity direction, as a unit vector; straight "up" in the
// camera's own frame when the log is too odd to tell.
Vec gravityOf(const QList<GpsRecord> &records)
{
    std::vector<double> xs, ys, zs;
    for (const GpsRecord &r : records) {
        if (!hasValues(r))
            continue;
        xs.push_back(r.X);
        ys.push_back(r.Y);
        zs.push_back(r.Z);
    }
    const Vec m{medianOf(xs), medianOf(ys), medianOf(zs)};
    const double n = std::sqrt(m.x * m.x + m.y * m.y + m.z * m.z);
    if (!(n > 0.1))
        return {0, 0, 1};
    return {m.x / n, m.y / n, m.z / n};
}

struct Candidate
{
    int second;
    GSensorEventKind kind;
    double strength;
};

} // namespace

bool hasValues(const GpsRecord &r)
{
    return std::isfinite(r.X) && std::isfinite(r.Y) && std::isfinite(r.Z) && (r.X != 0 || r.Y != 0 || r.Z != 0);
}

QList<GSensorEvent> find(const QList<GpsRecord> &records, double hardJumpG, double impactG)
{
    QList<GSensorEvent> events;
    if (std::none_of(records.cbegin(), records.cend(), hasValues))
        return events;
    const Vec up = gravityOf(records);
    const auto speedAt = [&](qsizetype i, double *out) {
        if (i < 0 || i >= records.size() || !records.at(i).DataAvailable)
            return false;
        *out = records.at(i).Velocity;
        return true;
    };

    std::vector<Candidate> found;
    for (qsizetype i = 1; i < records.size(); ++i) {
        const GpsRecord &before = records.at(i - 1);
        const GpsRecord &now = records.at(i);
        if (!hasValues(before) || !hasValues(now))
            continue;
        const Vec a = valuesOf(before), b = valuesOf(now);
        const Vec d{b.x - a.x, b.y - a.y, b.z - a.z};
        const double whole = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        const double vertical = d.x * up.x + d.y * up.y + d.z * up.z;
        const double horizontal = std::sqrt(std::max(0.0, whole * whole - vertical * vertical));
        if (whole >= impactG) {
            found.push_back({int(i), GSensorEventKind::Impact, whole});
        } else if (horizontal >= hardJumpG) {
            double v0 = 0, v1 = 0;
            const bool rose = speedAt(i - 2, &v0) && speedAt(i + 1, &v1) && v1 > v0;
            found.push_back(
                {int(i), rose ? GSensorEventKind::HardAcceleration : GSensorEventKind::HardBraking, horizontal});
        }
    }

    // Runs of nearby seconds become one event at their strongest second; an
    // impact in a run outranks braking, whatever the numbers.
    for (size_t k = 0; k < found.size();) {
        Candidate best = found[k];
        size_t next = k + 1;
        while (next < found.size() && found[next].second - found[next - 1].second <= MergeSeconds) {
            const Candidate &c = found[next];
            const bool cImpact = c.kind == GSensorEventKind::Impact;
            const bool bestImpact = best.kind == GSensorEventKind::Impact;
            if ((cImpact && !bestImpact) || (cImpact == bestImpact && c.strength > best.strength))
                best = c;
            ++next;
        }
        events.append({best.second, best.kind});
        k = next;
    }
    return events;
}

} // namespace gsensorevents
