// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "catalogue/listrows.h"

#include <algorithm>

ListRows::ListRows(const QList<int> &foldedInto)
{
    const int n = int(foldedInto.size());
    // A main is a recording folded into nothing; a folded one counts only
    // where its main is such a recording.
    const auto isMain = [&](int i) { return foldedInto.at(i) < 0 || foldedInto.at(i) >= n || foldedInto.at(i) == i; };
    const auto mainOf = [&](int i) {
        const int into = foldedInto.at(i);
        return !isMain(i) && isMain(into) ? into : i;
    };
    RowOf = QList<int>(n, -1);
    for (int i = 0; i < n; ++i) {
        if (mainOf(i) != i)
            continue;
        RowOf[i] = int(Rows.size());
        Rows.append(i);
    }
    for (int i = 0; i < n; ++i) {
        const int main = mainOf(i);
        if (main == i)
            continue;
        RowOf[i] = RowOf.at(main);
        Folded[main].append(i);
    }
}

QList<int> ListRows::recordingsOf(int row) const
{
    const int main = indexOf(row);
    if (main < 0)
        return {};
    QList<int> all = foldedInto(main);
    all.append(main);
    std::sort(all.begin(), all.end());
    return all;
}
