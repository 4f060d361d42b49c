// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers

// The playback engine against real libVLC playing the sample card's clips,
// headless: dummy video and audio outputs, no native window.

#include <algorithm>
#include <memory>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "platform/videooutput.h"
#include "playback/playlist.h"
#include "playback/pluginpath.h"
#include "playback/uvlcwrapper.h"
#include "tests/support/debuglines.h"
#include "tests/support/testfiles.h"

Q_DECLARE_METATYPE(libvlc_state_t)

namespace {

const QString cardMedia = QStringLiteral(DROVANA_SAMPLES_DIR "/card/DCIM/100MEDIA/");
const QString mov = cardMedia + QStringLiteral("MOVI0001.MOV"); // 10 s, 320x180
const QString ts = cardMedia + QStringLiteral("MOVI0002.TS"); // 10 s
const QString mp4 = cardMedia + QStringLiteral("MOVI0003.MP4"); // 8 s

const QStringList headless = {QStringLiteral("--vout=dummy"), QStringLiteral("--aout=dummy")};

// Generous: libVLC opens a clip in well under a second, but the machine is shared.
constexpr int openTimeout = 15000;
constexpr int endTimeout = 30000;

QStringList snapshots()
{
    return QDir(QStringLiteral("VideoShots")).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Time);
}

} // namespace

class TestPlayback : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void playlistRules_data();
    void playlistRules();
    void nativeSeparators_data();
    void nativeSeparators();
    void pluginPathList_data();
    void pluginPathList();

    void noLibvlcIsSafe();
    void noWindowBoundOffscreen();

    void playsToEnd_data();
    void playsToEnd();
    void pauseToggles();
    void seeks();
    void stopIsIdleAndRepeatable();
    void stepsThroughPlaylist();
    void volume();
    void badMediaEndsInError_data();
    void badMediaEndsInError();

    void snapshotWhilePlayingAndPaused();
    void noSnapshotWhileIdle();
    void noSnapshotWithoutFolder();

private:
    std::unique_ptr<UVlcWrapper> playing(const QString &path);

    QTemporaryDir extraClips;
    QString avi;
    QString oddName;
    std::unique_ptr<QTemporaryDir> workDir;
    QString startDir;
};

void TestPlayback::initTestCase()
{
    for (const QString &clip : {mov, ts, mp4})
        QVERIFY2(QFileInfo::exists(clip), qPrintable(clip + " is missing; run samples/make-samples"));
    QVERIFY(extraClips.isValid());
    startDir = QDir::currentPath();

    // A name with spaces, quotes and non-ASCII letters, as a user's own files have.
    oddName = extraClips.filePath(QStringLiteral("Fahrt 'Nacht' Straße 東京.MP4"));
    QVERIFY(QFile::copy(mp4, oddName));

    // The file dialog also offers AVI; the card has none, so make one if we can.
    const QString out = extraClips.filePath(QStringLiteral("MOVI0004.AVI"));
    if (testfiles::ffmpeg(
            {"-f", "lavfi", "-i", "testsrc=size=320x180:rate=25:duration=4", "-c:v", "mpeg4", "-q:v", "8", out}))
        avi = out;
}

// Each test runs in a fresh working directory: snapshots land in "VideoShots" there.
void TestPlayback::init()
{
    workDir = std::make_unique<QTemporaryDir>();
    QVERIFY(workDir->isValid());
    QVERIFY(QDir::setCurrent(workDir->path()));
}

void TestPlayback::cleanup()
{
    QDir::setCurrent(startDir);
    workDir.reset();
}

std::unique_ptr<UVlcWrapper> TestPlayback::playing(const QString &path)
{
    auto engine = std::make_unique<UVlcWrapper>(nullptr, headless);
    if (!engine->IsReady())
        return {};
    engine->AddMedia(path);
    engine->SetIndex(0);
    if (engine->PlayAtIndex() != 0)
        return {};
    return engine;
}

// ---- playlist and index rules (no libVLC) ----

