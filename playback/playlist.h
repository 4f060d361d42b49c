// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include <QString>
#include <QStringList>

// The engine's playlist and current index, without libVLC: positions mirror
// the recording catalogue, so additions go to the end and a removal shifts the
// current index down to keep the same recording current.
class Playlist
{
public:
    int size() const { return int(Paths.size()); }
    int index() const { return Index; }
    // The path at position i, "" when i is out of range.
    QString at(int i) const;

    // Makes i current when it is a valid position; anything else is ignored.
    void setIndex(int i);
    // Stores the path with the platform's native separators.
    void add(const QString &path);
    // 0 when removed, -1 when i is out of range (nothing changes then).
    int remove(int i);
    // Move the index one step with wrap-around. -1 on an empty playlist, else 0.
    // Forward from -1 reaches the first entry; back from -1 stays at -1.
    int stepForward();
    int stepBack();

private:
    QStringList Paths;
    int Index = -1;
};
