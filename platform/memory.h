// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

namespace platform {

// Hands memory the process has freed back to the system. libVLC decodes on
// short-lived threads of its own; on glibc each may leave a memory pool
// behind, and over a long evening of recordings the process would keep
// growing by those pools without using them. Called once per recording.
void releaseFreeMemory();

// Keeps the number of those pools small. libVLC's threads then share a few
// pools instead of each leaving one of its own; called before the engine
// starts its first thread.
void limitMemoryPools();

} // namespace platform
