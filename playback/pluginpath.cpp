// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "playback/pluginpath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QByteArray pathListWith(const QByteArray &current, const QByteArray &folder, char listSeparator)
{
    if (folder.isEmpty())
        return current;
    if (current.isEmpty())
        return folder;
    if (current.split(listSeparator).contains(folder))
        return current;
    return current + listSeparator + folder;
}

void addWorkingDirPluginFolder()
{
    static bool done = false;
    if (done)
        return;
    done = true;

    const QFileInfo plugins(QDir::current().absoluteFilePath(QStringLiteral("plugins")));
    if (!plugins.isDir())
        return;
    const QByteArray folder = QFile::encodeName(QDir::toNativeSeparators(plugins.absoluteFilePath()));
    const char separator = QDir::listSeparator().toLatin1();
    qputenv("VLC_PLUGIN_PATH", pathListWith(qgetenv("VLC_PLUGIN_PATH"), folder, separator));
}
