// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

namespace platform {

// Hands memory the process has freed back to the system. libVLC decodes on
// short-lived threads of its own; on glibc each may leave a memory pool
// behind, and over a long evening of recordings the process would keep
// growing by those pools without using them. Called once per recording.
void releaseFreeMemory();

// Keeps the number of those pools small, so that libVLC's threads share them
// instead of each leaving one of its own. Best called before any thread
// starts; the window calls it again before the engine starts its first.
void limitMemoryPools();

} // namespace platform
