// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
//
// The real window on bad input: broken and oddly named videos, broken GPS
// logs, and working folders that lack what the player looks for. Every case
// runs real libVLC (headless), the real web view on the run folder's map
// pages, in a temporary working folder, and a watchdog on the GUI thread
// that records the longest stretch the thread spent away from its events.

#include "app/startup.h"
#include "catalogue/uvideoandgpsfiles.h"
#include "gps/gpslogdata.h"
#include "mainwindow/drovana.h"
#include "playback/uvlcwrapper.h"
#include "tests/support/debuglines.h"
#include "tests/support/guiwatchdog.h"
#include "tests/support/skin.h"
#include "tests/support/testfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSlider>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QWebEngineView>

#include <memory>

namespace faults {

enum class Video {
    Sample,
    ZeroBytes,
    CutInIndex,
    CutBeforeIndex,
    CutAfterIndex,
    Text,
    DeletedAfterImport
};
enum class Log {
    Million,
    Garbage,
    LongLines,
    NoFinalBreak,
    CrOnly
};
} // namespace faults

Q_DECLARE_METATYPE(faults::Video)
Q_DECLARE_METATYPE(faults::Log)

using namespace faults;
using testfiles::copyTree;
using testfiles::readFile;
using testfiles::writeFile;

namespace {

const QStringList Headless{QStringLiteral("--vout=dummy"), QStringLiteral("--aout=dummy")};
const QString SampleMov = QStringLiteral(DROVANA_SAMPLES_DIR "/card/DCIM/100MEDIA/MOVI0001.MOV");
const QString SampleMp4 = QStringLiteral(DROVANA_SAMPLES_DIR "/card/DCIM/100MEDIA/MOVI0003.MP4");
const QString SampleLog = QStringLiteral(DROVANA_SAMPLES_DIR "/card/gps/gps0001.log");
constexpr int OpenTimeout = 20000;
// A hang, not a figure: the gaps measured are 50 to 90 ms (the benchmarks
// report them). At a load of 12 on two cores one took 1,053 ms: two seconds
// hold on a machine that busy and still catch a read on the GUI thread.
constexpr qint64 MaxGuiGapMs = 2000;

// A line of the recorder's log with a fix, from its eleven fields.
QByteArray logLine(QList<QByteArray> fields)
{
    return fields.join(',') + ';';
}

QList<QByteArray> fixFields(int i)
{
    return {"A",
            "210225",
            QByteArray::number(204556 + i % 4),
            "4650." + QByteArray::number(4198 + i % 5000),
            "N",
            "02927.7853",
            "E",
            "15.10",
            "-0.65",
            "0.05",
            "0.44"};
}

QByteArray makeLog(Log kind)
{
    QByteArray log;
    switch (kind) {
    case Log::Million:
        log.reserve(70 * 1000000);
        for (int i = 0; i < 1000000; ++i)
            log += logLine(fixFields(i)) + "\r\n";
        break;
    case Log::Garbage: {
        // Any byte but the line feed, NUL and CR among them, 4096 lines.
        QRandomGenerator random(20260101);
        for (int i = 0; i < 4096; ++i) {
            const int n = int(random.bounded(300));
            for (int k = 0; k < n; ++k) {
                char c = char(random.bounded(256));
                log += c == '\n' ? '\0' : c;
            }
            log += '\n';
        }
        break;
    }
    case Log::LongLines: {
        // Each line has one field of 100 KB: the date, a coordinate, the
        // speed (too big for a double) or a G-sensor value.
        const QByteArray digits(100 * 1024, '7');
        const int widened[] = {1, 3, 5, 7, 8};
        for (int i = 0; i < 10; ++i) {
            QList<QByteArray> f = fixFields(i);
            f[widened[i % 5]] += digits;
            log += logLine(f) + "\n";
        }
        break;
    }
    case Log::NoFinalBreak:
        for (int i = 0; i < 10; ++i)
            log += logLine(fixFields(i)) + (i < 9 ? "\r\n" : "");
        break;
    case Log::CrOnly:
        for (int i = 0; i < 10; ++i)
            log += logLine(fixFields(i)) + "\r";
        break;
    }
    return log;
}

// libVLC names its snapshots vlcsnap-<date>-<time>.png.
QStringList snapshotsUnder(const QString &folder)
{
    QStringList found;
    QDirIterator it(folder, {QStringLiteral("vlcsnap*")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

} // namespace

class TestFaults : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void playingVideos_data();
    void playingVideos();
    void failingVideos_data();
    void failingVideos();
    void logs_data();
    void logs();
    void withoutPages();
    void withoutPlugins();
    void translations_data();
    void translations();
    void snapshots_data();
    void snapshots();

private:
    // A fresh working folder with the run folder's pages, unless told.
    void prepareFolder(bool withImages);
    void makeVideo(faults::Video video, const QString &path);
    // A working folder with or without the pages and the translation, and
    // the sample recording with its log on a card in it (`sampleVideo`).
    void startInFolder(bool withImages, bool withTranslation);
    QString cardVideo(const QString &name) const
    {
        return work->filePath(QStringLiteral("card/DCIM/100MEDIA/") + name);
    }
    QString cardLog(const QString &number) const
    {
        return work->filePath(QStringLiteral("card/gps/gps") + number + ".log");
    }
    void makeWindow();
    void importAndStart(const QString &video, const QStringList &more = {});
    void playToEnd(float rate);
    void checkGap(const char *what);
    int scriptCount(const QString &script) const { return int(scripts.count(script)); }
    template <typename T>
    T *child(const char *name) const
    {
        return window->findChild<T *>(QLatin1String(name));
    }

    QString startDir;
    std::unique_ptr<QTemporaryDir> work;
    std::unique_ptr<Drovana> window;
    std::unique_ptr<QSignalSpy> loads;
    QStringList scripts;
    // What the playback loop left behind after each of its ticks.
    QList<libvlc_state_t> tickStates;
    QStringList tickNames;
    qint64 largestPlayingTime = -1;
    qint64 lengthSeen = -1;
    qint64 importMs = -1; // the catalogue reads and rates the log
    GuiWatchdog watchdog;
    std::unique_ptr<DebugLines> debug;
    QString sampleVideo;
    // The playback loop's end handlings so far.
    qsizetype endedLines() const { return debug->count(QStringLiteral("real ended.")); }
};

void TestFaults::initTestCase()
{
    QVERIFY2(QFileInfo(QStringLiteral(DROVANA_RUN_DIR "/images/googlearth.html")).isFile(),
             "build the run folder first (targets drovana_pages, drovana_runtime_images)");
    QVERIFY(QFileInfo::exists(SampleMov));
    startDir = QDir::currentPath();
}

void TestFaults::init()
{
    debug = std::make_unique<DebugLines>();
    scripts.clear();
    tickStates.clear();
    tickNames.clear();
    largestPlayingTime = -1;
    lengthSeen = -1;
    work = std::make_unique<QTemporaryDir>();
    QVERIFY(work->isValid());
    QVERIFY(QDir::setCurrent(work->path()));
}

void TestFaults::cleanup()
{
    watchdog.stop();
    debug.reset();
    loads.reset();
    window.reset();
    QDir::setCurrent(startDir);
    work.reset();
}

void TestFaults::prepareFolder(bool withImages)
{
    if (withImages)
        QVERIFY(copyTree(QStringLiteral(DROVANA_RUN_DIR "/images"), work->filePath(QStringLiteral("images"))));
    QVERIFY(QDir().mkpath(work->filePath(QStringLiteral("card/DCIM/100MEDIA"))));
    QVERIFY(QDir().mkpath(work->filePath(QStringLiteral("card/gps"))));
}

void TestFaults::makeWindow()
{
    DrovanaOptions options;
    options.vlcArguments = Headless;
    window = std::make_unique<Drovana>(nullptr, options);
    QVERIFY(applySkin(*window));
    auto *map = child<QWebEngineView>("GoogleMap");
    QVERIFY(map);
    loads = std::make_unique<QSignalSpy>(map, &QWebEngineView::loadFinished);
    window->setScriptObserver([this](const QString &s) { scripts << s; });
    auto *name = child<QLabel>("VideoName");
    // Connected after the window's own loop: sees what each tick left.
    connect(window->updateTimer(), &QTimer::timeout, window.get(), [this, name] {
        const libvlc_state_t state = window->engine()->GetState();
        tickStates << state;
        tickNames << name->text();
        if (state == libvlc_Playing) {
            largestPlayingTime = qMax(largestPlayingTime, window->engine()->GetTime());
            lengthSeen = window->engine()->GetLength();
        }
    });
    window->show();
    watchdog.start();
}

void TestFaults::importAndStart(const QString &video, const QStringList &more)
{
    QTRY_VERIFY_WITH_TIMEOUT(loads->count() >= 1, OpenTimeout); // the start-up page
    QElapsedTimer clock;
    clock.start();
    window->catalogue()->AddVideoAndGpsfiles(QStringList{video} + more);
    importMs = clock.elapsed();
    QVERIFY(QMetaObject::invokeMethod(window.get(), "ListTableUpdate"));
    QCOMPARE(window->catalogue()->GetCount(), 1 + more.size());
    scripts.clear();
    QVERIFY(QMetaObject::invokeMethod(window.get(), "LoadMapToPlay", Q_ARG(int, 0)));
}

void TestFaults::playToEnd(float rate)
{
    QTRY_COMPARE_WITH_TIMEOUT(window->engine()->GetState(), libvlc_Playing, OpenTimeout);
    QCOMPARE(window->engine()->SetRate(rate), 0);
    QTRY_COMPARE_WITH_TIMEOUT(endedLines(), 1, OpenTimeout);
    // A few more ticks: the end is handled once, not on every tick.
    const qsizetype ticks = tickStates.size();
    QTRY_VERIFY_WITH_TIMEOUT(tickStates.size() >= ticks + 4, OpenTimeout);
    QCOMPARE(endedLines(), 1);
    QVERIFY(tickStates.contains(libvlc_Playing));
    QCOMPARE(child<QSlider>("VideoTimeSlider")->value(), 1000);
    QCOMPARE(window->playButtonIsPlay(), 1);
}

void TestFaults::checkGap(const char *what)
{
    const qint64 gap = watchdog.stop();
    qInfo("%s [%s]: largest GUI-thread gap %lld ms", what, QTest::currentDataTag(), gap);
#if defined(__SANITIZE_ADDRESS__)
    // Instrumented code runs several times slower: the sanitizer build looks
    // for memory faults in these cases; the plain build judges the time.
    Q_UNUSED(MaxGuiGapMs);
#else
    QVERIFY2(gap < MaxGuiGapMs, qPrintable(QStringLiteral("the GUI thread was away for %1 ms").arg(gap)));
#endif
}

// ---- videos ----

void TestFaults::makeVideo(Video video, const QString &path)
{
    switch (video) {
    case Video::Sample:
    case Video::DeletedAfterImport: QVERIFY(QFile::copy(SampleMov, path)); break;
    case Video::ZeroBytes: writeFile(path, QByteArray()); break;
    case Video::CutInIndex:
    case Video::CutBeforeIndex: {
        // The sample MP4 keeps its index at the front, the MOV at the back.
        const QByteArray whole = readFile(video == Video::CutInIndex ? SampleMp4 : SampleMov);
        writeFile(path, whole.left(whole.size() * 3 / 10));
        break;
    }
    case Video::CutAfterIndex: {
        const QString whole = work->filePath(QStringLiteral("whole.mp4"));
        if (!testfiles::ffmpeg({"-f", "lavfi", "-i", "testsrc2=size=320x180:rate=25:duration=10", "-c:v", "libx264",
                                "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", "25", "-movflags", "+faststart",
                                whole}))
            QSKIP("ffmpeg is needed to make the clip");
        const QByteArray bytes = readFile(whole);
        writeFile(path, bytes.left(bytes.size() * 3 / 10));
        break;
    }
    case Video::Text: writeFile(path, QByteArray("This is not a video, only a note about one.\n").repeated(40)); break;
    }
}

void TestFaults::playingVideos_data()
{
    QTest::addColumn<Video>("video");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("whole");

    QTest::newRow("spaces") << Video::Sample << "MOVI0001 front camera.MOV" << true;
    QTest::newRow("quotes") << Video::Sample << "MOVI0001 \"day\" 'one'.MOV" << true;
    QTest::newRow("markup") << Video::Sample << "MOVI0001<b>bold<i>.MOV" << true;
    QTest::newRow("non-ASCII") << Video::Sample << "MOVI0001 Ярославль Straße 東京.MOV" << true;
    // Characters 5 to 8 still name the log.
    QTest::newRow("Chinese") << Video::Sample << "行车记录0001.MOV" << true;
    // The first 30 % of a clip whose index is at its front: what there is
    // plays, at its own pace (about two seconds), then it ends.
    QTest::newRow("MP4 cut after its index") << Video::CutAfterIndex << "MOVI0001.MP4" << false;
}

void TestFaults::playingVideos()
{
    QFETCH(Video, video);
    QFETCH(QString, fileName);
    QFETCH(bool, whole);

    prepareFolder(true);
    const QString path = cardVideo(fileName);
    QVERIFY(QFile::copy(SampleLog, cardLog(QStringLiteral("0001"))));
    makeVideo(video, path);
    makeWindow();
    importAndStart(path);
    QTRY_VERIFY_WITH_TIMEOUT(window->updateTimer()->isActive(), OpenTimeout);
    QCOMPARE(window->windowStatus()->MapState, 1); // its log is "Available"

    playToEnd(whole ? 4.0f : 1.0f);
    QCOMPARE(scriptCount(QStringLiteral("showPath()")), 1);
    QVERIFY2(tickNames.contains(fileName), qPrintable(tickNames.join(QLatin1Char('|'))));
    // Every letter of the name has a glyph in the fonts the label and the
    // table draw with: no boxes in place of letters.
    for (const QWidget *w : {static_cast<QWidget *>(child<QLabel>("VideoName")),
                             static_cast<QWidget *>(child<QTableWidget>("VideoListLeft"))}) {
        const QFontMetrics metrics(w->font());
        for (const char32_t c : fileName.toUcs4())
            QVERIFY2(metrics.inFontUcs4(c),
                     qPrintable(QStringLiteral("no glyph for U+%1 in %2")
                                    .arg(quint32(c), 4, 16, QLatin1Char('0'))
                                    .arg(w->objectName())));
    }
    if (whole) {
        QVERIFY(lengthSeen >= 9000);
        QVERIFY(largestPlayingTime >= 7000);
    } else {
        // The index still tells the whole length; the pictures run out early.
        QVERIFY2(largestPlayingTime < lengthSeen / 2,
                 qPrintable(QStringLiteral("%1 of %2 ms").arg(largestPlayingTime).arg(lengthSeen)));
    }
    checkGap("video");
}

void TestFaults::failingVideos_data()
{
    QTest::addColumn<Video>("video");
    QTest::addColumn<QString>("fileName");

    // libVLC fails on some of these, and opens others (an index cut off, a
    // text file), finds nothing to play and ends them at once: either way
    // the driver is told, and the next recording plays.
    QTest::newRow("zero bytes") << Video::ZeroBytes << "MOVI0001.MOV";
    // The first 30 % of a clip.
    QTest::newRow("MP4 cut inside its index") << Video::CutInIndex << "MOVI0001.MP4";
    QTest::newRow("MOV cut before its index") << Video::CutBeforeIndex << "MOVI0001.MOV";
    QTest::newRow("text file named .MOV") << Video::Text << "MOVI0001.MOV";
    QTest::newRow("deleted after import") << Video::DeletedAfterImport << "MOVI0001.MOV";
}

void TestFaults::failingVideos()
{
    QFETCH(Video, video);
    QFETCH(QString, fileName);

    prepareFolder(true);
    const QString path = cardVideo(fileName);
    QVERIFY(QFile::copy(SampleLog, cardLog(QStringLiteral("0001"))));
    makeVideo(video, path);
    makeWindow();
    // A good recording after the broken one: the window moves on to it.
    const QString next = cardVideo(QStringLiteral("MOVI0002.MOV"));
    QVERIFY(QFile::copy(SampleMov, next));
    importAndStart(path, {next});
    if (video == Video::DeletedAfterImport)
        QVERIFY(QFile::remove(path));
    QTRY_VERIFY_WITH_TIMEOUT(window->updateTimer()->isActive(), OpenTimeout);
    QCOMPARE(window->windowStatus()->MapState, 1); // its log is "Available"

    // Said over the video, as plain text with the file's name, ...
    auto *message = child<QLabel>("VideoMessage");
    QVERIFY(message);
    QTRY_VERIFY_WITH_TIMEOUT(message->isVisible(), OpenTimeout);
    QCOMPARE(message->textFormat(), Qt::PlainText);
    QVERIFY2(message->text().contains(fileName), qPrintable(message->text()));
    QVERIFY(message->geometry().intersects(child<QWidget>("VideoWindow")->rect()));
    QCOMPARE(window->engine()->GetIndex(), 0);
    QCOMPARE(window->playButtonIsPlay(), 1);
    // ... never a node or a car for it ...
    for (const QString &s : std::as_const(scripts))
        QVERIFY2(!s.startsWith(QLatin1String("appendPathNode(")) && !s.startsWith(QLatin1String("setposition(")),
                 qPrintable(s));
    QCOMPARE(endedLines(), 0);
    // ... and two seconds later the next recording plays.
    QTRY_COMPARE_WITH_TIMEOUT(window->engine()->GetIndex(), 1, OpenTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(window->engine()->GetState(), libvlc_Playing, OpenTimeout);
    QVERIFY(!message->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(tickNames.contains(QStringLiteral("MOVI0002.MOV")), OpenTimeout);
    checkGap("video");
}

// ---- GPS logs ----

void TestFaults::logs_data()
{
    QTest::addColumn<Log>("log");
    QTest::addColumn<int>("records");
    QTest::addColumn<QString>("status");

    QTest::newRow("1,000,000 lines") << Log::Million << 1000000 << "Available";
    // Random bytes: about one line in 256 starts with "A".
    QTest::newRow("binary garbage") << Log::Garbage << 4096 << "Unavailable";
    QTest::newRow("lines of 100 KB") << Log::LongLines << 10 << "Available";
    QTest::newRow("no line break at the end") << Log::NoFinalBreak << 10 << "Available";
    // A lone CR ends no line: the whole file is one line, and it has a fix.
    QTest::newRow("CR-only line breaks") << Log::CrOnly << 1 << "Available";
}

void TestFaults::logs()
{
    QFETCH(Log, log);
    QFETCH(int, records);
    QFETCH(QString, status);

    prepareFolder(true);
    const QString video = cardVideo(QStringLiteral("MOVI0001.MOV"));
    QVERIFY(QFile::copy(SampleMov, video));
    writeFile(cardLog(QStringLiteral("0001")), makeLog(log));

    makeWindow();
    importAndStart(video);
    QCOMPARE(window->catalogue()->GetGpsStatus(0), status);
    QTRY_VERIFY_WITH_TIMEOUT(window->updateTimer()->isActive(), OpenTimeout);
    QCOMPARE(window->gpsLog()->GetLastIndex() + 1, records);
    const bool available = status == QLatin1String("Available");
    QCOMPARE(window->windowStatus()->MapState, available ? 1 : 3);

    playToEnd(4.0f);
    QCOMPARE(scriptCount(QStringLiteral("showPath()")), available ? 1 : 0);
    // The map bridge reads the whole log on the GUI thread before playback
    // starts; even a million lines must not keep it away too long.
    checkGap("log");

    // How long the reader takes on its own, outside the window.
    GpsLogData reader(nullptr);
    QElapsedTimer loadClock;
    loadClock.start();
    reader.LoadGpsLog(window->catalogue()->GetGpsPath(0));
    qInfo("log [%s]: import (reading and rating) %lld ms, reading into records %lld ms", QTest::currentDataTag(),
          importMs, loadClock.elapsed());
    QCOMPARE(reader.GetLastIndex() + 1, records);
}

// ---- the working folder ----

void TestFaults::startInFolder(bool withImages, bool withTranslation)
{
    prepareFolder(withImages);
    sampleVideo = cardVideo(QStringLiteral("MOVI0001.MOV"));
    QVERIFY(QFile::copy(SampleMov, sampleVideo));
    QVERIFY(QFile::copy(SampleLog, cardLog(QStringLiteral("0001"))));
    if (withTranslation)
        QVERIFY(QFile::copy(QStringLiteral(DROVANA_RUN_DIR "/drovana_ru.qm"),
                            work->filePath(QStringLiteral("drovana_ru.qm"))));
    QVERIFY(!QFileInfo::exists(work->filePath(QStringLiteral("plugins"))));
}

void TestFaults::withoutPages()
{
    startInFolder(false, false);
    makeWindow();
    QVERIFY(window->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(loads->count() >= 1, OpenTimeout);
    QCOMPARE(loads->at(0).at(0).toBool(), false); // no start-up page either
    window->catalogue()->AddVideoAndGpsfiles({sampleVideo});
    QVERIFY(QMetaObject::invokeMethod(window.get(), "LoadMapToPlay", Q_ARG(int, 0)));
    QTRY_VERIFY_WITH_TIMEOUT(loads->count() >= 2, OpenTimeout);
    QCOMPARE(loads->at(1).at(0).toBool(), false);
    QCOMPARE(window->windowStatus()->MapState, 1);
    // The online page never loads: after 12 s the no-connection page is
    // asked for, which is missing too. Nothing ever plays.
    QVERIFY(window->notConnectedTimer()->isActive());
    QTRY_COMPARE_WITH_TIMEOUT(window->windowStatus()->MapState, 4, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(loads->count() >= 3, OpenTimeout);
    QCOMPARE(loads->at(2).at(0).toBool(), false);
    QTest::qWait(500);
    QVERIFY(window->notConnectedTimer()->isActive());
    QVERIFY(!window->updateTimer()->isActive());
    QCOMPARE(window->engine()->GetState(), libvlc_Error);
    QCOMPARE(window->engine()->GetIndex(), 0);
    QCOMPARE(child<QLabel>("VideoName")->text(), QString());
    QCOMPARE(scripts, QStringList());
    checkGap("folder");
}

void TestFaults::withoutPlugins()
{
    // libVLC's own plug-ins serve when there is no "plugins" folder.
    startInFolder(true, false);
    makeWindow();
    importAndStart(sampleVideo);
    QTRY_VERIFY_WITH_TIMEOUT(window->updateTimer()->isActive(), OpenTimeout);
    playToEnd(4.0f);
    QCOMPARE(scriptCount(QStringLiteral("showPath()")), 1);
    checkGap("folder");
}

void TestFaults::translations_data()
{
    QTest::addColumn<bool>("translated");
    QTest::newRow("no translation file") << false;
    QTest::newRow("translation file") << true;
}

void TestFaults::translations()
{
    QFETCH(bool, translated);
    startInFolder(true, translated);
    // As the program starts: the translation is looked up in the working folder.
    QTranslator translator;
    QTranslator qtTranslator;
    QCOMPARE(installTranslations(translator, qtTranslator), translated);
    auto uninstall = qScopeGuard([&] {
        QCoreApplication::removeTranslator(&translator);
        QCoreApplication::removeTranslator(&qtTranslator);
    });
    makeWindow();
    importAndStart(sampleVideo);
    auto *table = child<QTableWidget>("VideoListLeft");
    QCOMPARE(table->horizontalHeaderItem(0)->text() == QLatin1String("File Name"), !translated);
    QCOMPARE(table->item(0, 3)->text() == QLatin1String("Available"), !translated);
    QVERIFY(!table->item(0, 3)->text().isEmpty());
    // Qt's own texts (the file dialog's) come with ours.
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:") == QLatin1String("Look in:"), !translated);
    // And the window's word about a recording that cannot be played.
    QCOMPARE(QCoreApplication::translate("Drovana", "This recording cannot be played: %1")
                 == QLatin1String("This recording cannot be played: %1"),
             !translated);
    QTRY_COMPARE_WITH_TIMEOUT(window->engine()->GetState(), libvlc_Playing, OpenTimeout);
    checkGap("folder");
}

void TestFaults::snapshots_data()
{
    QTest::addColumn<bool>("blocked");
    // As root a read-only folder is still writable: a file takes the name.
    QTest::newRow("VideoShots cannot be made") << true;
    QTest::newRow("VideoShots can be made") << false;
}

void TestFaults::snapshots()
{
    QFETCH(bool, blocked);
    startInFolder(true, false);
    const QByteArray inTheWay("not a folder");
    if (blocked)
        writeFile(work->filePath(QStringLiteral("VideoShots")), inTheWay);
    makeWindow();
    importAndStart(sampleVideo);
    QTRY_COMPARE_WITH_TIMEOUT(window->engine()->GetState(), libvlc_Playing, OpenTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(window->engine()->GetTime() > 500, OpenTimeout); // a picture is out
    QVERIFY(QMetaObject::invokeMethod(window.get(), "takeShot"));
    if (!blocked) {
        QTRY_COMPARE_WITH_TIMEOUT(snapshotsUnder(work->filePath(QStringLiteral("VideoShots"))).size(), 1, OpenTimeout);
    } else {
        QTest::qWait(1500);
        QCOMPARE(snapshotsUnder(work->path()), QStringList());
        QVERIFY(QFileInfo(work->filePath(QStringLiteral("VideoShots"))).isFile());
        QCOMPARE(readFile(work->filePath(QStringLiteral("VideoShots"))), inTheWay);
    }
    // Playback goes on.
    QCOMPARE(window->engine()->GetState(), libvlc_Playing);
    checkGap("folder");
}

QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