void TestPlayback::playlistRules_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("start"); // current index before the operation
    QTest::addColumn<QString>("op"); // "next", "previous", "remove N", "set N"
    QTest::addColumn<int>("result"); // what the operation returns ("set" has none: 0)
    QTest::addColumn<int>("index"); // current index after it

    QTest::newRow("empty: next refused") << 0 << -1 << "next" << -1 << -1;
    QTest::newRow("empty: previous refused") << 0 << -1 << "previous" << -1 << -1;
    QTest::newRow("empty: remove 0 refused") << 0 << -1 << "remove 0" << -1 << -1;
    QTest::newRow("empty: set 0 ignored") << 0 << -1 << "set 0" << 0 << -1;
    QTest::newRow("next steps forward") << 3 << 0 << "next" << 0 << 1;
    QTest::newRow("next wraps from last") << 3 << 2 << "next" << 0 << 0;
    QTest::newRow("next from none is first") << 3 << -1 << "next" << 0 << 0;
    QTest::newRow("previous steps back") << 3 << 2 << "previous" << 0 << 1;
    QTest::newRow("previous wraps from first") << 3 << 0 << "previous" << 0 << 2;
    QTest::newRow("previous from none stays none") << 3 << -1 << "previous" << 0 << -1;
    QTest::newRow("single entry: next stays") << 1 << 0 << "next" << 0 << 0;
    QTest::newRow("single entry: previous stays") << 1 << 0 << "previous" << 0 << 0;
    QTest::newRow("remove before current") << 5 << 3 << "remove 1" << 0 << 2;
    QTest::newRow("remove current") << 5 << 3 << "remove 3" << 0 << 2;
    QTest::newRow("remove after current") << 5 << 3 << "remove 4" << 0 << 3;
    QTest::newRow("remove past end refused") << 5 << 3 << "remove 5" << -1 << 3;
    QTest::newRow("remove negative refused") << 5 << 3 << "remove -1" << -1 << 3;
    QTest::newRow("remove first while current") << 5 << 0 << "remove 0" << 0 << -1;
    QTest::newRow("remove with none current") << 5 << -1 << "remove 0" << 0 << -1;
    QTest::newRow("set valid") << 5 << -1 << "set 4" << 0 << 4;
    QTest::newRow("set negative ignored") << 5 << 3 << "set -1" << 0 << 3;
    QTest::newRow("set size ignored") << 5 << 3 << "set 5" << 0 << 3;
}

void TestPlayback::playlistRules()
{
    QFETCH(int, size);
    QFETCH(int, start);
    QFETCH(QString, op);
    QFETCH(int, result);
    QFETCH(int, index);

    Playlist list;
    for (int i = 0; i < size; ++i)
        list.add(QStringLiteral("clip%1.MOV").arg(i));
    list.setIndex(start);
    QCOMPARE(list.index(), start);
    const QString currentBefore = list.at(start);

    const QStringList words = op.split(QLatin1Char(' '));
    const int arg = words.size() > 1 ? words.at(1).toInt() : 0;
    int got = 0;
    if (words.at(0) == QLatin1String("next"))
        got = list.stepForward();
    else if (words.at(0) == QLatin1String("previous"))
        got = list.stepBack();
    else if (words.at(0) == QLatin1String("remove"))
        got = list.remove(arg);
    else if (words.at(0) == QLatin1String("set"))
        list.setIndex(arg);
    else
        QFAIL("unknown operation in table");

    QCOMPARE(got, result);
    QCOMPARE(list.index(), index);
    QVERIFY(list.index() >= -1 && list.index() < list.size());

    if (words.at(0) == QLatin1String("remove")) {
        QCOMPARE(list.size(), result == 0 ? size - 1 : size);
        // Positions mirror the catalogue: whatever was current and survived stays current.
        if (result == 0 && start >= 0 && arg != start)
            QCOMPARE(list.at(list.index()), currentBefore);
    }
}

void TestPlayback::nativeSeparators_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("stored");
#ifdef Q_OS_WIN
    QTest::newRow("forward slashes") << "D:/cam/2013/a.MOV"
                                     << "D:\\cam\\2013\\a.MOV";
    QTest::newRow("already native") << "D:\\cam\\a.MOV"
                                    << "D:\\cam\\a.MOV";
