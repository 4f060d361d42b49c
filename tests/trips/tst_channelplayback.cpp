// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
//
// Every camera of a moment played in the real window (no screen, no
// sound): the other cameras open with the front's segment, follow its play,
// pause and seeks and cross its cuts; C makes another picture the large one
// and the one heard, M mirrors the rear camera or not and is remembered,
// full-screen video lays them out in a grid, and a camera without a file
// for a segment says so in its own picture while the others play on, as
// does a shorter one past its end until it is sought back into.

#include "catalogue/uvideoandgpsfiles.h"
#include "mainwindow/drovana.h"
#include "playback/channelplayers.h"
#include "playback/playbacksession.h"
#include "playback/uvlcwrapper.h"
#include "tests/support/dashcamcards.h"
#include "tests/support/syncclips.h"
#include "widgets/channellayout.h"
#include "widgets/udoubleclickedwidget.h"

#include <QApplication>
#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

#include <memory>

namespace {

constexpr int Timeout = 30000;
// Headless, the pictures go to a dummy output whose clock is libVLC's own,
// and a busy machine delays any player: the benchmark measures the
// pictures through a real window to the frame. Here, a camera that does
// not follow is seconds off.
constexpr qint64 InStepMs = 150;
// Once in step, a camera stays within this. Under a sanitizer on a busy
// machine libVLC tells a player's steps late enough for two players to
// read half a second apart for a moment; one that does not follow is
// seconds off.
constexpr qint64 StaysWithinMs = 1000;

struct Played
{
    QTemporaryDir dir;
    dashcamcards::Card card;
    std::unique_ptr<Drovana> window;
    int first = -1;
};

// The card's first front segment playing in a new window; null without ffmpeg.
std::unique_ptr<Played> play(const QString &scheme, const dashcamcards::Options &o)
{
    auto p = std::make_unique<Played>();
    if (!p->dir.isValid() || !dashcamcards::makeCard(scheme, p->dir.path(), &p->card, o))
        return nullptr;
    DrovanaOptions options;
    options.vlcArguments = {QStringLiteral("--vout=dummy"), QStringLiteral("--aout=dummy")};
    p->window = std::make_unique<Drovana>(nullptr, options);
    p->window->show();
    auto *map = p->window->findChild<QWebEngineView *>(QStringLiteral("GoogleMap"));
    QSignalSpy loads(map, &QWebEngineView::loadFinished);
    if (!QTest::qWaitFor([&] { return loads.count() >= 1; }, Timeout))
        return nullptr;
    p->window->ImportVideos({p->card.root});
    if (!QTest::qWaitFor([&] { return !p->window->importing(); }, Timeout))
        return nullptr;
    for (int i = 0; i < p->window->catalogue()->GetCount(); ++i)
        if (QFileInfo(p->window->catalogue()->GetVideoPath(i)) == QFileInfo(p->card.videos.first().path))
            p->first = i;
    QMetaObject::invokeMethod(p->window.get(), "LoadMapToPlay", Q_ARG(int, p->first));
    return p;
}

// The largest difference between a camera's picture and the main one's.
qint64 worstDifference(Drovana &window)
{
    const qint64 main = window.engine()->GetShownTime();
    qint64 worst = 0;
    for (int k = 0; k < window.channels()->count(); ++k) {
        const qint64 t = window.channels()->shownTime(k);
        worst = qMax(worst, t < 0 || main < 0 ? qint64(1000000) : qAbs(t - main));
    }
    return worst;
}

// Samples for a second: the worst difference seen.
qint64 worstForASecond(Drovana &window)
{
    qint64 worst = 0;
    for (int i = 0; i < 20; ++i) {
        QTest::qWait(50);
        worst = qMax(worst, worstDifference(window));
    }
    return worst;
}

QString fileOf(const QString &path)
{
    return QFileInfo(path).fileName();
}

// How the rear camera's picture is shown, read from a snapshot of its player
// (libVLC takes it after its filters, so a mirrored picture's snapshot is
// mirrored too): its top row of blocks reads white, black, then the
// second's bits from the left as recorded, from the right mirrored. Some
// seconds' blocks read as another second the other way round: only a
// reading near the main picture's second counts. "" when a snapshot cannot
// tell: none taken, or a second whose blocks read the same both ways.
QString rearView(Drovana &window, const QString &folder)
{
    const QString file = QDir(folder).filePath(QStringLiteral("shot-rear.png"));
    QFile::remove(file);
    window.channels()->takeShots(folder, QStringLiteral("shot"));
    const QImage shot(file);
    if (shot.isNull())
        return QString();
    const qint64 mainMs = window.engine()->GetShownTime();
    const auto near
        = [mainMs](int second) { return second != syncclips::Unknown && qAbs(second * 1000 + 500 - mainMs) <= 1500; };
    const QImage strip = shot.copy(0, shot.height() / 6, shot.width(), 1);
    const bool asRecorded = near(syncclips::decodeStrip(strip));
    const bool mirrored = near(syncclips::decodeStrip(strip.mirrored(true, false)));
    if (asRecorded == mirrored)
        return QString();
    return mirrored ? QStringLiteral("mirrored") : QStringLiteral("as recorded");
}

// Whether a snapshot reads view within the timeout. Each reading takes a new
// snapshot, so the first that tells is the answer (QTRY_COMPARE would take
// one more after it).
bool showsRear(Drovana &window, const QString &folder, const QString &view)
{
    return QTest::qWaitFor([&] { return rearView(window, folder) == view; }, Timeout);
}

} // namespace

