// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
//
// drovana-playbench FILE...: starts the player exactly as the program does,
// imports FILE... and plays them in order through the window's own path (map
// page, log, engine, playback loop), then quits when the last one has ended.

#include "app/startup.h"
#include "catalogue/uvideoandgpsfiles.h"
#include "mainwindow/drovana.h"
#include "playback/uvlcwrapper.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <QTimer>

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
        QObject::connect(watch, &QTimer::timeout, &window, [&window] {
            UVlcWrapper *engine = window.engine();
            const bool last = engine->GetIndex() == window.catalogue()->GetCount() - 1;
            if (last && engine->GetState() == libvlc_Ended)
                QCoreApplication::quit();
        });
        watch->start(250);
    });
}
