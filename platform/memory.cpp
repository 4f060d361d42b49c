// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "platform/memory.h"

#include <cstdlib> // defines __GLIBC__ where the C library is glibc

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
    // One pool: measured over a hundred recordings in a row, resident memory
    // stays level with one, and grows by a fifth with two or more before it
    // settles. The decoder allocates little per frame (it reuses its picture
    // buffers), so the threads hardly wait for each other on it.
    mallopt(M_ARENA_MAX, 1);
#endif
}

} // namespace platform