class TestChannelPlayback : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void camerasPlayInStep_data();
    void camerasPlayInStep();
    void largePictureMirrorAndGrid();
    void aMissingSegmentSaysSo();
    void aShorterFilePlaysAgainWhenSoughtBack();

private:
    QTemporaryDir settingsDir;
};

void TestChannelPlayback::initTestCase()
{
    QVERIFY(QDir::setCurrent(QStringLiteral(DROVANA_RUN_DIR)));
    // Never the user's own settings.
    QVERIFY(settingsDir.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QCoreApplication::setOrganizationName(QStringLiteral("DrovanaTest"));
    QCoreApplication::setApplicationName(QStringLiteral("channels"));
}

void TestChannelPlayback::camerasPlayInStep_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<int>("cameras");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("front and rear") << "nextbase" << 2 << QStringList{"rear"};
    QTest::newRow("three cameras") << "novatek" << 3 << QStringList{"rear", "interior"};
    QTest::newRow("four cameras") << "tesla" << 4 << QStringList{"rear", "left", "right"};
}

void TestChannelPlayback::camerasPlayInStep()
{
    QFETCH(QString, scheme);
    QFETCH(int, cameras);
    QFETCH(QStringList, names);
    dashcamcards::Options o;
    o.segments = 2;
    o.seconds = 8;
    o.channels = cameras;
    const auto p = play(scheme, o);
    if (!p)
        QSKIP("ffmpeg is needed to make the clips");
    Drovana &window = *p->window;
    ChannelPlayers *channels = window.channels();
    UVlcWrapper *engine = window.engine();
    QTRY_VERIFY_WITH_TIMEOUT(engine->GetState() == libvlc_Playing, Timeout);

    // The moment's other cameras, in channel order, each the file of the
    // first segment; every picture on the surface.
    QStringList opened;
    for (int k = 0; k < channels->count(); ++k)
        opened << channels->channelName(k);
    QCOMPARE(opened, names);
    auto *surface = window.findChild<UDoubleClickedWidget *>(QStringLiteral("VideoWindow"));
    QCOMPARE(surface->ChannelCount(), cameras);
    for (int k = 0; k < channels->count(); ++k) {
        QCOMPARE(channels->path(k).isEmpty(), false);
        QVERIFY(!channels->unplayable(k));
        QCOMPARE(p->card.videos.at(k + 1).segment, 0);
        QCOMPARE(fileOf(channels->path(k)), fileOf(p->card.videos.at(k + 1).path));
    }

    // Steady play: in step.
    QTRY_VERIFY_WITH_TIMEOUT(worstDifference(window) <= InStepMs, 10000);
    const qint64 steady = worstForASecond(window);
    QVERIFY2(steady <= StaysWithinMs, qPrintable(QString::number(steady)));

    // Paused: every camera stops on the main picture's time. Paused, each
    // player's time is libVLC's last step, up to half a second before its
    // picture, so two differ by as much though their pictures agree; only a
    // camera that did not stop, or stopped elsewhere, is further off.
    QTest::keyClick(&window, Qt::Key_Space);
    QTRY_COMPARE_WITH_TIMEOUT(engine->GetState(), libvlc_Paused, Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(worstDifference(window) <= StaysWithinMs, 10000);
    // Stopped: once it has settled (a busy machine takes a while to pause
    // a player and to put it on the main picture's time), it stays; one
    // that plays on never does.
    const auto stays = [channels] {
        const qint64 before = channels->shownTime(0);
        QTest::qWait(400);
        return qAbs(channels->shownTime(0) - before) <= 50;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(stays(), "a camera plays on while paused", 10000);

    // A seek back while paused moves them too; then resumed, in step again.
    QTest::keyClick(&window, Qt::Key_Left);
    QTRY_VERIFY_WITH_TIMEOUT(engine->GetShownTime() < 1000, Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(worstDifference(window) <= StaysWithinMs, 10000);
    QTest::keyClick(&window, Qt::Key_Space);
    QTRY_COMPARE_WITH_TIMEOUT(engine->GetState(), libvlc_Playing, Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(worstDifference(window) <= InStepMs, 10000);

    // Before the cut each camera's next file waits in its second player;
    // across the cut it takes over (opened only then, its picture would
    // come late): the second segment's files, in step.
    const auto nextWaits = [&] {
        for (int k = 0; k < channels->count(); ++k)
            if (fileOf(channels->preparedPath(k)) != fileOf(p->card.videos.at(cameras + k + 1).path))
                return false;
        return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(nextWaits(), 10000);
    QCOMPARE(window.session()->segment(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(window.session()->segment() == 1, Timeout);
    for (int k = 0; k < channels->count(); ++k) {
        QCOMPARE(fileOf(channels->path(k)), fileOf(p->card.videos.at(cameras + k + 1).path));
        QCOMPARE(channels->turn(k), 1);
    }
    QTRY_VERIFY_WITH_TIMEOUT(worstDifference(window) <= InStepMs, 10000);

    // Stopped: nothing plays beside the main picture.
    QMetaObject::invokeMethod(&window, "ClearGUI");
    QCOMPARE(channels->count(), 0);
    QCOMPARE(surface->ChannelCount(), 0);
}

void TestChannelPlayback::largePictureMirrorAndGrid()
{
    dashcamcards::Options o;
    o.segments = 1;
    // Long enough to play on through every step below on a busy machine: a
    // camera whose file has ended gives no snapshot.
    o.seconds = 60;
    o.channels = 3;
    const auto p = play(QStringLiteral("nextbase"), o);
    if (!p)
        QSKIP("ffmpeg is needed to make the clips");
    Drovana &window = *p->window;
    ChannelPlayers *channels = window.channels();
    UVlcWrapper *engine = window.engine();
    QTRY_VERIFY_WITH_TIMEOUT(engine->GetState() == libvlc_Playing && channels->count() == 2, Timeout);
    auto *surface = window.findChild<UDoubleClickedWidget *>(QStringLiteral("VideoWindow"));
    const QSize size = surface->size();
    QCOMPARE(surface->ChannelPlace(0), QRect(QPoint(0, 0), size));
    QCOMPARE(surface->ChannelPlace(1), channellayout::pictureInPicture(size, 3, 0).at(1));
    auto *rearName = surface->findChild<QLabel *>(QStringLiteral("ChannelName1"));
    QVERIFY(rearName);
    QCOMPARE(rearName->text(), QStringLiteral("Rear"));
    QTemporaryDir shots;
    QVERIFY(shots.isValid());
    QVERIFY(showsRear(window, shots.path(), QStringLiteral("mirrored")));

    // C: the rear large, the front small; again: the interior; again: the front.
    QVERIFY(!engine->GetMuted());
    QTest::keyClick(&window, Qt::Key_C);
    QCOMPARE(channels->large(), 1);
    // The large picture's camera is the one heard.
    QVERIFY(engine->GetMuted());
    QCOMPARE(surface->ChannelPlace(1), QRect(QPoint(0, 0), size));
    QCOMPARE(surface->ChannelPlace(0), channellayout::pictureInPicture(size, 3, 1).at(0));
    QTest::keyClick(&window, Qt::Key_C);
    QCOMPARE(channels->large(), 2);
    QTest::keyClick(&window, Qt::Key_C);
    QCOMPARE(channels->large(), 0);
    QVERIFY(!engine->GetMuted());
    // A click on a small picture makes it the large one.
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, surface->ChannelPlace(2).center());
    QCOMPARE(channels->large(), 2);
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, surface->ChannelPlace(0).center());
    QCOMPARE(channels->large(), 0);

    // M: the rear as the camera sees it, remembered for the next window.
    QVERIFY(channels->mirrorRear());
    QTest::keyClick(&window, Qt::Key_M);
    QVERIFY(!channels->mirrorRear());
    QVERIFY(showsRear(window, shots.path(), QStringLiteral("as recorded")));
    QCOMPARE(QSettings().value(QStringLiteral("video/mirrorRear")).toBool(), false);
    {
        Drovana another(nullptr, DrovanaOptions{{QStringLiteral("--vout=dummy"), QStringLiteral("--aout=dummy")}});
        QVERIFY(!another.channels()->mirrorRear());
    }
    QTest::keyClick(&window, Qt::Key_M);
    QVERIFY(channels->mirrorRear());
    QVERIFY(showsRear(window, shots.path(), QStringLiteral("mirrored")));
    // Reopened where it was: still in step.
    QTRY_VERIFY_WITH_TIMEOUT(worstDifference(window) <= InStepMs, 10000);

    // Full-screen video: a grid of every camera; back, picture in picture.
    QTest::keyClick(&window, Qt::Key_F);
    QTRY_COMPARE_WITH_TIMEOUT(surface->size(), window.size(), Timeout);
    const QList<QRect> grid = channellayout::grid(surface->size(), 3);
    for (int picture = 0; picture < 3; ++picture)
        QCOMPARE(surface->ChannelPlace(picture), grid.at(picture));
    QTest::keyClick(&window, Qt::Key_Escape);
    QTRY_COMPARE_WITH_TIMEOUT(surface->ChannelPlace(0), QRect(QPoint(0, 0), surface->size()), Timeout);
    QCOMPARE(surface->ChannelPlace(1), channellayout::pictureInPicture(surface->size(), 3, 0).at(1));
}

void TestChannelPlayback::aMissingSegmentSaysSo()
{
    dashcamcards::Options o;
    o.segments = 2;
    o.seconds = 5;
    o.rearMissing = {1};
    const auto p = play(QStringLiteral("nextbase"), o);
    if (!p)
        QSKIP("ffmpeg is needed to make the clips");
    Drovana &window = *p->window;
    ChannelPlayers *channels = window.channels();
    QTRY_VERIFY_WITH_TIMEOUT(window.engine()->GetState() == libvlc_Playing, Timeout);
    QCOMPARE(channels->count(), 1);
    auto *surface = window.findChild<UDoubleClickedWidget *>(QStringLiteral("VideoWindow"));
    auto *word = surface->findChild<QLabel *>(QStringLiteral("ChannelMessage1"));
    QVERIFY(word);
    QVERIFY(!word->isVisible());
    // The second segment has no rear file: its picture says so, the front
    // plays on.
    QTRY_VERIFY_WITH_TIMEOUT(window.session()->segment() == 1, Timeout);
    QVERIFY(channels->unplayable(0));
    QTRY_VERIFY_WITH_TIMEOUT(word->isVisible(), 5000);
    QVERIFY2(word->text().contains(QStringLiteral("cannot be played")), qPrintable(word->text()));
    QTRY_COMPARE_WITH_TIMEOUT(window.engine()->GetState(), libvlc_Playing, Timeout);
}

void TestChannelPlayback::aShorterFilePlaysAgainWhenSoughtBack()
{
    dashcamcards::Options o;
    o.segments = 1;
    o.seconds = 30;
    // The rear camera lost its power after three seconds.
    o.rearSeconds = 3;
    const auto p = play(QStringLiteral("nextbase"), o);
    if (!p)
        QSKIP("ffmpeg is needed to make the clips");
    Drovana &window = *p->window;
    ChannelPlayers *channels = window.channels();
    UVlcWrapper *engine = window.engine();
    QTRY_VERIFY_WITH_TIMEOUT(engine->GetState() == libvlc_Playing && channels->count() == 1, Timeout);
    auto *surface = window.findChild<UDoubleClickedWidget *>(QStringLiteral("VideoWindow"));
    auto *word = surface->findChild<QLabel *>(QStringLiteral("ChannelMessage1"));
    QVERIFY(word);
    // Past its end the rear says so; the front plays on.
    QTRY_VERIFY_WITH_TIMEOUT(channels->unplayable(0), Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(word->isVisible(), 5000);
    QCOMPARE(engine->GetState(), libvlc_Playing);
    // Sought back before its end, it plays again, in step.
    QTRY_VERIFY_WITH_TIMEOUT(engine->GetShownTime() > 4000, Timeout);
    QMetaObject::invokeMethod(&window, "SeekBy", Q_ARG(qint64, qint64(-engine->GetShownTime())));
    QTRY_VERIFY_WITH_TIMEOUT(!channels->unplayable(0), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!word->isVisible(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(worstDifference(window) <= InStepMs, 10000);
}

QTEST_MAIN(TestChannelPlayback)
#include "tst_channelplayback.moc"
