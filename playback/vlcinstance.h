// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include "playback/vlchandles.h"

#include <QStringList>

// A libVLC instance started with these arguments (as libvlc_new takes
// them); null when libVLC could not start.
VlcInstancePtr newVlcInstance(const QStringList &arguments);

// Gives the media one of libVLC's options (":name=value"); "" gives none.
void addMediaOption(libvlc_media_t *media, const QString &option);
