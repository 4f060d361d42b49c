// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "mainwindow/windowlayout.h"

WindowGrid windowGrid(QSize window)
{
    const int W = window.width();
    const int H = window.height();
    return {W, H, W - 475, H - 310, (W - 510) / 2};
}

// clang-format off
const std::array<WindowPartSpec, WindowPartCount> WindowParts{{
    {WindowPart::Header_Left, "Header_Left", [](const WindowGrid &g) { return QRect(0, 0, (g.W - 300) / 2, 50); }},
    {WindowPart::Header_Center, "Header_Center", [](const WindowGrid &g) { return QRect((g.W - 300) / 2, 0, 300, 50); }},
    // With an odd width the strips leave the last pixel column free.
    {WindowPart::Header_Right, "Header_Right", [](const WindowGrid &g) { return QRect((g.W + 300) / 2, 0, (g.W - 300) / 2, 50); }},
    {WindowPart::GoogleMap, "GoogleMap", [](const WindowGrid &g) { return QRect(g.W - 465, 55, 460, g.V); }},
    {WindowPart::VideoTimeSlider, "VideoTimeSlider", [](const WindowGrid &g) { return QRect(5, g.V + 108, (4 * g.R) / 6, 20); }},
    {WindowPart::VideoVolumnSlider, "VideoVolumnSlider", [](const WindowGrid &g) { return QRect((5 * g.R) / 6, g.V + 108, g.R / 6, 20); }},
    {WindowPart::AudioIndicator, "AudioIndicator", [](const WindowGrid &g) { return QRect((5 * g.R) / 6 - 20, g.V + 108, 20, 20); }},
    {WindowPart::CarPosition, "CarPosition", [](const WindowGrid &g) { return QRect(g.W - 465, g.V + 55, 460, 40); }},
    {WindowPart::CarPositionNumber, "CarPositionNumber", [](const WindowGrid &g) { return QRect(g.W - 465, g.V + 95, 460, 40); }},
    {WindowPart::VideoListLeft, "VideoListLeft", [](const WindowGrid &g) { return QRect(5, g.V + 140, g.R / 2, 125); }},
    {WindowPart::VideoListRight, "VideoListRight", [](const WindowGrid &g) { return QRect(g.R / 2 + 5, g.V + 140, g.R / 2, 125); }},
    {WindowPart::CarSpeedMeter, "CarSpeedMeter", [](const WindowGrid &g) { return QRect(g.W - 465, g.V + 140, 460, 120); }},
    {WindowPart::VideoPre, "VideoPre", [](const WindowGrid &g) { return QRect(g.M - 115, g.V + 63, 35, 35); }},
    {WindowPart::VideoNext, "VideoNext", [](const WindowGrid &g) { return QRect(g.M + 45, g.V + 63, 35, 35); }},
    {WindowPart::VideoPlay, "VideoPlay", [](const WindowGrid &g) { return QRect(g.M - 35, g.V + 63, 35, 35); }},
    {WindowPart::VideoStop, "VideoStop", [](const WindowGrid &g) { return QRect(g.M + 125, g.V + 63, 35, 35); }},
    {WindowPart::VideoListPrePage, "VideoListPrePage", [](const WindowGrid &g) { return QRect(g.M - 35, g.V + 270, 35, 35); }},
    {WindowPart::VideoListNextPage, "VideoListNextPage", [](const WindowGrid &g) { return QRect(g.M + 45, g.V + 270, 35, 35); }},
    {WindowPart::VideoListItemImport, "VideoListItemImport", [](const WindowGrid &g) { return QRect(g.M - 115, g.V + 270, 35, 35); }},
    {WindowPart::VideoListItemDelete, "VideoListItemDelete", [](const WindowGrid &g) { return QRect(g.M + 125, g.V + 270, 35, 35); }},
    {WindowPart::WindowMin, "WindowMin", [](const WindowGrid &g) { return QRect(g.W - 65, 0, 20, 20); }},
    {WindowPart::WindowMax, "WindowMax", [](const WindowGrid &g) { return QRect(g.W - 45, 0, 20, 20); }},
    {WindowPart::WindowClose, "WindowClose", [](const WindowGrid &g) { return QRect(g.W - 25, 0, 20, 20); }},
    {WindowPart::VideoTime, "VideoTime", [](const WindowGrid &g) { return QRect(15, g.V + 85, 110, 20); }},
    {WindowPart::VideoName, "VideoName", [](const WindowGrid &g) { return QRect(15, g.V + 65, 110, 20); }},
    {WindowPart::Shot, "Shot", [](const WindowGrid &g) { return QRect(g.M + 285, g.V + 63, 35, 35); }},
    {WindowPart::VideoWindow, "VideoWindow", [](const WindowGrid &g) { return QRect(5, 55, g.R, g.V); }},
}};
// clang-format on

const WindowPartSpec &windowPartSpec(WindowPart part)
{
    return WindowParts[size_t(part)];
}

WindowLayout computeWindowLayout(QSize window)
{
    const WindowGrid grid = windowGrid(window);
    WindowLayout l;
    for (const WindowPartSpec &spec : WindowParts)
        l[spec.part] = spec.place(grid);
    return l;
}
