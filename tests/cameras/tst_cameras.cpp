// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
//
// Recordings of cameras that write no log of the recorder's kind: GPS inside
// the video (Novatek, 70mai, BlackVue, a text track) or in a file beside it
// (NMEA, BlackVue's .gps, GPX). Each is imported into the real window and
// played by real libVLC (headless) on the real map page: the row's status,
// the map page, the path, the car and the coordinates come from its GPS.

#include "catalogue/uvideoandgpsfiles.h"
#include "gps/gpslogdata.h"
#include "mainwindow/drovana.h"
#include "playback/uvlcwrapper.h"
#include "tests/support/debuglines.h"
#include "tests/support/skin.h"
#include "tests/support/testfiles.h"

#include <QApplication>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {
const QString Fixtures = QStringLiteral(DROVANA_SOURCE_DIR "/tests/data/gpsfixtures/");
const QString Sidecars = QStringLiteral(DROVANA_SOURCE_DIR "/tests/data/sidecars/");
constexpr int Timeout = 30000;
} // namespace

class TestCameras : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void playsWithItsGps_data();
    void playsWithItsGps();

private:
    QString startDir;
};

void TestCameras::initTestCase()
{
    QVERIFY2(QFileInfo(QStringLiteral(DROVANA_RUN_DIR "/images/googlearth.html")).isFile(),
             "build the run folder first (targets drovana_pages, drovana_runtime_images)");
    startDir = QDir::currentPath();
}

void TestCameras::playsWithItsGps_data()
{
    QTest::addColumn<QString>("video"); // copied into the card under its own name...
    QTest::addColumn<QString>("sidecar"); // ...and this beside it, named after it
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("seconds"); // of the clip made for a sidecar
    QTest::newRow("Novatek") << Fixtures + "novatek-southwest-newyear.mp4" << QString() << "Available" << 0;
    QTest::newRow("70mai") << QStringLiteral(DROVANA_SOURCE_DIR "/tests/data/70mai/70mai-gps-box.mp4") << QString()
                           << "Available" << 0;
    QTest::newRow("BlackVue") << Fixtures + "blackvue-gsensor-west.mp4" << QString() << "Available" << 0;
    QTest::newRow("NMEA text track") << Fixtures + "text-southwest-newyear.mov" << QString() << "Available" << 0;
    QTest::newRow("NMEA sidecar") << QString() << Sidecars + "FILE0002.NMEA"
                                  << "Available" << 60;
    QTest::newRow("BlackVue .gps sidecar") << QString() << Sidecars + "20180802_161448_NF.gps"
                                           << "Available" << 60;
    QTest::newRow("GPX sidecar") << QString() << Sidecars + "REC_0003.gpx"
                                 << "Available" << 60;
    // Twenty of 25 seconds without a fix: the log's rule calls it unavailable.
    QTest::newRow("Novatek, too few fixes") << Fixtures + "novatek-nofix-start.mp4" << QString() << "Unavailable" << 0;
}

