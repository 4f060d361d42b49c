// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
//
// A card of each camera's layout, imported into the real window (no screen,
// no sound) and its front camera's drive played from its first segment to
// its last: the segments follow one another without a reload of the map
// page, and the coordinates, the trip bar and the map's car follow the
// drive's own seconds across every cut.

#include "catalogue/uvideoandgpsfiles.h"
#include "mainwindow/drovana.h"
#include "playback/playbacksession.h"
#include "playback/uvlcwrapper.h"
#include "tests/support/dashcamcards.h"
#include "tests/support/toplevels.h"
#include "widgets/clipexportdialog.h"
#include "widgets/markedslider.h"
#include "widgets/tripbar.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>

namespace {

// The list's place of a video; -1 when it is not in the list.
int rowOf(Drovana &window, const QString &video)
{
    for (int i = 0; i < window.catalogue()->GetCount(); ++i)
        if (QFileInfo(window.catalogue()->GetVideoPath(i)) == QFileInfo(video))
            return i;
    return -1;
}

} // namespace

class TestTripPlayback : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void playsFromFirstToLastSegment_data();
    void playsFromFirstToLastSegment();
    void marksAClipAcrossACut();
    void exportsTheMarkedClip();
    void playsWhatIsChosenWhileTheStartUpPageLoads();
};

void TestTripPlayback::initTestCase()
{
    QVERIFY(QDir::setCurrent(QStringLiteral(DROVANA_RUN_DIR)));
}

void TestTripPlayback::playsFromFirstToLastSegment_data()
{
    QTest::addColumn<QString>("scheme");
    for (const QString &scheme : dashcamcards::schemes())
        QTest::newRow(qPrintable(scheme)) << scheme;
}

