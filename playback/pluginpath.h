// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include <QByteArray>

// libVLC 3 dropped "--plugin-path"; extra plug-in folders are named by the
// environment variable VLC_PLUGIN_PATH, read once, by the first libvlc_new.

// The value of a search-path list with folder appended: an existing value is
// kept (the user's own folders still count), an empty one becomes folder, and
// a folder already in the list is not added twice.
QByteArray pathListWith(const QByteArray &current, const QByteArray &folder, char listSeparator);

// Adds the folder "plugins" under the working directory to VLC_PLUGIN_PATH,
// when that folder exists. Acts on the first call only: later calls would be
// too late for libVLC, and would race with its threads reading the environment.
void addWorkingDirPluginFolder();
