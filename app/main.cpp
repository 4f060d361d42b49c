// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
//
// Drovana: a player for dash-camera recordings. The command line reaches
// only the toolkit; the program itself reads no argument.

#include "app/startup.h"

int main(int argc, char *argv[])
{
    return runDrovana(argc, argv);
}
