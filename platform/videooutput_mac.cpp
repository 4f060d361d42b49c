// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "platform/videooutput.h"

#include "platform/vlcapi.h"

namespace platform {

QString videoWindowPlatform()
{
    return QStringLiteral("cocoa");
}

void detail::setNativeWindow(libvlc_media_player_t *player, WId window)
{
    // On macOS a WId is the widget's NSView.
    libvlc_media_player_set_nsobject(player, reinterpret_cast<void *>(window));
}

void disableNativeChildWindows(WId) { }

} // namespace platform
