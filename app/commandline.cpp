// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "app/commandline.h"

#include "mainwindow/videofiles.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

CommandLine parseCommandLine(const QStringList &arguments, const QString &startDir)
{
    CommandLine result;
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Plays dash camera recordings with their GPS track, speed and G-sensor values."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("Video files (MOV, TS, MP4, AVI) or folders of them, such as a "
                                                "whole card, to import; the first is played."),
                                 QStringLiteral("[FILE...]"));
    if (!parser.parse(arguments)) {
        result.exit = true;
        result.exitCode = 2;
        result.output = QStringLiteral("drovana: %1\n").arg(parser.errorText());
        return result;
    }
    // Qt adds --help-all (help with Qt's own options); ours has the same text.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        result.exit = true;
        result.output = parser.helpText();
        return result;
    }
    if (parser.isSet(version)) {
        result.exit = true;
        result.output = QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                      QCoreApplication::applicationVersion());
        return result;
    }
    const QDir start(startDir);
    for (const QString &given : parser.positionalArguments()) {
        const QFileInfo info(start.absoluteFilePath(given));
        if (given.isEmpty() || !info.exists())
            result.warnings << QStringLiteral("drovana: no such file or folder: %1").arg(given);
        else if (info.isFile() && !videofiles::isVideoName(given))
            result.warnings << QStringLiteral("drovana: not a video file (MOV, TS, MP4, AVI): %1").arg(given);
        else
            result.files << QDir::cleanPath(info.absoluteFilePath());
    }
    return result;
}

QString commandLineStartDir()
{
    const QString given = qEnvironmentVariable("DROVANA_START_DIR");
    return given.isEmpty() ? QDir::currentPath() : given;
}
