// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include <QString>
#include <QStringList>

// What the program makes of its command line: `drovana [FILE...]`, each
// FILE a video or a folder of videos, opened as if dropped on the window.
struct CommandLine
{
    // Absolute paths of the files and folders that exist, in the order given.
    QStringList files;
    // Lines for standard error: names that do not exist or are no video.
    QStringList warnings;
    // --help and --version print text and end the program with exitCode;
    // so does a mistake (an unknown option).
    bool exit = false;
    int exitCode = 0;
    QString output;
};

// arguments as QCoreApplication::arguments() gives them (the program's name
// first, Qt's own options already taken out). Relative names are taken from
// startDir: the launcher starts the program in a folder of its own and
// passes the folder it was started from in DROVANA_START_DIR.
CommandLine parseCommandLine(const QStringList &arguments, const QString &startDir);

// The folder relative names are taken from: DROVANA_START_DIR, else the
// working directory.
QString commandLineStartDir();
