// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "platform/videooutput.h"

#include <windows.h>

#include "platform/vlcapi.h"

namespace platform {

QString videoWindowPlatform()
{
    return QStringLiteral("windows");
}

void detail::setNativeWindow(libvlc_media_player_t *player, WId window)
{
    libvlc_media_player_set_hwnd(player, reinterpret_cast<void *>(window));
}

namespace {
BOOL CALLBACK disableWindow(HWND child, LPARAM)
{
    EnableWindow(child, FALSE);
    return TRUE; // keep enumerating
}
} // namespace

void disableNativeChildWindows(WId window)
{
    // libVLC's Direct3D output makes child windows over the picture; while
    // they take input, double-clicks never reach the surface.
    if (window != 0)
        EnumChildWindows(reinterpret_cast<HWND>(window), disableWindow, 0);
}

} // namespace platform