#else
    QTest::newRow("unix path unchanged") << "/media/card/DCIM/100MEDIA/MOVI0001.MOV"
                                         << "/media/card/DCIM/100MEDIA/MOVI0001.MOV";
    // On Linux a backslash is part of the file name and must survive.
    QTest::newRow("backslash is a name character") << "/tmp/a\\b.MOV"
                                                   << "/tmp/a\\b.MOV";
#endif
    QTest::newRow("no separator") << "a.MOV"
                                  << "a.MOV";
}

void TestPlayback::nativeSeparators()
{
    QFETCH(QString, path);
    QFETCH(QString, stored);
    UVlcWrapper engine(nullptr, {QStringLiteral("--no-such-option-anywhere")});
    engine.AddMedia(path);
    QCOMPARE(engine.GetPlaylist().size(), 1);
    QCOMPARE(engine.GetPlaylist().at(0), stored);
}

void TestPlayback::pluginPathList_data()
{
    QTest::addColumn<QByteArray>("current");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("unset") << QByteArray() << QByteArray("/w/plugins");
    QTest::newRow("kept and appended") << QByteArray("/opt/vlc") << QByteArray("/opt/vlc:/w/plugins");
    QTest::newRow("two kept") << QByteArray("/a:/b") << QByteArray("/a:/b:/w/plugins");
    QTest::newRow("already there") << QByteArray("/a:/w/plugins") << QByteArray("/a:/w/plugins");
    QTest::newRow("prefix is not a match") << QByteArray("/w/plugins2") << QByteArray("/w/plugins2:/w/plugins");
}

void TestPlayback::pluginPathList()
{
    QFETCH(QByteArray, current);
    QFETCH(QByteArray, expected);
    QCOMPARE(pathListWith(current, "/w/plugins", ':'), expected);
}

// ---- libVLC unavailable ----

void TestPlayback::noLibvlcIsSafe()
{
    // An option libVLC does not know makes libvlc_new fail: the same outcome
    // as a broken installation.
    UVlcWrapper engine(nullptr, {QStringLiteral("--no-such-option-anywhere")});
    QVERIFY(!engine.IsReady());
    QCOMPARE(engine.GetState(), libvlc_Error);

    engine.AddMedia(mov);
    engine.AddMedia(ts);
    engine.SetIndex(1);
    QCOMPARE(engine.GetIndex(), 1); // the playlist still mirrors the catalogue
    QCOMPARE(engine.PlayAtIndex(), -1);
    QCOMPARE(engine.GetState(), libvlc_Error);
    QCOMPARE(engine.PlayNext(), 0);
    QCOMPARE(engine.GetIndex(), 0);
    QCOMPARE(engine.GetState(), libvlc_Error);

    engine.Pause();
    engine.SetPosition(500);
    engine.ToggleFullscreen();
    engine.SetVideoWindow(WId(0x1234));
    QCOMPARE(engine.SetVolume(50), -1);
    QCOMPARE(engine.GetVolume(), -1);
    QCOMPARE(engine.SetRate(2.0f), -1);
    QCOMPARE(engine.GetTime(), qint64(-1));
    QCOMPARE(engine.GetLength(), qint64(-1));
    engine.takeShot();
    QVERIFY(!QFileInfo::exists(QStringLiteral("VideoShots")));
    engine.Stop();
    engine.Stop();
    QCOMPARE(engine.GetState(), libvlc_Error);
    QCOMPARE(engine.RemoveMedia(0), 0);
    QCOMPARE(engine.GetIndex(), -1);
}

// Binding an X window under the offscreen platform crashes libVLC, so the
// platform layer must refuse it there.
void TestPlayback::noWindowBoundOffscreen()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    std::vector<const char *> args = {"--vout=dummy", "--aout=dummy"};
    VlcInstancePtr instance(libvlc_new(int(args.size()), args.data()));
    QVERIFY(instance);
    VlcPlayerPtr player(libvlc_media_player_new(instance.get()));
    QVERIFY(player);

    QVERIFY(!platform::bindVideoOutput(player.get(), WId(0x1234)));
    QVERIFY(!platform::bindVideoOutput(nullptr, WId(0x1234)));
