// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
//
// Drovana: a player for dash-camera recordings. `drovana [FILE...]` opens
// video files or whole cards, as a drop on the window does, and plays the
// first; the toolkit's own options (-platform, -style) reach the toolkit.

#include "app/startup.h"

int main(int argc, char *argv[])
{
    return runDrovana(argc, argv);
}
