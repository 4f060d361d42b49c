// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "platform/videooutput.h"

#include <QGuiApplication>

namespace platform {

bool bindVideoOutput(libvlc_media_player_t *player, WId window)
{
    const QString wanted = videoWindowPlatform();
    if (!player || window == 0 || wanted.isEmpty() || QGuiApplication::platformName() != wanted)
        return false;
    detail::setNativeWindow(player, window);
    return true;
}

} // namespace platform
