// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include <memory>

#include "platform/vlcapi.h"

// One owner per libVLC handle: each handle type gets the release call that
// matches the reference libVLC handed out, so every handle is released exactly
// once, and a null pointer always means "libVLC did not give us one".

struct VlcInstanceDeleter
{
    void operator()(libvlc_instance_t *instance) const noexcept { libvlc_release(instance); }
};

struct VlcPlayerDeleter
{
    void operator()(libvlc_media_player_t *player) const noexcept { libvlc_media_player_release(player); }
};

struct VlcMediaDeleter
{
    void operator()(libvlc_media_t *media) const noexcept { libvlc_media_release(media); }
};

using VlcInstancePtr = std::unique_ptr<libvlc_instance_t, VlcInstanceDeleter>;
using VlcPlayerPtr = std::unique_ptr<libvlc_media_player_t, VlcPlayerDeleter>;
using VlcMediaPtr = std::unique_ptr<libvlc_media_t, VlcMediaDeleter>;
