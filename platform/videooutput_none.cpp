// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "platform/videooutput.h"

// A build for a windowing system libVLC cannot embed into: the video is not
// bound to any window, everything else works.
namespace platform {

QString videoWindowPlatform()
{
    return QString();
}

void detail::setNativeWindow(libvlc_media_player_t *, WId) { }

void disableNativeChildWindows(WId) { }

} // namespace platform
