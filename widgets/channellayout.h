// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include <QList>
#include <QRect>
#include <QSize>

// Where each camera's picture goes on the video surface. libVLC keeps each
// picture's aspect ratio inside the rectangle it is given (black bars), so
// these are only places.
//
// Picture in picture: the large picture fills the surface, the others are
// small pictures along its bottom edge from the right, a quarter of the
// surface wide and 16:9, as far as they fit.
// The grid (full-screen video): every picture in a cell of the same size,
// in camera order, columns and rows for their count: 2 side by side, 3 and 4
// in two rows of two, 5 and 6 in two rows of three, up to 9 in three rows.
namespace channellayout {

constexpr int Margin = 8;

// count pictures (at least 1), large the index of the large one.
QList<QRect> pictureInPicture(QSize surface, int count, int large);
QList<QRect> grid(QSize surface, int count);
// Columns and rows of the grid.
QSize gridShape(int count);
// The picture at point, -1 when none: the small ones lie above the large.
int pictureAt(const QList<QRect> &places, int large, QPoint point);

} // namespace channellayout