void TestCameras::playsWithItsGps()
{
    QFETCH(QString, video);
    QFETCH(QString, sidecar);
    QFETCH(QString, status);
    QFETCH(int, seconds);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    QVERIFY(QDir::setCurrent(work.path()));
    auto back = qScopeGuard([this] { QDir::setCurrent(startDir); });
    QVERIFY(testfiles::copyTree(QStringLiteral(DROVANA_RUN_DIR "/images"), work.filePath(QStringLiteral("images"))));
    // No gps/ folder: the recorder's own log is not there to be found.
    const QString folder = work.filePath(QStringLiteral("card/DCIM/100MEDIA/"));
    QVERIFY(QDir().mkpath(folder));
    QString name = QFileInfo(video).fileName();
    if (sidecar.isEmpty()) {
        QVERIFY(QFile::copy(video, folder + name));
    } else {
        // A clip as long as the sidecar's drive: a tiny picture, one frame a second.
        name = QFileInfo(sidecar).completeBaseName() + QStringLiteral(".MOV");
        QVERIFY(QFile::copy(sidecar, folder + QFileInfo(sidecar).fileName()));
        if (!testfiles::ffmpeg({"-f", "lavfi", "-i",
                                "color=c=gray:size=32x32:rate=1:duration=" + QString::number(seconds), "-c:v", "mpeg4",
                                folder + name}))
            QSKIP("ffmpeg is needed to make the clip");
    }

    DebugLines debug;
    DrovanaOptions options;
    options.vlcArguments = {QStringLiteral("--vout=dummy"), QStringLiteral("--aout=dummy")};
    Drovana window(nullptr, options);
    QVERIFY(applySkin(window));
    QStringList scripts;
    window.setScriptObserver([&scripts](const QString &s) { scripts << s; });
    auto *coordinates = window.findChild<QLabel *>(QStringLiteral("CarPositionNumber"));
    QStringList shownCoordinates;
    connect(window.updateTimer(), &QTimer::timeout, &window,
            [&] { shownCoordinates << coordinates->text().simplified(); });
    window.show();

    window.catalogue()->AddVideoAndGpsfiles({folder + name});
    QCOMPARE(window.catalogue()->GetCount(), 1);
    QCOMPARE(window.catalogue()->GetGpsStatus(0), status);
    QVERIFY(QMetaObject::invokeMethod(&window, "ListTableUpdate"));
    QVERIFY(!window.findChild<QTableWidget *>(QStringLiteral("VideoListLeft"))->item(0, 3)->text().isEmpty());
    QVERIFY(QMetaObject::invokeMethod(&window, "LoadMapToPlay", Q_ARG(int, 0)));
    QTRY_COMPARE_WITH_TIMEOUT(window.engine()->GetState(), libvlc_Playing, Timeout);
    const bool available = status == QLatin1String("Available");
    QCOMPARE(window.windowStatus()->MapState, available ? int(Drovana::MapOnline) : int(Drovana::MapNoGpsInfo));
    QVERIFY(window.gpsLog()->GetLastIndex() >= 0);
    // Long clips run faster; a clip of a second or two keeps its own pace, so
    // that the loop sees it play at all.
    QTRY_VERIFY_WITH_TIMEOUT(window.engine()->GetLength() > 0, Timeout);
    // The path goes to the page on the first tick that sees it play; on a
    // busy machine ticks come late, and a ten-second clip at 8x could end
    // before one did.
    if (available)
        QTRY_VERIFY_WITH_TIMEOUT(scripts.contains(QStringLiteral("showPath()")), Timeout);
    if (window.engine()->GetLength() > 5000)
        QCOMPARE(window.engine()->SetRate(8.0f), 0);
    QTRY_COMPARE_WITH_TIMEOUT(debug.count(QStringLiteral("real ended.")), 1, Timeout);

    if (!available) {
        // The instruments follow the records; the map page gets nothing.
        QVERIFY2(!scripts.contains(QStringLiteral("showPath()")), qPrintable(scripts.join('|')));
        return;
    }
    QCOMPARE(scripts.count(QStringLiteral("showPath()")), 1);
    // Every node and every position the page got is a fix of the source.
    QSet<QString> fixes;
    for (int i = 0; i <= window.gpsLog()->GetLastIndex(); ++i) {
        const GpsRecord r = window.gpsLog()->GetRecord(i);
        if (r.DataAvailable)
            fixes.insert((r.SouthOrNorth == QLatin1String("S") ? "-" : "") + r.Latitude + ','
                         + (r.EastOrWest == QLatin1String("W") ? "-" : "") + r.Longitude);
    }
    QVERIFY(!fixes.isEmpty());
    int nodes = 0;
    int positions = 0;
    for (const QString &s : std::as_const(scripts)) {
        const bool node = s.startsWith(QLatin1String("appendPathNode("));
        const bool position = s.startsWith(QLatin1String("setposition("));
        if (!node && !position)
            continue;
        const QString arguments = s.mid(s.indexOf('(') + 1).chopped(1);
        QVERIFY2(fixes.contains(arguments), qPrintable(s));
        nodes += node;
        positions += position;
    }
    QVERIFY(nodes > 0);
    QVERIFY(positions > 0);
    // The coordinate label showed figures while it played.
    QVERIFY2(
        std::any_of(shownCoordinates.cbegin(), shownCoordinates.cend(),
                    [](const QString &t) { return t.contains(QRegularExpression(QStringLiteral("\\d\\.\\d{5}"))); }),
        qPrintable(shownCoordinates.join('|')));
}

QTEST_MAIN(TestCameras)
#include "tst_cameras.moc"
