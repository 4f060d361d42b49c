// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
//
// drovana-playbench FILE...: starts the player exactly as the program does,
// imports FILE... and plays them in order through the window's own path (map
// page, log, engine, playback loop), then quits when the last one has ended:
// with status 0 only if the clip played on the online map page with its path
// drawn, 3 otherwise.

#include "app/startup.h"
#include "catalogue/uvideoandgpsfiles.h"
#include "mainwindow/drovana.h"
#include "playback/uvlcwrapper.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    QStringList files;
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] != '-')
            files << QFileInfo(QString::fromLocal8Bit(argv[i])).absoluteFilePath();

    return runDrovana(argc, argv, [files](Drovana &window) {
        window.catalogue()->AddVideoAndGpsfiles(files);
        QMetaObject::invokeMethod(&window, "ListTableUpdate");
        QMetaObject::invokeMethod(&window, "LoadMapToPlay", Q_ARG(int, 0));
        auto *watch = new QTimer(&window);
        // What the map showed while the clip played: a run measured without
        // the online page and its path would compare the wrong thing.
        auto drawn = std::make_shared<int>(0);
        auto online = std::make_shared<bool>(true);
        QObject::connect(watch, &QTimer::timeout, &window, [&window, drawn, online] {
            UVlcWrapper *engine = window.engine();
            if (engine->GetState() == libvlc_Playing) {
                *online = *online && window.windowStatus()->MapState == 1;
                auto *map = window.findChild<QWebEngineView *>(QStringLiteral("GoogleMap"));
                map->page()->runJavaScript(
                    QStringLiteral("typeof drovanaMapState === 'function' ? drovanaMapState().drawnPoints : 0"),
                    [drawn](const QVariant &points) { *drawn = qMax(*drawn, points.toInt()); });
            }
            const bool last = engine->GetIndex() == window.catalogue()->GetCount() - 1;
            if (last && engine->GetState() == libvlc_Ended) {
                const bool measuredTheMap = *online && *drawn > 0;
                fprintf(stderr, "map: %s page, %d points drawn\n", *online ? "online" : "another", *drawn);
                QCoreApplication::exit(measuredTheMap ? 0 : 3);
            }
        });
        watch->start(250);
    });
}
