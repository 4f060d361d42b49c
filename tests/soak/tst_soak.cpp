// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
//
// A long run of the real window: a hundred two-second recordings with
// "Available" logs, started once and then left to step on by themselves at
// every end, with real libVLC (headless) and the run folder's online map page.

#include "catalogue/uvideoandgpsfiles.h"
#include "mainwindow/drovana.h"
#include "platform/memory.h"
#include "playback/uvlcwrapper.h"
#include "tests/support/debuglines.h"
#include "tests/support/guiwatchdog.h"
#include "tests/support/testfiles.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

constexpr int Recordings = 100;
// Memory after the last recording is compared with the level after the
// tenth and after the fiftieth. The player hands freed memory back at every
// new recording, so the pools libVLC's short-lived threads leave behind do
// not pile up. Measured: within 1 % (4.7 % under AddressSanitizer); the
// test prints the figures. The bound is for a leak, not a figure: 20 %
// catches some 300 KiB lost a recording and holds on a busy machine.
constexpr double MaxMemoryChange = 0.20;
// A hang bound, not a figure: the run takes 100 to 150 s here.
constexpr int RunTimeoutMs = 600000;
constexpr int Early = 10;
constexpr int Settled = 50;
constexpr float Rate = 2.0f;

// A figure of this process in KiB from /proc/self/status: "VmRSS" is all
// resident memory, "RssAnon", "RssFile" and "RssShmem" its three parts.
qint64 statusKiB(const QByteArray &name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines)
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').first().toLongLong();
    return -1;
}

struct Resident
{
    qint64 total = -1, anon = -1, file = -1, shmem = -1;
    static Resident now()
    {
        return {statusKiB("VmRSS"), statusKiB("RssAnon"), statusKiB("RssFile"), statusKiB("RssShmem")};
    }
};

// Two seconds with a fix each, a little further along for every recording.
QByteArray logOf(int recording)
{
    QByteArray log;
    for (int s = 0; s < 2; ++s)
        log += QStringLiteral("A,210225,2045%1,4650.%2,N,02927.%3,E,15.10,-0.65,0.05,0.44;\r\n")
                   .arg(10 + s)
                   .arg(1000 + 20 * recording + s, 4, 10, QLatin1Char('0'))
                   .arg(2000 + 20 * recording + s, 4, 10, QLatin1Char('0'))
                   .toLatin1();
    return log;
}

} // namespace

class TestSoak : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void hundredRecordingsInARow();

private:
    QString startDir;
    QTemporaryDir work;
    QStringList videos;
};

void TestSoak::initTestCase()
{
    QVERIFY2(QFileInfo(QStringLiteral(DROVANA_RUN_DIR "/images/googlearth.html")).isFile(),
             "build the run folder first (targets drovana_pages, drovana_runtime_images)");
    QVERIFY(work.isValid());
    startDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work.path()));
    QVERIFY(testfiles::copyTree(QStringLiteral(DROVANA_RUN_DIR "/images"), work.filePath(QStringLiteral("images"))));

    const QString clip = work.filePath(QStringLiteral("clip.mp4"));
    if (!testfiles::ffmpeg({"-f", "lavfi", "-i", "testsrc2=size=320x180:rate=25:duration=2", "-c:v", "libx264",
                            "-preset", "ultrafast", "-pix_fmt", "yuv420p", clip}))
        QSKIP("ffmpeg is needed to make the clip");
    QVERIFY(QDir().mkpath(work.filePath(QStringLiteral("card/DCIM/100MEDIA"))));
    QVERIFY(QDir().mkpath(work.filePath(QStringLiteral("card/gps"))));
    for (int i = 1; i <= Recordings; ++i) {
        const QString number = QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
        const QString video = work.filePath(QStringLiteral("card/DCIM/100MEDIA/MOVI") + number + ".MOV");
        QVERIFY(QFile::copy(clip, video));
        QFile log(work.filePath(QStringLiteral("card/gps/gps") + number + ".log"));
        QVERIFY(log.open(QIODevice::WriteOnly));
        QVERIFY(log.write(logOf(i)) > 0);
        videos << video;
    }
}

void TestSoak::cleanupTestCase()
{
    QDir::setCurrent(startDir);
}

