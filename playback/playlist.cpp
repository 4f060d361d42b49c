// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "playback/playlist.h"

#include <QDir>

QString Playlist::at(int i) const
{
    return (i >= 0 && i < size()) ? Paths.at(i) : QString();
}

void Playlist::setIndex(int i)
{
    if (i >= 0 && i < size())
        Index = i;
}

void Playlist::add(const QString &path)
{
    // The recorder's world shows "\" on Windows; on other systems "\" is an
    // ordinary file-name character and must not be touched.
    Paths.append(QDir::toNativeSeparators(path));
}

int Playlist::remove(int i)
{
    if (i < 0 || i >= size())
        return -1;
    Paths.removeAt(i);
    if (Index >= i)
        --Index; // removing the current entry makes the one before it current
    return 0;
}

int Playlist::stepForward()
{
    const int n = size();
    if (n <= 0)
        return -1;
    if (Index == n - 1)
        Index = 0;
    else if (Index + 1 >= 0 && Index + 1 < n)
        Index = Index + 1;
    return 0;
}

int Playlist::stepBack()
{
    const int n = size();
    if (n <= 0)
        return -1;
    if (Index == 0)
        Index = n - 1;
    else if (Index - 1 >= 0 && Index - 1 < n)
        Index = Index - 1;
    return 0;
}