void TestTripPlayback::playsFromFirstToLastSegment()
{
    QFETCH(QString, scheme);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    dashcamcards::Options o;
    o.segments = 3;
    o.seconds = 3;
    dashcamcards::Card card;
    if (!dashcamcards::makeCard(scheme, dir.path(), &card, o))
        QSKIP("ffmpeg is needed to make the clips");

    DrovanaOptions options;
    options.vlcArguments = {QStringLiteral("--vout=dummy"), QStringLiteral("--aout=dummy")};
    auto window = std::make_unique<Drovana>(nullptr, options);
    auto *map = window->findChild<QWebEngineView *>(QStringLiteral("GoogleMap"));
    QSignalSpy loads(map, &QWebEngineView::loadFinished);
    QStringList calls;
    window->setScriptObserver([&calls](const QString &call) { calls << call; });
    QTRY_VERIFY_WITH_TIMEOUT(loads.count() >= 1, 20000); // the start-up page

    // The card as the user drops it: the whole folder.
    window->ImportVideos({card.root});
    QTRY_VERIFY_WITH_TIMEOUT(!window->importing(), 20000);
    UVideoAndGpsfiles *catalogue = window->catalogue();
    QCOMPARE(catalogue->GetCount(), int(card.videos.size()));
    const int first = rowOf(*window, card.videos.first().path);
    QVERIFY(first >= 0);
    const TripPlan trip = catalogue->GetTrip(first);
    QCOMPARE(trip.segments.size(), o.segments);

    const bool withGps = scheme != QLatin1String("tesla");
    QVERIFY(QMetaObject::invokeMethod(window.get(), "LoadMapToPlay", Q_ARG(int, first)));
    PlaybackSession *session = window->session();
    QTRY_VERIFY_WITH_TIMEOUT(session->segment() == 0 && window->engine()->GetState() == libvlc_Playing, 30000);
    QCOMPARE(window->windowStatus()->MapState, withGps ? int(Drovana::MapOnline) : int(Drovana::MapNoGpsFile));
    const int pagesBefore = int(loads.count());

    // Samples until the last segment has played a second: each segment seen
    // in turn, and the coordinates (the drive goes 0.0001 degrees north a
    // second, across its segments) at the drive's second.
    auto *coordinates = window->findChild<QLabel *>(QStringLiteral("CarPositionNumber"));
    auto *bar = window->findChild<UTripBar *>(QStringLiteral("TripBar"));
    static const QRegularExpression north(QStringLiteral("N:\\s*([0-9.]+)"));
    QList<int> segmentsSeen;
    int lastDriveSecond = -1;
    int mismatches = 0, samples = 0;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 60000) {
        QTest::qWait(50);
        const int segment = session->segment();
        if (segmentsSeen.isEmpty() || segmentsSeen.last() != segment)
            segmentsSeen << segment;
        if (segmentsSeen.contains(o.segments - 1) && segment != o.segments - 1)
            break;
        if (window->engine()->GetState() != libvlc_Playing)
            continue;
        QVERIFY(bar->HasTrip());
        QCOMPARE(bar->CurrentSegment(), segment);
        const qint64 tripMs = session->tripMs(window->engine()->GetShownTime());
        if (withGps) {
            const QRegularExpressionMatch m = north.match(coordinates->text());
            if (m.hasMatch()) {
                const int driveSecond = int(std::lround((m.captured(1).toDouble() - 22.5) / 0.0001));
                ++samples;
                // The label changes with the picture's second; a sample may
                // fall between the two.
                if (std::abs(driveSecond - int(tripMs / 1000)) > 1)
                    ++mismatches;
                QVERIFY2(driveSecond >= lastDriveSecond, qPrintable(coordinates->text()));
                lastDriveSecond = driveSecond;
            }
        }
        if (segment == o.segments - 1 && window->engine()->GetShownTime() > 1000)
            break;
    }
    // On a slow machine a sample may come only after the drive ended and
    // the list moved on: what came after its last segment is not the drive's.
    const qsizetype lastAt = segmentsSeen.indexOf(o.segments - 1);
    if (lastAt >= 0)
        segmentsSeen.resize(lastAt + 1);
    QCOMPARE(segmentsSeen, (QList<int>{0, 1, 2}));
    // The page is not reloaded at a cut: the trip's track stays.
    QCOMPARE(int(loads.count()), pagesBefore);
    if (withGps) {
        QVERIFY(samples > 20);
        QVERIFY2(mismatches <= 2, qPrintable(QStringLiteral("%1 of %2 samples off").arg(mismatches).arg(samples)));
        QVERIFY(lastDriveSecond >= 2 * o.seconds);
        // The whole drive's track went to the page under each segment's
        // path, and the car moved on along it.
        const auto sent = [&calls](const QString &prefix) {
            return std::count_if(calls.cbegin(), calls.cend(), [&](const QString &c) { return c.startsWith(prefix); });
        };
        QVERIFY(sent(QStringLiteral("setTripTrack([0,1,2,3,4,5,6,7,8],")) >= o.segments);
        QVERIFY(sent(QStringLiteral("setTripSecond(")) > 10);
    }
}

