// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include <QString>
#include <QStringList>

// drovana-syncbench --cameras: every camera of a moment against the main
// picture, through the real window (syncbench.cpp's header says how to run
// it).
namespace camerabench {

struct Options
{
    QString card; // a card made by --make-card
    bool grid = false; // full-screen video, every camera in a grid
    int eventsEverySeconds = 20; // a seek or a pause this often; 0: none
    int sampleMs = 20;
    QString dump; // a CSV of every sample
    QStringList vlcArguments;
};

// Plays the card's drive from its first segment to its end and prints the
// table; 0 when it played to the end and every camera was read.
int run(const Options &options);

} // namespace camerabench
