// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "mainwindow/windowlayout.h"

WindowLayout computeWindowLayout(QSize window)
{
    const int W = window.width();
    const int H = window.height();
    const int R = W - 475;       // width of the video column
    const int V = H - 310;       // height of the video surface and of the map
    const int M = (W - 510) / 2; // reference x of the two button rows

    WindowLayout l;
    l.Header_Center = QRect((W - 300) / 2, 0, 300, 50);
    l.Header_Left = QRect(0, 0, (W - 300) / 2, 50);
    // With an odd width the strips leave the last pixel column free.
    l.Header_Right = QRect((W + 300) / 2, 0, (W - 300) / 2, 50);
    l.VideoWindow = QRect(5, 55, R, V);
    l.GoogleMap = QRect(W - 465, 55, 460, V);
    l.VideoTimeSlider = QRect(5, V + 108, (4 * R) / 6, 20);
    l.VideoVolumnSlider = QRect((5 * R) / 6, V + 108, R / 6, 20);
    l.AudioIndicator = QRect((5 * R) / 6 - 20, V + 108, 20, 20);
    l.CarPosition = QRect(W - 465, V + 55, 460, 40);
    l.CarPositionNumber = QRect(W - 465, V + 95, 460, 40);
    l.VideoListLeft = QRect(5, V + 140, R / 2, 125);
    l.VideoListRight = QRect(R / 2 + 5, V + 140, R / 2, 125);
    l.CarSpeedMeter = QRect(W - 465, V + 140, 460, 120);
    l.VideoPlay = QRect(M - 35, V + 63, 35, 35);
    l.VideoPre = QRect(M - 115, V + 63, 35, 35);
    l.VideoNext = QRect(M + 45, V + 63, 35, 35);
    l.VideoStop = QRect(M + 125, V + 63, 35, 35);
    l.Shot = QRect(M + 285, V + 63, 35, 35);
    l.VideoListPrePage = QRect(M - 35, V + 270, 35, 35);
    l.VideoListNextPage = QRect(M + 45, V + 270, 35, 35);
    l.VideoListItemImport = QRect(M - 115, V + 270, 35, 35);
    l.VideoListItemDelete = QRect(M + 125, V + 270, 35, 35);
    l.WindowMin = QRect(W - 65, 0, 20, 20);
    l.WindowMax = QRect(W - 45, 0, 20, 20);
    l.WindowClose = QRect(W - 25, 0, 20, 20);
    l.VideoTime = QRect(15, V + 85, 110, 20);
    l.VideoName = QRect(15, V + 65, 110, 20);
    return l;
}
