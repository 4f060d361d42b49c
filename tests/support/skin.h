// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include <QFile>
#include <QString>
#include <QWidget>

// Skins the main window as the program does: the compiled-in style sheet,
// then the object name its "#Drovana" rule selects, before the first show.
inline bool applySkin(QWidget &window)
{
    QFile sheet(QStringLiteral(":/qss/Drovana.qss"));
    if (!sheet.open(QIODevice::ReadOnly))
        return false;
    window.setStyleSheet(QString::fromLatin1(sheet.readAll()));
    window.setObjectName(QStringLiteral("Drovana"));
    return true;
}