void TestTripPlayback::marksAClipAcrossACut()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    dashcamcards::Options o;
    o.segments = 2;
    o.seconds = 8;
    dashcamcards::Card card;
    if (!dashcamcards::makeCard(QStringLiteral("novatek"), dir.path(), &card, o))
        QSKIP("ffmpeg is needed to make the clips");
    DrovanaOptions options;
    options.vlcArguments = {QStringLiteral("--vout=dummy"), QStringLiteral("--aout=dummy")};
    auto window = std::make_unique<Drovana>(nullptr, options);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QSignalSpy loads(window->findChild<QWebEngineView *>(QStringLiteral("GoogleMap")), &QWebEngineView::loadFinished);
    QTRY_VERIFY_WITH_TIMEOUT(loads.count() >= 1, 20000);
    window->ImportVideos({card.root});
    QTRY_VERIFY_WITH_TIMEOUT(!window->importing(), 20000);
    const int first = rowOf(*window, card.videos.first().path);
    QVERIFY(QMetaObject::invokeMethod(window.get(), "LoadMapToPlay", Q_ARG(int, first)));
    PlaybackSession *session = window->session();
    UVlcWrapper *engine = window->engine();
    QTRY_VERIFY_WITH_TIMEOUT(session->segment() == 0 && engine->GetState() == libvlc_Playing, 30000);
    auto *slider = window->findChild<UMarkedSlider *>(QStringLiteral("VideoTimeSlider"));
    QVERIFY(!slider->HasClipRange());

    // Paused in the first segment, I; then, across the cut, O.
    QTest::keyClick(window.get(), Qt::Key_Space);
    QTRY_COMPARE_WITH_TIMEOUT(engine->GetState(), libvlc_Paused, 5000);
    QVERIFY(session->SeekTrip(2000, true));
    QTRY_VERIFY_WITH_TIMEOUT(std::abs(engine->GetShownTime() - 2000) < 300, 5000);
    QTest::keyClick(window.get(), Qt::Key_I);
    QVERIFY(session->clipMarks().HasIn());
    QVERIFY(session->SeekTrip(12000, true));
    QTRY_COMPARE_WITH_TIMEOUT(session->segment(), 1, 5000);
    QTRY_VERIFY2_WITH_TIMEOUT(engine->GetState() == libvlc_Paused && std::abs(engine->GetShownTime() - 4000) < 300,
                              qPrintable(QStringLiteral("state %1, shown %2, time %3")
                                             .arg(engine->GetState())
                                             .arg(engine->GetShownTime())
                                             .arg(engine->GetTime())),
                              5000);
    QTest::keyClick(window.get(), Qt::Key_O);
    const ClipRange range = session->clipMarks().Range(0, session->trip().lengthMs(), {});
    QVERIFY2(std::abs(range.fromMs - 2000) < 300 && std::abs(range.toMs - 12000) < 300,
             qPrintable(QStringLiteral("%1..%2").arg(range.fromMs).arg(range.toMs)));
    // The slider shows the second segment's part of it: its first half.
    QTRY_VERIFY_WITH_TIMEOUT(slider->HasClipRange(), 2000);
    QCOMPARE(slider->ClipRangeFrom(), 0.0);
    QVERIFY(std::abs(slider->ClipRangeTo() - 0.5) < 0.1);

    // The slider's menu marks the place clicked, not the place playing:
    // 0.3 into the second segment is 10.4 s into the drive.
    const auto chooseInSliderMenu = [&](int action, double fraction) {
        QStringList texts;
        QTimer::singleShot(0, this, [&texts, action] {
            auto *menu = toplevels::waitFor<QMenu>("SliderMenu");
            if (!menu)
                return;
            for (QAction *a : menu->actions())
                if (!a->isSeparator())
                    texts << a->text() + (a->isEnabled() ? QString() : QStringLiteral(" (off)"));
            QAction *chosen = menu->actions().value(action);
            menu->close();
            if (chosen)
                chosen->trigger();
        });
        const QPoint pos(slider->MarkX(fraction), slider->height() / 2);
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, slider->mapToGlobal(pos));
        QApplication::sendEvent(slider, &event);
        return texts;
    };
    QCOMPARE(chooseInSliderMenu(0, 0.3),
             (QStringList{QStringLiteral("Start the clip at 00:00:10"), QStringLiteral("End the clip at 00:00:10"),
                          QStringLiteral("Clear the clip's marks"), QStringLiteral("Export clip\u2026")}));
    const ClipRange moved = session->clipMarks().Range(0, session->trip().lengthMs(), {});
    QVERIFY2(std::abs(moved.fromMs - 10400) < 300 && std::abs(moved.toMs - 12000) < 300,
             qPrintable(QStringLiteral("%1..%2").arg(moved.fromMs).arg(moved.toMs)));
    QTRY_VERIFY_WITH_TIMEOUT(std::abs(slider->ClipRangeFrom() - 0.3) < 0.05, 2000);
    chooseInSliderMenu(2, 0.5);
    QVERIFY(!session->clipMarks().IsSet());
    QTRY_VERIFY_WITH_TIMEOUT(!slider->HasClipRange(), 2000);
    QVERIFY(chooseInSliderMenu(-1, 0.5).contains(QStringLiteral("Clear the clip's marks (off)")));
    // Another recording clears the marks.
    QVERIFY(QMetaObject::invokeMethod(window.get(), "LoadMapToPlay", Q_ARG(int, first)));
    QVERIFY(!session->clipMarks().IsSet());
}

