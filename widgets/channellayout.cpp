// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "widgets/channellayout.h"

#include <cmath>

namespace channellayout {

QList<QRect> pictureInPicture(QSize surface, int count, int large)
{
    QList<QRect> places(qMax(count, 1));
    const QRect whole(QPoint(0, 0), surface);
    if (large < 0 || large >= places.size())
        large = 0;
    places[large] = whole;
    const int w = surface.width() / 4;
    const int h = w * 9 / 16;
    int right = surface.width() - Margin;
    for (int p = 0; p < places.size(); ++p) {
        if (p == large)
            continue;
        const QRect small(right - w, surface.height() - Margin - h, w, h);
        // Beyond the left edge there is no room: such a picture is not shown.
        places[p] = small.left() >= 0 && small.top() >= 0 ? small : QRect();
        right -= w + Margin;
    }
    return places;
}

QSize gridShape(int count)
{
    const int n = qMax(count, 1);
    const int columns = int(std::ceil(std::sqrt(double(n))));
    const int rows = (n + columns - 1) / columns;
    return {columns, rows};
}

QList<QRect> grid(QSize surface, int count)
{
    const QSize shape = gridShape(count);
    QList<QRect> places;
    for (int p = 0; p < qMax(count, 1); ++p) {
        const int column = p % shape.width();
        const int row = p / shape.width();
        // Integer edges shared by neighbours: no gap, no overlap.
        const int left = surface.width() * column / shape.width();
        const int right = surface.width() * (column + 1) / shape.width();
        const int top = surface.height() * row / shape.height();
        const int bottom = surface.height() * (row + 1) / shape.height();
        places.append(QRect(left, top, right - left, bottom - top));
    }
    return places;
}

int pictureAt(const QList<QRect> &places, int large, QPoint point)
{
    for (int p = 0; p < places.size(); ++p)
        if (p != large && places.at(p).contains(point))
            return p;
    return large >= 0 && large < places.size() && places.at(large).contains(point) ? large : -1;
}

} // namespace channellayout
