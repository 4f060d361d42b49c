// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include <QString>
#include <QtGui/qwindowdefs.h>

struct libvlc_media_player_t;

// What differs between windowing systems when libVLC draws into our window.
// One implementation per platform, chosen when the program is built.
namespace platform {

// The Qt platform plug-in whose native windows this build can hand to libVLC:
// "xcb", "windows" or "cocoa"; "" when the build knows none.
QString videoWindowPlatform();

// Lets the player render into the native window. Binds only when the running
// Qt platform is videoWindowPlatform(): a window id of any other platform
// (the offscreen one of tests, Wayland) is no window libVLC could draw into,
// and handing it over crashes libVLC. Returns whether it bound.
bool bindVideoOutput(libvlc_media_player_t *player, WId window);

// Makes the native child windows that libVLC created inside window ignore
// input, so double-clicks over the picture reach our surface. Only Windows
// needs this; libVLC draws into the window itself elsewhere.
void disableNativeChildWindows(WId window);

namespace detail {
// The binding call of this build's windowing system.
void setNativeWindow(libvlc_media_player_t *player, WId window);
} // namespace detail

} // namespace platform
