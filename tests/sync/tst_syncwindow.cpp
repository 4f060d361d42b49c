// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
//
// The displays against the picture, through the real window on a real X
// server: a 10-second clip whose every frame shows its own second plays
// with a log whose record i names second i; about 50 times a second the
// video surface's pixels are read back and compared with the time label,
// the coordinates, the needle and the G-sensor curve. drovana-syncbench
// measures the same over minutes of each frame rate and container; this
// short version has a bound loose enough for a busy machine (the bench
// measures 99 % and more) and still catches a display that trails the
// picture by a tick (at most 75 % exact) or a transport stream shown at
// libVLC's own time, 0.7 s ahead (about 30 %).

#include "catalogue/uvideoandgpsfiles.h"
#include "mainwindow/drovana.h"
#include "playback/uvlcwrapper.h"

#include "tests/support/skin.h"
#include "tests/support/syncclips.h"
#include "tests/support/testfiles.h"

#include <QRandomGenerator>
#include <QtTest>

#include <vector>

namespace {
constexpr int Seconds = 10;
constexpr int Timeout = 60000;
constexpr double MinExact = 0.85;
} // namespace

class TestSyncWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void displaysShowThePicturesSecond_data();
    void displaysShowThePicturesSecond();

private:
    QString startDir;
};

void TestSyncWindow::initTestCase()
{
    QVERIFY2(QFileInfo(QStringLiteral(DROVANA_RUN_DIR "/images/googlearth.html")).isFile(),
             "build the run folder first (targets drovana_pages, drovana_runtime_images)");
    startDir = QDir::currentPath();
}

void TestSyncWindow::displaysShowThePicturesSecond_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("fps");
    QTest::newRow("MP4, 25 fps") << QStringLiteral("MOVI0001.MP4") << 25;
    QTest::newRow("MPEG-TS, 30 fps") << QStringLiteral("MOVI0002.TS") << 30;
}

void TestSyncWindow::displaysShowThePicturesSecond()
{
    QFETCH(QString, name);
    QFETCH(int, fps);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    QVERIFY(QDir::setCurrent(work.path()));
    auto back = qScopeGuard([this] { QDir::setCurrent(startDir); });
    QVERIFY(testfiles::copyTree(QStringLiteral(DROVANA_RUN_DIR "/images"), work.filePath(QStringLiteral("images"))));
    const QString video = work.filePath(QStringLiteral("card/DCIM/100MEDIA/") + name);
    const QString log = work.filePath(QStringLiteral("card/gps/gps") + name.mid(4, 4) + QStringLiteral(".log"));
    if (!syncclips::makeClip(video, log, fps, Seconds))
        QSKIP("ffmpeg with libx264 is needed to make the clip");

    // libVLC draws into the surface's X window, as in the program: only the
    // audio goes nowhere.
    DrovanaOptions options;
    options.vlcArguments = {QStringLiteral("--aout=dummy")};
    Drovana window(nullptr, options);
    QVERIFY(applySkin(window));
    window.show();
    window.catalogue()->AddVideoAndGpsfiles({video});
    QCOMPARE(window.catalogue()->GetGpsStatus(0), QStringLiteral("Available"));
    QVERIFY(QMetaObject::invokeMethod(&window, "ListTableUpdate"));
    QVERIFY(QMetaObject::invokeMethod(&window, "LoadMapToPlay", Q_ARG(int, 0)));

    std::vector<syncclips::Sample> all;
    bool ended = false;
    QTimer sampler;
    sampler.setSingleShot(true);
    sampler.setTimerType(Qt::PreciseTimer);
    // Gaps of 10 to 30 ms: at a steady period that divides a second, each
    // sample would fall at the same phase of every second.
    QRandomGenerator jitter(1);
    connect(&sampler, &QTimer::timeout, &window, [&] {
        const libvlc_state_t state = window.engine()->GetState();
        if (state == libvlc_Playing && window.windowStatus()->MapState == Drovana::MapOnline)
            all.push_back(syncclips::sample(window));
        ended = state == libvlc_Ended;
        if (!ended)
            sampler.start(10 + int(jitter.bounded(21)));
    });
    sampler.start(20);
    QTRY_VERIFY_WITH_TIMEOUT(ended, Timeout + Seconds * 1000);

    const std::vector<syncclips::Sample> s = syncclips::fromFirstUpdate(all);
    QVERIFY2(s.size() >= size_t(Seconds * 10 / 2), qPrintable(QStringLiteral("%1 samples").arg(s.size())));
    int exact = 0, seconds = 0, worst = 0;
    QString misses;
    for (const syncclips::Sample &x : s) {
        exact += x.allShowPicture();
        seconds = qMax(seconds, x.picture);
        for (int shown : {x.timeLabel, x.coordinate, x.needle, x.curve})
            worst = qMax(worst, qAbs(shown - x.picture));
        if (!x.allShowPicture() && misses.size() < 400)
            misses += QStringLiteral(" [picture %1: time %2, coordinates %3, needle %4, curve %5]")
                          .arg(x.picture)
                          .arg(x.timeLabel)
                          .arg(x.coordinate)
                          .arg(x.needle)
                          .arg(x.curve);
    }
    const double fraction = double(exact) / double(s.size());
    qInfo("%s: %d of %zu samples exact (%.2f %%), worst %d s off, pictures up to second %d", qPrintable(name), exact,
          s.size(), 100.0 * fraction, worst, seconds);
    QVERIFY2(seconds >= Seconds - 2, "the clip was not seen to its end");
    QVERIFY2(fraction >= MinExact, qPrintable(QStringLiteral("%1 % exact; misses:").arg(100.0 * fraction) + misses));
    // Never more than a second off at any moment, whatever the load.
    QVERIFY2(worst <= 1, qPrintable(QStringLiteral("a display %1 s off the picture; misses:").arg(worst) + misses));
}

QTEST_MAIN(TestSyncWindow)
#include "tst_syncwindow.moc"
