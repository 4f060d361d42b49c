// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include <QHash>
#include <QList>

// The list's rows: one a moment. A recording folded into another (a rear
// camera's file of the moment its front shows) has no row of its own; its
// main recording's row stands for both. Rows are in catalogue order, and
// "index" is a catalogue position throughout, as in the engine's playlist.
class ListRows
{
public:
    ListRows() = default;
    // From every recording's TripPlan::foldedInto, by catalogue position. A
    // recording folded into one that is out of the list, into itself or into
    // one that is itself folded keeps a row of its own: the list never loses
    // a recording to a plan it cannot follow.
    explicit ListRows(const QList<int> &foldedInto);

    int count() const { return int(Rows.size()); }
    // The recording whose row this is, -1 out of range.
    int indexOf(int row) const { return row >= 0 && row < Rows.size() ? Rows.at(row) : -1; }
    // The row that shows a recording: a folded one's main row; -1 out of range.
    int rowOf(int index) const { return index >= 0 && index < RowOf.size() ? RowOf.at(index) : -1; }
    // The recordings folded into a row's recording, in catalogue order.
    QList<int> foldedInto(int main) const { return Folded.value(main); }
    // Everything a row stands for: its recording and those folded into it,
    // in catalogue order; empty out of range.
    QList<int> recordingsOf(int row) const;

private:
    QList<int> Rows; // row -> catalogue position
    QList<int> RowOf; // catalogue position -> row
    QHash<int, QList<int>> Folded; // main -> the ones folded into it
};