void TestSoak::hundredRecordingsInARow()
{
    // A hundred "real ended." would drown the figures.
    DebugLines debug(DebugLines::Echo::NotCollected);
    const auto endedLines = [&debug] { return debug.count(QStringLiteral("real ended.")); };
    DrovanaOptions options;
    options.vlcArguments = {QStringLiteral("--vout=dummy"), QStringLiteral("--aout=dummy")};
    Drovana window(nullptr, options);
    window.show();

    // For each showPath(), the recording it was sent for.
    QList<int> pathsFor;
    window.setScriptObserver([&](const QString &s) {
        if (s == QLatin1String("showPath()"))
            pathsFor << window.engine()->GetIndex();
    });

    // After every tick of the playback loop: speed up each recording once it
    // plays, note where each end led, and take the memory figures. Memory is
    // read at the same point of every recording, its first playing tick, so
    // that the last recording (whose media stays loaded after its end) is
    // measured like the others.
    int speededUp = -1;
    int endsSeen = 0;
    QList<int> indexAfterEnd;
    Resident early;
    Resident settled;
    Resident last;
    QStringList curve; // resident KiB while every tenth recording plays
    GuiWatchdog watchdog;
    QElapsedTimer clock;
    connect(window.updateTimer(), &QTimer::timeout, &window, [&] {
        UVlcWrapper *engine = window.engine();
        if (engine->GetState() == libvlc_Playing && speededUp != engine->GetIndex()) {
            speededUp = engine->GetIndex();
            engine->SetRate(Rate);
            const int playing = speededUp + 1;
            if (playing % 10 == 0)
                curve << QString::number(statusKiB("VmRSS"));
            if (playing == Early)
                early = Resident::now();
            if (playing == Settled)
                settled = Resident::now();
            if (playing == Recordings)
                last = Resident::now();
        }
        while (endsSeen < endedLines()) {
            ++endsSeen;
            indexAfterEnd << engine->GetIndex();
        }
    });

    clock.start();
    watchdog.start();
    window.catalogue()->AddVideoAndGpsfiles(videos);
    QCOMPARE(window.catalogue()->GetCount(), Recordings);
    for (int i = 0; i < Recordings; ++i)
        QCOMPARE(window.catalogue()->GetGpsStatus(i), QStringLiteral("Available"));
    QVERIFY(QMetaObject::invokeMethod(&window, "ListTableUpdate"));
    QVERIFY(QMetaObject::invokeMethod(&window, "LoadMapToPlay", Q_ARG(int, 0)));

    QTRY_VERIFY_WITH_TIMEOUT(endsSeen >= Recordings, RunTimeoutMs);
    const qint64 total = clock.elapsed();
    const qint64 largestGap = watchdog.stop();
    // Long enough for a second end handling of the last recording to show.
    QTest::qWait(1500);

    const double ratio = double(last.total) / double(early.total);
    const double settledRatio = double(last.total) / double(settled.total);
    qInfo("%d recordings in %.1f s, largest GUI-thread gap %lld ms", Recordings, total / 1000.0, largestGap);
    qInfo("VmRSS while every tenth recording plays, KiB: %s", qPrintable(curve.join(QLatin1Char(' '))));
    qInfo("VmRSS with recording %d: %lld KiB (anon %lld, file %lld, shmem %lld)", Early, early.total, early.anon,
          early.file, early.shmem);
    qInfo("VmRSS with recording %d: %lld KiB (anon %lld, file %lld, shmem %lld); to recording %d %.3f, "
          "to recording %d %.3f",
          Recordings, last.total, last.anon, last.file, last.shmem, Early, ratio, Settled, settledRatio);

    QCOMPARE(endedLines(), Recordings);
    QList<int> expectedAfterEnd;
    for (int i = 1; i < Recordings; ++i)
        expectedAfterEnd << i;
    expectedAfterEnd << Recordings - 1; // the last end steps nowhere
    QCOMPARE(indexAfterEnd, expectedAfterEnd);
    QList<int> everyRecording;
    for (int i = 0; i < Recordings; ++i)
        everyRecording << i;
    QCOMPARE(pathsFor, everyRecording);
    QCOMPARE(window.engine()->GetState(), libvlc_Ended);
    QVERIFY(early.total > 0 && settled.total > 0 && last.total > 0);
    // A leak of a few hundred KiB a recording would show here.
    QVERIFY2(qAbs(ratio - 1.0) <= MaxMemoryChange,
             qPrintable(QStringLiteral("resident memory changed by %1 % from recording %2 to %3")
                            .arg((ratio - 1.0) * 100, 0, 'f', 1)
                            .arg(Early)
                            .arg(Recordings)));
    QVERIFY2(qAbs(settledRatio - 1.0) <= MaxMemoryChange,
             qPrintable(QStringLiteral("resident memory changed by %1 % over the last %2 recordings")
                            .arg((settledRatio - 1.0) * 100, 0, 'f', 1)
                            .arg(Recordings - Settled)));
}

// Starts as the program does: the memory pools are limited before the first
// thread of the toolkit exists.
int main(int argc, char *argv[])
{
    platform::limitMemoryPools();
    QApplication app(argc, argv);
    TestSoak test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_soak.moc"