void TestTripPlayback::exportsTheMarkedClip()
{
    // A front and rear drive of two segments, a range across the cut, every
    // kind of file, from the window's dialog.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    dashcamcards::Options o;
    o.segments = 2;
    o.seconds = 6;
    dashcamcards::Card card;
    if (!dashcamcards::makeCard(QStringLiteral("novatek"), dir.filePath(QStringLiteral("card")), &card, o))
        QSKIP("ffmpeg is needed to make the clips");
    DrovanaOptions options;
    options.vlcArguments = {QStringLiteral("--vout=dummy"), QStringLiteral("--aout=dummy")};
    options.exportTool = QStringLiteral(DROVANA_EXPORT_TOOL);
    auto window = std::make_unique<Drovana>(nullptr, options);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->ImportVideos({card.root});
    QTRY_VERIFY_WITH_TIMEOUT(!window->importing(), 20000);
    const int first = rowOf(*window, card.videos.first().path);
    QVERIFY(QMetaObject::invokeMethod(window.get(), "LoadMapToPlay", Q_ARG(int, first)));
    PlaybackSession *session = window->session();
    UVlcWrapper *engine = window->engine();
    QTRY_VERIFY_WITH_TIMEOUT(session->segment() == 0 && engine->GetState() == libvlc_Playing, 30000);
    QTest::keyClick(window.get(), Qt::Key_Space);
    QTRY_COMPARE_WITH_TIMEOUT(engine->GetState(), libvlc_Paused, 5000);
    session->clipMarks().SetIn(4000);
    session->clipMarks().SetOut(8000);
    // The report draws the track over the map page: wait for its map.
    auto *map = window->findChild<QWebEngineView *>(QStringLiteral("GoogleMap"));
    QTRY_COMPARE_WITH_TIMEOUT(window->windowStatus()->MapState, int(Drovana::MapOnline), 20000);
    bool mapReady = false;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            map->page()->runJavaScript(QStringLiteral("!!(window.drovanaViewBounds && window.drovanaViewBounds())"),
                                       [&mapReady](const QVariant &v) { mapReady = v.toBool(); });
            return mapReady;
        }(),
        20000);

    const auto mapPictures = [] { return QDir::temp().entryList({QStringLiteral("drovana-map-*")}).size(); };
    const qsizetype picturesBefore = mapPictures();
    QTest::keyClick(window.get(), Qt::Key_E, Qt::ControlModifier);
    auto *dialog = window->findChild<ClipExportDialog *>(QStringLiteral("ClipExportDialog"));
    QVERIFY(dialog);
    dialog->findChild<QComboBox *>()->setCurrentIndex(0); // draft
    const QString out = dir.filePath(QStringLiteral("out"));
    dialog->SetFolder(out);
    auto *go = dialog->findChild<QPushButton *>(QStringLiteral("ClipExport"));
    auto *status = dialog->findChild<QLabel *>(QStringLiteral("ClipStatus"));
    // Export and Cancel before the map page has answered (no event between
    // them): the export waits for the map, and cancelled it never starts.
    go->click();
    go->click();
    QVERIFY2(status->text().startsWith(QLatin1String("Cancelled")), qPrintable(status->text()));
    QTest::qWait(1500);
    QVERIFY2(status->text().startsWith(QLatin1String("Cancelled")), qPrintable(status->text()));
    QVERIFY(QDir(out).entryList(QDir::Files).isEmpty());
    // The window stays live while the tool runs: the loop keeps ticking
    // (a quick machine may be done before a tick was due).
    QSignalSpy ticks(window->updateTimer(), &QTimer::timeout);
    QElapsedTimer exporting;
    exporting.start();
    go->click();
    QTRY_VERIFY2_WITH_TIMEOUT(status->text().startsWith(QLatin1String("Done")) || status->text().contains("rror"),
                              qPrintable(status->text()), 120000);
    QVERIFY2(status->text().startsWith(QLatin1String("Done")), qPrintable(status->text()));
    if (exporting.elapsed() > 2 * Drovana::UpdateIntervalMs)
        QVERIFY2(ticks.count() > 0, qPrintable(QStringLiteral("no tick in %1 ms").arg(exporting.elapsed())));
    // Both cameras' cuts, the painted clip, the track and the report, named
    // by the drive's first segment and the range's seconds.
    const QString base = QFileInfo(card.videos.first().path).completeBaseName() + QStringLiteral("_4-8s_");
    QStringList names = QDir(out).entryList(QDir::Files, QDir::Name);
    for (const QString &kind : {QStringLiteral("cut_front"), QStringLiteral("cut_rear"), QStringLiteral("overlay"),
                                QStringLiteral("gpx"), QStringLiteral("report")}) {
        const bool found = std::any_of(names.cbegin(), names.cend(), [&](const QString &n) {
            return n.startsWith(base + kind) && QFileInfo(out + QLatin1Char('/') + n).size() > 0;
        });
        QVERIFY2(found, qPrintable(kind + QStringLiteral(" missing among ") + names.join(QLatin1Char(' '))));
    }
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("poppler-utils is not installed");
    const QString report = QDir(out).filePath(*std::find_if(
        names.cbegin(), names.cend(), [](const QString &n) { return n.endsWith(QLatin1String(".pdf")); }));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {report, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(60000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(words.contains(QLatin1String("Track on the map")), qPrintable(words));
    // The map's picture goes with the dialog.
    dialog->close();
    QTRY_COMPARE_WITH_TIMEOUT(mapPictures(), picturesBefore, 5000);
}

void TestTripPlayback::playsWhatIsChosenWhileTheStartUpPageLoads()
{
    // Chosen while the start-up page still loads, the online page's load
    // may go unreported by the view; it must still be found loaded, and not
    // give way to the no-connection page. A race: a few windows in turn,
    // each choosing a little later into the start-up page's load.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    dashcamcards::Options o;
    o.segments = 1;
    o.seconds = 4;
    dashcamcards::Card card;
    if (!dashcamcards::makeCard(QStringLiteral("novatek"), dir.path(), &card, o))
        QSKIP("ffmpeg is needed to make the clips");
    DrovanaOptions options;
    options.vlcArguments = {QStringLiteral("--vout=dummy"), QStringLiteral("--aout=dummy")};
    for (int round = 0; round < 8; ++round) {
        auto window = std::make_unique<Drovana>(nullptr, options);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->catalogue()->AddVideoAndGpsfiles({card.videos.first().path});
        QTest::qWait(round * 15);
        QVERIFY(QMetaObject::invokeMethod(window.get(), "LoadMapToPlay", Q_ARG(int, 0)));
        // Lost, the no-connection page stands in after its time, and plays.
        QTRY_COMPARE_WITH_TIMEOUT(window->engine()->GetState(), libvlc_Playing, 30000);
        QVERIFY2(window->windowStatus()->MapState == Drovana::MapOnline,
                 qPrintable(QStringLiteral("round %1").arg(round)));
    }
}

QTEST_MAIN(TestTripPlayback)
#include "tst_tripplayback.moc"
