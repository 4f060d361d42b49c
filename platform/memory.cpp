// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "platform/memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void releaseFreeMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void limitMemoryPools()
{
#if defined(__GLIBC__)
    // Two pools serve the GUI thread and libVLC's decoder without making
    // them wait for each other much.
    mallopt(M_ARENA_MAX, 2);
#endif
}

} // namespace platform
