// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include <QWebEnginePage>

// The page behind the map view. It shows only the player's own pages from
// the folder "images" under the working directory: any other navigation is
// refused, and a link the user clicks opens in the desktop's browser.
class MapPage : public QWebEnginePage
{
    Q_OBJECT
public:
    explicit MapPage(QObject *parent);

    // Whether url is one of the player's own pages (or a file beside them).
    static bool isOwnPage(const QUrl &url);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
};