#if defined(Q_OS_LINUX)
    QCOMPARE(libvlc_media_player_get_xwindow(player.get()), 0u);
#endif

    // And the engine, told to bind, still plays.
    UVlcWrapper engine(nullptr, headless);
    engine.SetVideoWindow(WId(0x1234));
    engine.AddMedia(mp4);
    engine.SetIndex(0);
    QCOMPARE(engine.PlayAtIndex(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(engine.GetState(), libvlc_Playing, openTimeout);
}

// ---- playback of real clips ----

void TestPlayback::playsToEnd_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("lengthMs");
    QTest::newRow("MOV H.264+AAC") << mov << 10000;
    QTest::newRow("MPEG-TS") << ts << 10000;
    QTest::newRow("MP4 video only") << mp4 << 8000;
    QTest::newRow("AVI MPEG-4") << avi << 4000;
    QTest::newRow("spaces, quotes, non-ASCII name") << oddName << 8000;
}

void TestPlayback::playsToEnd()
{
    QFETCH(QString, path);
    QFETCH(int, lengthMs);
    if (path.isEmpty())
        QSKIP("ffmpeg could not make this clip");

    UVlcWrapper engine(nullptr, headless);
    QVERIFY(engine.IsReady());
    QCOMPARE(engine.GetState(), libvlc_Error); // idle after construction
    QCOMPARE(engine.GetIndex(), -1);
    engine.AddMedia(path);
    engine.SetIndex(0);

    // Record every state the media passes through, from the GUI thread as the
    // window's loop does.
    QList<libvlc_state_t> states;
    QTimer poll;
    poll.setInterval(5);
    const auto record = [&] {
        const libvlc_state_t s = engine.GetState();
        if (states.isEmpty() || states.last() != s)
            states.append(s);
    };
    connect(&poll, &QTimer::timeout, this, record);

    QCOMPARE(engine.PlayAtIndex(), 0);
    poll.start();
    QTRY_COMPARE_WITH_TIMEOUT(engine.GetState(), libvlc_Playing, openTimeout);

    QTRY_VERIFY_WITH_TIMEOUT(engine.GetLength() > 0, openTimeout);
    // Roughly the clip's length (MPEG-TS reports some 0.7 s more than it has).
    QVERIFY2(qAbs(engine.GetLength() - lengthMs) <= 1000, qPrintable(QString::number(engine.GetLength())));
    QTRY_VERIFY_WITH_TIMEOUT(engine.GetTime() > 0, openTimeout);
    QVERIFY(engine.GetTime() <= engine.GetLength());

    // Only the end matters from here: let it come quicker.
    QCOMPARE(engine.SetRate(4.0f), 0);
    QTRY_COMPARE_WITH_TIMEOUT(engine.GetState(), libvlc_Ended, endTimeout);
    poll.stop();
    record(); // the end may have come between two ticks

    QVERIFY2(!states.contains(libvlc_Error), qPrintable(QDebug::toString(states)));
    QVERIFY(states.contains(libvlc_Playing));
    QCOMPARE(states.last(), libvlc_Ended);
    // Opening, (buffering), playing, ended: never backwards.
    QVERIFY2(std::is_sorted(states.begin(), states.end()), qPrintable(QDebug::toString(states)));
    QCOMPARE(engine.GetIndex(), 0); // the engine does not step on by itself
}

