// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "mainwindow/mappage.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

MapPage::MapPage(QObject *parent)
    : QWebEnginePage(parent)
{ }

bool MapPage::isOwnPage(const QUrl &url)
{
    if (url == QUrl(QStringLiteral("about:blank")))
        return true;
    if (!url.isLocalFile())
        return false;
    // Compare resolved paths, so that "images/../x" or a link out of the
    // folder cannot pass for one of ours.
    const QString images = QFileInfo(QDir::current().absoluteFilePath(QStringLiteral("images"))).canonicalFilePath();
    const QString target = QFileInfo(url.toLocalFile()).canonicalFilePath();
    if (images.isEmpty() || target.isEmpty())
        return false;
    return target.startsWith(images + QLatin1Char('/'));
}

bool MapPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (isOwnPage(url))
        return true;
    // The map's attribution links to its licence: a click on it is the
    // user's wish to read it, in a browser, not in the map view.
    if (type == NavigationTypeLinkClicked && isMainFrame
        && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")))
        QDesktopServices::openUrl(url);
    return false;
}
