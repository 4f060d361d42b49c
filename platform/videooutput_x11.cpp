// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "platform/videooutput.h"

#include <cstdint>

#include "platform/vlcapi.h"

namespace platform {

QString videoWindowPlatform()
{
    return QStringLiteral("xcb");
}

void detail::setNativeWindow(libvlc_media_player_t *player, WId window)
{
    // X11 window ids are 32-bit; Qt widens them to WId.
    libvlc_media_player_set_xwindow(player, uint32_t(window));
}

void disableNativeChildWindows(WId)
{
    // libVLC's X11 output draws into our window itself and creates no child
    // windows that could swallow the mouse.
}

} // namespace platform