void TestPlayback::pauseToggles()
{
    auto engine = playing(mov);
    QVERIFY(engine);
    QTRY_COMPARE_WITH_TIMEOUT(engine->GetState(), libvlc_Playing, openTimeout);

    engine->Pause();
    QTRY_COMPARE_WITH_TIMEOUT(engine->GetState(), libvlc_Paused, openTimeout);
    const qint64 frozen = engine->GetTime();
    QTest::qWait(300);
    QCOMPARE(engine->GetTime(), frozen);

    engine->Pause();
    QTRY_COMPARE_WITH_TIMEOUT(engine->GetState(), libvlc_Playing, openTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(engine->GetTime() > frozen, openTimeout);
}

void TestPlayback::seeks()
{
    auto engine = playing(mov);
    QVERIFY(engine);
    QTRY_COMPARE_WITH_TIMEOUT(engine->GetState(), libvlc_Playing, openTimeout);
    engine->Pause();
    QTRY_COMPARE_WITH_TIMEOUT(engine->GetState(), libvlc_Paused, openTimeout);

    // Paused, the time can only move by the seek. On a busy machine the pause
    // may come late: seek to whichever end of the 10 s clip is far from it,
    // in thousandths of the length as the slider gives them.
    const qint64 paused = engine->GetTime();
    const int position = paused < 5000 ? 800 : 200;
    engine->SetPosition(position);
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(engine->GetTime() - position * 10) <= 500, openTimeout);
    QCOMPARE(engine->GetState(), libvlc_Paused); // seeking does not change the state

    // The same by time, as the window's keys seek.
    engine->SetTime(5000);
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(engine->GetTime() - 5000) <= 500, openTimeout);
    QCOMPARE(engine->GetState(), libvlc_Paused);

    engine->Pause();
    QTRY_COMPARE_WITH_TIMEOUT(engine->GetState(), libvlc_Playing, openTimeout);
    engine->SetPosition(1000);
    QTRY_COMPARE_WITH_TIMEOUT(engine->GetState(), libvlc_Ended, endTimeout);
}

