// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

// The arithmetic of moving and resizing a frameless window by hand, kept
// apart from events and widgets so that it can be checked case by case.

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace frameless {

// Edges of a frame under one cursor position.
struct EdgeHit
{
    bool any = false;
    bool left = false;
    bool right = false;
    bool top = false;
    bool bottom = false;
    bool topLeft = false;
    bool bottomLeft = false;
    bool topRight = false;
    bool bottomRight = false;

    friend bool operator==(const EdgeHit &a, const EdgeHit &b)
    {
        return a.any == b.any && a.left == b.left && a.right == b.right && a.top == b.top && a.bottom == b.bottom
            && a.topLeft == b.topLeft && a.bottomLeft == b.bottomLeft && a.topRight == b.topRight
            && a.bottomRight == b.bottomRight;
    }
};

// Edge test of a global cursor position against a frame rectangle. The bands
// are deliberately lopsided: left and top cover edgeWidth + 1 pixels inside
// the frame, right and bottom edgeWidth pixels inside plus one just outside.
EdgeHit HitEdges(QPoint global, const QRect &frame, int edgeWidth);

// The geometry a resize drag asks for when the cursor is at `global`: the
// edges in `hit` jump to the cursor (a corner wins over its two sides).
// No value when the drag would turn the rectangle inside out. A dimension
// that would fall below `minimum` keeps its size from `start`.
std::optional<QRect> ResizedGeometry(const QRect &start, const EdgeHit &hit, QPoint global, QSize minimum);

// The resize cursor for a hover hit; no value on no edge.
std::optional<Qt::CursorShape> ResizeCursor(const EdgeHit &hit);

} // namespace frameless
