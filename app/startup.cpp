// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "app/startup.h"

#include "app/commandline.h"
#include "mainwindow/drovana.h"
#include "platform/memory.h"

#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QPixmap>
#include <QSplashScreen>
#include <QTranslator>

#include <cstdio>

bool installTranslations(QTranslator &ours, QTranslator &qts)
{
    // Looked up in the working directory; when it is missing the texts stay
    // in English. With ours goes Qt's own, or the file dialog and the
    // standard buttons would stay English in a Russian window.
    if (!ours.load(QStringLiteral("drovana_ru")))
        return false;
    if (qts.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qts);
    QCoreApplication::installTranslator(&ours);
    return true;
}

int runDrovana(int &argc, char **argv, const std::function<void(Drovana &)> &shown)
{
    // Asking the video surface for its native window would otherwise give
    // its siblings native windows too, and the widgets beside the web view
    // paint black.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    // libVLC can embed its video only into an X11 window: under Wayland use
    // XWayland, unless the user chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    // The map view is a small page that changes a few times a second: Qt's
    // software scene graph composites it without loading a GL driver, which
    // on machines without a GPU (llvmpipe) costs some 60 MB and start-up
    // time. A user's own choice of backend or Chromium flags wins.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");

    platform::limitMemoryPools();
    QApplication app(argc, argv);
    // Where QSettings keeps the user's choices (the speed unit, the GPS
    // offsets): ~/.config/Drovana/Drovana.conf on Linux.
    QCoreApplication::setOrganizationName(QStringLiteral("Drovana"));
    QCoreApplication::setApplicationName(QStringLiteral("Drovana"));
    QCoreApplication::setApplicationVersion(QStringLiteral(DROVANA_VERSION));

    // Files to open, or --help and --version; Qt's own options (-platform,
    // -style) have been taken out by the application object.
    const CommandLine commandLine = parseCommandLine(QCoreApplication::arguments(), commandLineStartDir());
    if (commandLine.exit) {
        std::fputs(qPrintable(commandLine.output), commandLine.exitCode == 0 ? stdout : stderr);
        return commandLine.exitCode;
    }
    for (const QString &warning : commandLine.warnings)
        std::fprintf(stderr, "%s\n", qPrintable(warning));

    QTranslator translator;
    QTranslator qtTranslator;
    installTranslations(translator, qtTranslator);

    auto *pixmap = new QPixmap(QStringLiteral(":/images/Splash.png"));
    auto *splash = new QSplashScreen(*pixmap);
    splash->show();
    splash->showMessage(QCoreApplication::translate("QObject", "Loading...Please Wait."),
                        Qt::AlignRight | Qt::AlignBottom, Qt::white);
    QCoreApplication::processEvents(QEventLoop::AllEvents);

    int result = 0;
    {
        Drovana window;
        auto *sheet = new QFile(QStringLiteral(":/qss/Drovana.qss"));
        (void)sheet->open(QIODevice::ReadOnly);
        window.setStyleSheet(QString::fromLatin1(sheet->readAll()));
        sheet->close();
        delete sheet;
        // Named after the style sheet is set and before the first show, so
        // that the skin's "#Drovana" rule applies when the window is polished.
        window.setObjectName(QStringLiteral("Drovana"));
        window.show();
        splash->finish(&window);
        delete splash;
        delete pixmap;
        if (!commandLine.files.isEmpty())
            window.OpenFromCommandLine(commandLine.files);
        if (shown)
            shown(window);
        result = QApplication::exec();
    }
    // The window went first; the translator and then the application follow.
    return result;
}
