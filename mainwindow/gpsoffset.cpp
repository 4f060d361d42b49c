// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "mainwindow/gpsoffset.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QSettings>

namespace gpsoffset {

int clamped(int seconds)
{
    return qBound(-Limit, seconds, Limit);
}

QString settingsKey(const QString &videoPath)
{
    const QFileInfo info(videoPath);
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty())
        return QString();
    // A hash, not the path: QSettings keys treat "/" as groups and a path
    // may hold any character.
    const QByteArray id = canonical.toUtf8() + '\n' + QByteArray::number(info.size());
    return QStringLiteral("gpsOffset/")
        + QString::fromLatin1(QCryptographicHash::hash(id, QCryptographicHash::Sha1).toHex());
}

int load(const QString &videoPath)
{
    const QString key = settingsKey(videoPath);
    if (key.isEmpty())
        return 0;
    return clamped(QSettings().value(key, 0).toInt());
}

void store(const QString &videoPath, int seconds)
{
    const QString key = settingsKey(videoPath);
    if (key.isEmpty())
        return;
    QSettings settings;
    if (seconds == 0)
        settings.remove(key);
    else
        settings.setValue(key, clamped(seconds));
}

QString text(int seconds)
{
    //: Shown while the GPS is shifted against the video; %1 is the signed
    //: number of seconds, e.g. "+3" or "-2".
    return QCoreApplication::translate("Recording", "GPS %1 s")
        .arg(seconds > 0 ? QLatin1Char('+') + QString::number(seconds) : QString::number(seconds));
}

} // namespace gpsoffset