void TestPlayback::stopIsIdleAndRepeatable()
{
    auto engine = playing(mov);
    QVERIFY(engine);
    QTRY_COMPARE_WITH_TIMEOUT(engine->GetState(), libvlc_Playing, openTimeout);

    engine->Stop();
    QCOMPARE(engine->GetState(), libvlc_Error);
    QCOMPARE(engine->GetIndex(), 0); // stop keeps the index
    engine->Stop();
    QCOMPARE(engine->GetState(), libvlc_Error);
    QCOMPARE(engine->GetIndex(), 0);

    // And the same entry starts again.
    QCOMPARE(engine->PlayAtIndex(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(engine->GetState(), libvlc_Playing, openTimeout);
}

void TestPlayback::stepsThroughPlaylist()
{
    UVlcWrapper engine(nullptr, headless);
    for (const QString &clip : {mov, ts, mp4})
        engine.AddMedia(clip);

    // From none, previous starts nothing.
    QCOMPARE(engine.PlayPrevious(), 0);
    QCOMPARE(engine.GetIndex(), -1);
    QCOMPARE(engine.GetState(), libvlc_Error);

    engine.SetIndex(2);
    QCOMPARE(engine.PlayNext(), 0);
    QCOMPARE(engine.GetIndex(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(engine.GetState(), libvlc_Playing, openTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(engine.GetLength() / 1000, qint64(10), openTimeout);

    // Playing a new entry replaces the running one (through a stop).
    QCOMPARE(engine.PlayPrevious(), 0);
    QCOMPARE(engine.GetIndex(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(engine.GetState(), libvlc_Playing, openTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(engine.GetLength() / 1000, qint64(8), openTimeout);

    // Removing the playing entry moves the index but lets the clip play on.
    QCOMPARE(engine.RemoveMedia(2), 0);
    QCOMPARE(engine.GetIndex(), 1);
    QCOMPARE(engine.GetState(), libvlc_Playing);
    QCOMPARE(engine.RemoveMedia(5), -1);
}

void TestPlayback::volume()
{
    auto engine = playing(mov);
    QVERIFY(engine);
    QTRY_COMPARE_WITH_TIMEOUT(engine->GetState(), libvlc_Playing, openTimeout);
    // The dummy audio output keeps no volume, so only libVLC's verdict can be
    // checked here, not the level read back.
    QCOMPARE(engine->SetVolume(40), 0);
    QCOMPARE(engine->SetVolume(-1), -1);
}

void TestPlayback::badMediaEndsInError_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<libvlc_state_t>("state");
    // libVLC cannot open these: the engine reports libvlc_Error, so the window
    // keeps its displays instead of taking the failure for a finished recording.
    QTest::newRow("zero bytes") << "MOVI0009.MOV" << QByteArray() << libvlc_Error;
    QTest::newRow("missing file") << "" << QByteArray() << libvlc_Error;
    // This one libVLC opens, finds no stream in, and ends at once.
    QTest::newRow("text, not a video") << "MOVI0010.MP4" << QByteArray("A,210225,204556,4650.4198,N;\n").repeated(50)
                                       << libvlc_Ended;
}

void TestPlayback::badMediaEndsInError()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(libvlc_state_t, state);

    QString path = workDir->filePath(QStringLiteral("MOVI0404.MOV"));
    if (!name.isEmpty()) {
        path = workDir->filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    UVlcWrapper engine(nullptr, headless);
    engine.AddMedia(path);
    engine.AddMedia(mp4);
    engine.SetIndex(0);
    QCOMPARE(engine.PlayAtIndex(), 0); // failure shows later, through the state

    QTRY_COMPARE_WITH_TIMEOUT(engine.GetState(), state, openTimeout);
    QTest::qWait(200);
    QCOMPARE(engine.GetState(), state); // and stays there
    engine.takeShot();
    QVERIFY(snapshots().isEmpty());

    // The engine is still good for the next recording.
    QCOMPARE(engine.PlayNext(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(engine.GetState(), libvlc_Playing, openTimeout);
}

// ---- snapshots ----

void TestPlayback::snapshotWhilePlayingAndPaused()
{
    auto engine = playing(mov);
    QVERIFY(engine);
    QTRY_COMPARE_WITH_TIMEOUT(engine->GetState(), libvlc_Playing, openTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(engine->GetTime() > 300, openTimeout); // a frame is out

    QVERIFY(!QFileInfo::exists(QStringLiteral("VideoShots")));
    {
        DebugLines debug;
        engine->takeShot();
        QCOMPARE(debug.lines(), QStringList{QStringLiteral("Media is not NULL")});
    }
    // libVLC answers "done" even when it wrote nothing: only the file counts.
    QTRY_COMPARE_WITH_TIMEOUT(snapshots().size(), 1, openTimeout);
    QImage shot(QStringLiteral("VideoShots/") + snapshots().first());
    QCOMPARE(shot.size(), QSize(320, 180));

    engine->Pause();
    QTRY_COMPARE_WITH_TIMEOUT(engine->GetState(), libvlc_Paused, openTimeout);
    QTest::qWait(20); // snapshot names carry milliseconds; keep the two apart
    engine->takeShot();
    QTRY_COMPARE_WITH_TIMEOUT(snapshots().size(), 2, openTimeout);
    QImage paused(QStringLiteral("VideoShots/") + snapshots().first());
    QCOMPARE(paused.size(), QSize(320, 180));
}

void TestPlayback::noSnapshotWhileIdle()
{
    UVlcWrapper engine(nullptr, headless);
    engine.AddMedia(mov);
    engine.SetIndex(0);
    {
        DebugLines debug;
        engine.takeShot(); // never played
        QVERIFY(debug.lines().isEmpty());
    }
    QCOMPARE(engine.PlayAtIndex(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(engine.GetState(), libvlc_Playing, openTimeout);
    engine.Stop();
    {
        DebugLines debug;
        engine.takeShot(); // after stop
        QVERIFY(debug.lines().isEmpty());
    }
    QVERIFY(!QFileInfo::exists(QStringLiteral("VideoShots")));
}

void TestPlayback::noSnapshotWithoutFolder()
{
    // A plain file where the folder should be: the folder cannot be made, and
    // the file must come out of it untouched.
    QFile blocker(QStringLiteral("VideoShots"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.write("keep");
    blocker.close();

    auto engine = playing(mov);
    QVERIFY(engine);
    QTRY_COMPARE_WITH_TIMEOUT(engine->GetState(), libvlc_Playing, openTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(engine->GetTime() > 300, openTimeout);
    engine->takeShot();
    QVERIFY(QFileInfo(QStringLiteral("VideoShots")).isFile());
    QCOMPARE(QFileInfo(QStringLiteral("VideoShots")).size(), qint64(4));
    QCOMPARE(engine->GetState(), libvlc_Playing);
}

QTEST_MAIN(TestPlayback)
#include "tst_playback.moc"
