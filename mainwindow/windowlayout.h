// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include <QRect>
#include <QSize>

// Where every child of the main window goes, for a window of a given size.
// Integer formulas only, each division truncating: the window is laid out by
// hand, not by layout managers, so that it looks the same at every size.
struct WindowLayout
{
    QRect Header_Left, Header_Center, Header_Right;
    QRect VideoWindow, GoogleMap;
    QRect VideoTimeSlider, VideoVolumnSlider, AudioIndicator;
    QRect CarPosition, CarPositionNumber;
    QRect VideoListLeft, VideoListRight, CarSpeedMeter;
    QRect VideoPlay, VideoPre, VideoNext, VideoStop, Shot;
    QRect VideoListPrePage, VideoListNextPage, VideoListItemImport, VideoListItemDelete;
    QRect WindowMin, WindowMax, WindowClose;
    QRect VideoTime, VideoName;
};

WindowLayout computeWindowLayout(QSize window);
