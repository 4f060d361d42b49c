// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "widgets/frameless_geometry.h"

namespace frameless {

EdgeHit HitEdges(QPoint global, const QRect &frame, int edgeWidth)
{
    const int x = global.x();
    const int y = global.y();
    // QRect::right() is left + width - 1, so "right + 1" is the first
    // column outside the frame.
    const int l = frame.left();
    const int t = frame.top();
    const int r = frame.right();
    const int b = frame.bottom();
    const int w = edgeWidth;

    EdgeHit hit;
    hit.left = l <= x && x <= l + w;
    hit.right = r + 1 - w <= x && x <= r + 1;
    hit.top = t <= y && y <= t + w;
    hit.bottom = b + 1 - w <= y && y <= b + 1;
    hit.topLeft = hit.top && hit.left;
    hit.bottomLeft = hit.bottom && hit.left;
    hit.topRight = hit.top && hit.right;
    hit.bottomRight = hit.bottom && hit.right;
    hit.any = hit.left || hit.right || hit.top || hit.bottom;
    return hit;
}

std::optional<QRect> ResizedGeometry(const QRect &start, const EdgeHit &hit, QPoint global, QSize minimum)
{
    const int gx = global.x();
    const int gy = global.y();
    int left = start.left();
    int top = start.top();
    int right = start.right();
    int bottom = start.bottom();

    if (hit.topLeft) {
        left = gx;
        top = gy;
    } else if (hit.bottomLeft) {
        left = gx;
        bottom = gy;
    } else if (hit.topRight) {
        right = gx;
        top = gy;
    } else if (hit.bottomRight) {
        right = gx;
        bottom = gy;
    } else if (hit.left) {
        left = gx;
    } else if (hit.right) {
        right = gx;
    } else if (hit.top) {
        top = gy;
    } else if (hit.bottom) {
        bottom = gy;
    }

    if (right < left || bottom < top)
        return std::nullopt;

    // Past the minimum the dragged edge goes back to where it was, so the
    // window keeps its previous extent instead of snapping to the minimum.
    if (right - left + 1 < minimum.width()) {
        if (left == start.left())
            right = start.right();
        else
            left = start.left();
    }
    if (bottom - top + 1 < minimum.height()) {
        if (top == start.top())
            bottom = start.bottom();
        else
            top = start.top();
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

std::optional<Qt::CursorShape> ResizeCursor(const EdgeHit &hit)
{
    if (hit.topLeft || hit.bottomRight)
        return Qt::SizeFDiagCursor;
    if (hit.topRight || hit.bottomLeft)
        return Qt::SizeBDiagCursor;
    if (hit.left || hit.right)
        return Qt::SizeHorCursor;
    if (hit.top || hit.bottom)
        return Qt::SizeVerCursor;
    return std::nullopt;
}

} // namespace frameless
