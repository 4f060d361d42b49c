// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

// libVLC's C interface, as every file of ours includes it.
#if defined(_MSC_VER)
// libVLC's headers use ssize_t, which MSVC does not define.
#include <BaseTsd.h>
typedef SSIZE_T ssize_t;
#endif
#include <vlc/vlc.h>
