// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
//
// Build-time helper: writes Qt's qwebchannel.js beside the map pages. Qt
// ships the script only inside the WebChannel library's resources
// (qrc:///qtwebchannel/qwebchannel.js), and the pages' Content-Security-Policy
// lets them run scripts from their own folder only; so the build copies the
// very script of the Qt it links, and the page and the library always match.
//
// Usage: qwebchanneljs <output file>

#include <QCoreApplication>
#include <QFile>
#include <QWebChannel>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        qCritical("usage: qwebchanneljs <output file>");
        return 2;
    }
    // Using the library keeps it linked, and with it its resources.
    QWebChannel channel;
    QFile in(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!in.open(QIODevice::ReadOnly)) {
        qCritical("qwebchannel.js is not among Qt WebChannel's resources");
        return 1;
    }
    const QByteArray script = in.readAll();
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(script) != script.size()) {
        qCritical("cannot write %s", argv[1]);
        return 1;
    }
    return 0;
}
