// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
//
// The real main window with a real web view, on fixture pages in a
// temporary working directory. The loop reads a clock of the test's own,
// whose state, time and length the test sets: so every tick of the playback
// loop is deterministic.

#include "catalogue/uvideoandgpsfiles.h"
#include "gps/gpslogdata.h"
#include "mainwindow/drovana.h"
#include "mainwindow/mappage.h"
#include "playback/uvlcwrapper.h"
#include "tests/support/debuglines.h"
#include "tests/support/fakeclock.h"
#include "tests/support/testfiles.h"
#include "tests/support/testlogs.h"
#include "widgets/uspeedmeter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include <memory>

namespace {

using testfiles::writeFile;

enum class OnlinePage {
    Checked,
    Unchecked,
    Missing
};

const char *const InfoPages[] = {"startupp.html", "no_gps_file.html", "no_gps_info.html", "no_connection.html"};

using testlogs::logLine;
using testlogs::logOf;

QString lat(int i)
{
    return QString::number(22.5 + 0.05 * i, 'g', 7);
}
QString lon(int i)
{
    return QString::number(113 + 0.1 * i, 'g', 8);
}
QString at(const char *call, int i)
{
    return QStringLiteral("%1(%2,%3)").arg(call, lat(i), lon(i));
}

// What the window tells the page beyond its fixed calls: speeds, clock and
// events of the path, the second the car is at.
bool isTrackDetail(const QString &call)
{
    for (const char *name : {"setPathInfo(", "setSpeedUnit(", "setEvents(", "setPositionSecond("})
        if (call.startsWith(QLatin1String(name)))
            return true;
    return false;
}

} // namespace

class TestDrovana : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void widgetTreeAndStartLook();
    void connectionOrder();
    void bridge_data();
    void bridge();
    void repeatedAndFailedLoads();
    void noConnectionFallback();
    void loadOutOfRange();
    void staleOnlineAnswer();
    void timeAndSlider_data();
    void timeAndSlider();
    void pathOnce();
    void mediaLongerThanLog();
    void pathWaitsForLength();
    void positionWithAndWithoutFix();
    void sampleWindows();
    void otherPagesLeaveInstrumentsAlone();
    void endAndStopHandledOnce();
    void requestBeforeTheFirstPage();
    void heldSliderIsLeftAlone();
    void pausedSeekRefreshesOnce();
    void updateWhereTheSecondChanges();
    void playAfterEndPlaysAgain();
    void deletingThePlayingRecordingStopsIt();
    void failedRecordingSaysSoAndMovesOn();
    void shortcuts();
    void tables_data();
    void tables();
    void clickChoosesOnlyWhileIdle();
    void namesArePlainText();
    void mapViewStaysOnOwnPages_data();
    void mapViewStaysOnOwnPages();
    void importMatchesExtensionsInAnyCase();
    void oneRowAMoment();

private:
    void makeWindow();
    void writeOnlinePage(OnlinePage kind);
    QString addRecording(const QString &name, const QByteArray *log);
    void waitForLoads(int count);
    // One "Available" recording started on the online page, with the
    // playback loop's timer stopped so that the test runs every tick.
    void startOnline(const QByteArray &log, qint64 length);
    void tick() { QVERIFY(QMetaObject::invokeMethod(window.get(), "UpdateUIData")); }
    template <typename T>
    T *child(const char *name) const
    {
        return window->findChild<T *>(QLatin1String(name));
    }

    QTemporaryDir dir;
    std::unique_ptr<Drovana> window;
    std::unique_ptr<FakeClock> clock;
    QWebEngineView *map = nullptr;
    std::unique_ptr<QSignalSpy> loads;
    QStringList scripts;
    QStringList details;
    int nextVideo = 1;
};

void TestDrovana::initTestCase()
{
    QVERIFY(dir.isValid());
    QVERIFY(QDir::setCurrent(dir.path()));
    for (const char *page : InfoPages)
        writeFile(dir.filePath(QStringLiteral("images/") + QLatin1String(page)),
                  "<!DOCTYPE html><html><body><script>function SetLocation(a,b){}</script></body></html>");
}

void TestDrovana::init()
{
    writeOnlinePage(OnlinePage::Checked);
    QDir(dir.filePath(QStringLiteral("card"))).removeRecursively();
    nextVideo = 1;
    scripts.clear();
    makeWindow();
}

void TestDrovana::cleanup()
{
    loads.reset();
    window.reset();
}

void TestDrovana::makeWindow()
{
    DrovanaOptions options;
    clock = std::make_unique<FakeClock>();
    options.clock = clock.get();
    // The real engine plays nothing a screen or a speaker would show.
    options.vlcArguments = {QStringLiteral("--vout=dummy"), QStringLiteral("--aout=dummy")};
    window = std::make_unique<Drovana>(nullptr, options);
    clock->indexSource = window->engine();
    map = child<QWebEngineView>("GoogleMap");
    QVERIFY(map);
    loads = std::make_unique<QSignalSpy>(map, &QWebEngineView::loadFinished);
    // The page's fixed calls keep their texts and order; the track's details
    // come after them and are looked at on their own.
    window->setScriptObserver([this](const QString &s) { (isTrackDetail(s) ? details : scripts) << s; });
    waitForLoads(1); // the start-up page
    scripts.clear();
}

void TestDrovana::writeOnlinePage(OnlinePage kind)
{
    QByteArray element;
    if (kind == OnlinePage::Checked)
        element = "<input type=\"checkbox\" id=\"isonline\" checked>";
    else if (kind == OnlinePage::Unchecked)
        element = "<input type=\"checkbox\" id=\"isonline\">";
    writeFile(dir.filePath(QStringLiteral("images/googlearth.html")),
              "<!DOCTYPE html><html><body>" + element
                  + "<script>function SetLocation(a,b){} function setstart(a,b){} function clearPath(){}"
                    " function appendPathNode(a,b){} function showPath(){} function setposition(a,b){}"
                    "</script></body></html>");
}

QString TestDrovana::addRecording(const QString &name, const QByteArray *log)
{
    const QString number = QStringLiteral("%1").arg(nextVideo++, 4, 10, QLatin1Char('0'));
    const QString video
        = dir.filePath(QStringLiteral("card/DCIM/100MEDIA/") + (name.isEmpty() ? "MOVI" + number + ".MOV" : name));
    writeFile(video, "not played: the engine is a fake");
    if (log)
        writeFile(dir.filePath(QStringLiteral("card/gps/gps") + number + ".log"), *log);
    window->catalogue()->AddVideoAndGpsfiles({video});
    return video;
}

void TestDrovana::waitForLoads(int count)
{
    QTRY_VERIFY_WITH_TIMEOUT(loads->count() >= count, 20000);
}

void TestDrovana::startOnline(const QByteArray &log, qint64 length)
{
    addRecording(QString(), &log);
    QCOMPARE(window->catalogue()->GetGpsStatus(0), QStringLiteral("Available"));
    QVERIFY(QMetaObject::invokeMethod(window.get(), "LoadMapToPlay", Q_ARG(int, 0)));
    QTRY_VERIFY_WITH_TIMEOUT(window->updateTimer()->isActive(), 20000);
    QCOMPARE(window->windowStatus()->MapState, 1);
    window->updateTimer()->stop();
    clock->state = libvlc_Playing;
    clock->time = 0;
    clock->length = length;
    scripts.clear();
    details.clear();
}

void TestDrovana::widgetTreeAndStartLook()
{
    QStringList names;
    for (const WindowChildEntry &entry : WindowChildren)
        names << QLatin1String(entry.objectName);
    const char *classes[] = {"QWidget",        "QWidget",       "QWidget",
                             "QWebEngineView", "UMarkedSlider", "QSlider",
                             "QGraphicsView",  "QGraphicsView", "QLabel",
                             "QTableWidget",   "QTableWidget",  "USpeedMeter",
                             "QPushButton",    "QPushButton",   "QPushButton",
                             "QPushButton",    "QPushButton",   "QPushButton",
                             "QPushButton",    "QPushButton",   "QPushButton",
                             "QPushButton",    "QPushButton",   "QLabel",
                             "QLabel",         "QPushButton",   "UDoubleClickedWidget"};
    // Children in creation order are the stacking order, bottom to top.
    // The trip bar, beyond the list, lies in the free band under the speed
    // meter, below the video surface that covers it in full-screen video.
    QStringList widgets;
    for (QObject *o : window->children())
        if (o->isWidgetType() && o->objectName() != QLatin1String("TripBar"))
            widgets << o->objectName();
    QCOMPARE(widgets, names);
    QWidget *tripBar = window->findChild<QWidget *>(QStringLiteral("TripBar"), Qt::FindDirectChildrenOnly);
    QVERIFY(tripBar);
    QCOMPARE(tripBar->geometry(), QRect(1115 - 465, 360 + 265, 460, 35));
    QVERIFY(window->children().indexOf(tripBar) < window->children().indexOf(child<QWidget>("VideoWindow")));
    for (const char *name : {"CarSpeedMeter", "VideoListRight", "GoogleMap"})
        QVERIFY(!tripBar->geometry().intersects(child<QWidget>(name)->geometry()));
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(window->findChild<QWidget *>(names[i])->metaObject()->className(), classes[i]);

    QCOMPARE(window->windowFlags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);
    QCOMPARE(window->minimumSize(), QSize(1115, 670));
    QCOMPARE(window->size(), QSize(1115, 670));
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    QCOMPARE(window->pos(), QPoint((desktop.width() - 1115) / 2, (desktop.height() - 670) / 2));
    QCOMPARE(child<QWidget>("VideoWindow")->geometry(), QRect(5, 55, 640, 360));

    QCOMPARE(child<QLabel>("VideoTime")->text(), QStringLiteral("00:00:00/00:00:00"));
    QCOMPARE(child<QLabel>("VideoName")->text(), QString());
    QCOMPARE(child<QLabel>("CarPositionNumber")->text(), QString());
    QCOMPARE(child<QSlider>("VideoTimeSlider")->value(), 0);
    QCOMPARE(child<QSlider>("VideoTimeSlider")->maximum(), 1000);
    QCOMPARE(child<QSlider>("VideoVolumnSlider")->value(), 50);
    QCOMPARE(child<QSlider>("VideoVolumnSlider")->maximum(), 100);
    QCOMPARE(window->playButtonIsPlay(), 1);
    QCOMPARE(window->maxButtonIsMax(), 1);
    QCOMPARE(window->pathShown(), 0);
    QCOMPARE(window->windowStatus()->MapState, 0);
    QVERIFY(!window->updateTimer()->isActive());
    QVERIFY(!window->notConnectedTimer()->isActive());
    QVERIFY(map->url().toLocalFile().endsWith(QLatin1String("/images/startupp.html")));
    for (const char *name : {"VideoListLeft", "VideoListRight"}) {
        QTableWidget *t = child<QTableWidget>(name);
        QCOMPARE(t->rowCount(), 5);
        QCOMPARE(t->columnCount(), 4);
        QStringList headers;
        for (int c = 0; c < 4; ++c)
            headers << t->horizontalHeaderItem(c)->text();
        QCOMPARE(headers, (QStringList{"File Name", "Date", "Time", "GPS File"}));
        QCOMPARE(t->currentRow(), -1);
        QCOMPARE(t->focusPolicy(), Qt::NoFocus);
        QCOMPARE(t->editTriggers(), QAbstractItemView::NoEditTriggers);
        for (int r = 0; r < 5; ++r)
            QCOMPARE(t->item(r, 0)->text(), QString());
    }
    for (QPushButton *b : window->findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly))
        QCOMPARE(b->focusPolicy(), Qt::NoFocus);
}

void TestDrovana::connectionOrder()
{
    // Play with nothing chosen: the picture flips first, nothing starts,
    // and the button turns back to "play".
    QPushButton *play = child<QPushButton>("VideoPlay");
    QTest::mouseClick(play, Qt::LeftButton);
    QCOMPARE(play->objectName(), QStringLiteral("VideoPlay"));
    QCOMPARE(window->playButtonIsPlay(), 1);
    QCOMPARE(scripts, (QStringList{"SetLocation(22.40,113.40)", "SetLocation(22.40,113.40)"}));
    QCOMPARE(window->windowStatus()->MapState, 0);

    // While a recording plays, the click pauses it.
    const QByteArray log = logOf(QStringLiteral("AAAAA"));
    startOnline(log, 5000);
    tick();
    QCOMPARE(play->objectName(), QStringLiteral("VideoPause"));

    // Stop: the display is cleared first, then the engine stops.
    QTest::mouseClick(child<QPushButton>("VideoStop"), Qt::LeftButton);
    QCOMPARE(play->objectName(), QStringLiteral("VideoPlay"));
    QCOMPARE(window->windowStatus()->MapState, 0);
    QCOMPARE(window->pathShown(), 0);
    QCOMPARE(child<QLabel>("VideoTime")->text(), QStringLiteral("00:00:00/00:00:00"));
    QCOMPARE(window->engine()->GetIndex(), 0); // the engine keeps its index

    // A click in one table takes the selection from the other.
    QTableWidget *left = child<QTableWidget>("VideoListLeft");
    QTableWidget *right = child<QTableWidget>("VideoListRight");
    right->setCurrentCell(1, 0);
    emit left->cellClicked(2, 1);
    QCOMPARE(right->currentRow(), -1);
}

void TestDrovana::bridge_data()
{
    QTest::addColumn<QString>("fixes"); // "" for no log at all
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("mapState");
    QTest::newRow("available, online") << "VAAAA" << int(OnlinePage::Checked) << 1;
    QTest::newRow("available, offline") << "VAAAA" << int(OnlinePage::Unchecked) << 4;
    QTest::newRow("available, page without the element") << "VAAAA" << int(OnlinePage::Missing) << 4;
    QTest::newRow("unavailable") << "VVVVA" << int(OnlinePage::Checked) << 3;
    QTest::newRow("no log") << "" << int(OnlinePage::Checked) << 2;
}

void TestDrovana::bridge()
{
    QFETCH(QString, fixes);
    QFETCH(int, page);
    QFETCH(int, mapState);
    writeOnlinePage(OnlinePage(page));
    const QByteArray log = logOf(fixes);
    addRecording(QString(), fixes.isEmpty() ? nullptr : &log);
    addRecording(QString(), &log);

    QVERIFY(QMetaObject::invokeMethod(window.get(), "LoadMapToPlay", Q_ARG(int, 0)));
    QCOMPARE(window->engine()->GetIndex(), 0);
    // The online page is guarded against never loading.
    QCOMPARE(window->notConnectedTimer()->isActive(), mapState == 1 || mapState == 4);
    if (window->notConnectedTimer()->isActive())
        QCOMPARE(window->notConnectedTimer()->interval(), 12000);
    QTRY_VERIFY_WITH_TIMEOUT(window->updateTimer()->isActive(), 20000);
    QCOMPARE(window->windowStatus()->MapState, mapState);
    QCOMPARE(window->updateTimer()->interval(), 250);
    QVERIFY(!window->notConnectedTimer()->isActive());
    // The log was read before playback started, also for the other pages.
    QCOMPARE(window->gpsLog()->GetLastIndex(), int(fixes.size()) - 1);
}

void TestDrovana::repeatedAndFailedLoads()
{
    const QByteArray log = logOf(QStringLiteral("AAAAA"));
    startOnline(log, 5000);
    // A failed load changes nothing.
    window->notConnectedTimer()->start(12000);
    QVERIFY(QMetaObject::invokeMethod(window.get(), "LoadedToPaly", Q_ARG(bool, false)));
    QVERIFY(window->notConnectedTimer()->isActive());
    // A second report of the online page starts nothing once playback began,
    // but still stops the guard (the page answers which page it is first).
    window->gpsLog()->ClearRecords();
    QVERIFY(QMetaObject::invokeMethod(window.get(), "LoadedToPaly", Q_ARG(bool, true)));
    QTRY_VERIFY_WITH_TIMEOUT(!window->notConnectedTimer()->isActive(), 5000);
    QTest::qWait(200);
    QCOMPARE(window->gpsLog()->GetLastIndex(), -1);
    QVERIFY(!window->updateTimer()->isActive());

    // On the other pages too: a recording starts once a request, however
    // often its page reports.
    const QByteArray few = logOf(QStringLiteral("VVVVVVVVVA"));
    addRecording(QString(), &few);
    QVERIFY(QMetaObject::invokeMethod(window.get(), "LoadMapToPlay", Q_ARG(int, 1)));
    QTRY_VERIFY_WITH_TIMEOUT(window->updateTimer()->isActive(), 20000);
    QCOMPARE(window->windowStatus()->MapState, 3);
    window->updateTimer()->stop();
    window->gpsLog()->ClearRecords();
    QVERIFY(QMetaObject::invokeMethod(window.get(), "LoadedToPaly", Q_ARG(bool, true)));
    QTest::qWait(300);
    QCOMPARE(window->gpsLog()->GetLastIndex(), -1);
    QVERIFY(!window->updateTimer()->isActive());

    // In the start-up state a load only stops the guard.
    QSignalSpy startPage(map, &QWebEngineView::loadFinished);
    QVERIFY(QMetaObject::invokeMethod(window.get(), "ClearGUI"));
    QTRY_VERIFY_WITH_TIMEOUT(!startPage.isEmpty(), 20000);
    window->updateTimer()->stop();
    window->notConnectedTimer()->start(12000);
    QVERIFY(QMetaObject::invokeMethod(window.get(), "LoadedToPaly", Q_ARG(bool, true)));
    QTRY_VERIFY_WITH_TIMEOUT(!window->notConnectedTimer()->isActive(), 5000);
    QVERIFY(!window->updateTimer()->isActive());
}

void TestDrovana::noConnectionFallback()
{
    const QByteArray log = logOf(QStringLiteral("AAAAA"));
    addRecording(QString(), &log);
    QVERIFY(QMetaObject::invokeMethod(window.get(), "LoadMapToPlay", Q_ARG(int, 0)));
    // The online page has not answered within its time: give up on it.
    QVERIFY(QMetaObject::invokeMethod(window.get(), "NotConnectedTimerHandler"));
    QCOMPARE(window->windowStatus()->MapState, 4);
    QTRY_VERIFY_WITH_TIMEOUT(window->updateTimer()->isActive(), 20000);
    QVERIFY(map->url().toLocalFile().endsWith(QLatin1String("/images/no_connection.html")));
    QCOMPARE(window->windowStatus()->MapState, 4);
    QCOMPARE(window->gpsLog()->GetLastIndex(), 4);
}

void TestDrovana::loadOutOfRange()
{
    const QByteArray log = logOf(QStringLiteral("AAAAA"));
    addRecording(QString(), &log);
    window->engine()->SetIndex(0);
    const QUrl before = map->url();
    for (int index : {-1, 1}) {
        QVERIFY(QMetaObject::invokeMethod(window.get(), "LoadMapToPlay", Q_ARG(int, index)));
        QCOMPARE(window->engine()->GetIndex(), 0);
        QCOMPARE(window->windowStatus()->MapState, 0);
        QCOMPARE(map->url(), before);
        QVERIFY(!window->notConnectedTimer()->isActive());
    }
}

void TestDrovana::staleOnlineAnswer()
{
    writeOnlinePage(OnlinePage::Unchecked);
    const QByteArray log = logOf(QStringLiteral("AAAAA"));
    addRecording(QString(), &log);
    addRecording(QString(), nullptr);
    QVERIFY(QMetaObject::invokeMethod(window.get(), "LoadMapToPlay", Q_ARG(int, 0)));
    waitForLoads(2);
    QTRY_COMPARE_WITH_TIMEOUT(window->windowStatus()->MapState, 4, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(window->updateTimer()->isActive(), 20000);

    // The online page answers "offline" after the user chose another
    // recording: that answer must not send the new one to the
    // no-connection page.
    QVERIFY(QMetaObject::invokeMethod(window.get(), "LoadMapToPlay", Q_ARG(int, 0)));
    const int before = int(loads->count());
    QTRY_VERIFY_WITH_TIMEOUT(loads->count() > before, 20000);
    loads->clear();
    QVERIFY(QMetaObject::invokeMethod(window.get(), "LoadMapToPlay", Q_ARG(int, 1)));
    QCOMPARE(window->windowStatus()->MapState, 2);
    QTRY_VERIFY_WITH_TIMEOUT(!loads->isEmpty(), 20000);
    QTest::qWait(300);
    QCOMPARE(window->windowStatus()->MapState, 2);
    QVERIFY(map->url().toLocalFile().endsWith(QLatin1String("/images/no_gps_file.html")));
}

void TestDrovana::timeAndSlider_data()
{
    QTest::addColumn<qint64>("time");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("slider");
    QTest::newRow("start") << qint64(0) << qint64(185000) << "00:00:01/00:03:05" << 0;
    QTest::newRow("61.5 s") << qint64(61500) << qint64(185000) << "00:01:02/00:03:05" << 332;
    QTest::newRow("one hour of two") << qint64(3599000) << qint64(7200000) << "01:00:00/02:00:00" << 499;
    // Without a length there is nothing to divide by: the slider stays.
    QTest::newRow("length not known") << qint64(1000) << qint64(0) << "00:00:02/00:00:00" << 77;
}

void TestDrovana::timeAndSlider()
{
    QFETCH(qint64, time);
    QFETCH(qint64, length);
    QFETCH(QString, text);
    QFETCH(int, slider);
    const QByteArray log = logOf(QStringLiteral("AAAAA"));
    startOnline(log, length);
    clock->time = time;
    child<QSlider>("VideoTimeSlider")->setValue(77);
    QSignalSpy seeks(child<QSlider>("VideoTimeSlider"), &QSlider::sliderMoved);
    tick();
    QCOMPARE(child<QLabel>("VideoTime")->text(), text);
    QCOMPARE(child<QSlider>("VideoTimeSlider")->value(), slider);
    QCOMPARE(seeks.count(), 0); // the loop never seeks
    QCOMPARE(child<QLabel>("VideoName")->text(), QStringLiteral("MOVI0001.MOV"));
}

void TestDrovana::pathOnce()
{
    // Fixes clear, set, set, clear, set; a media of 4999 ms has 4 whole seconds.
    const QByteArray log = logOf(QStringLiteral("VAAVA"));
    startOnline(log, 4999);
    tick();
    QCOMPARE(
        scripts,
        (QStringList{at("setstart", 1), "clearPath()", at("appendPathNode", 1), at("appendPathNode", 2), "showPath()",
                     // second 0 has no fix: the start mark again
                     at("setstart", 1), "SetLocation(22.40,113.40)"}));
    QCOMPARE(window->pathShown(), 1);
    // One entry per node: seconds 1 and 2, 11 and 12 knots in km/h, the
    // recorder's clock 2025-05-15 12:00:01 and :02 UTC.
    QCOMPARE(details.value(0), QStringLiteral("setPathInfo([1,2],[20.372,22.224],[1747310401,1747310402])"));
    QCOMPARE(details.value(1), QStringLiteral("setSpeedUnit(0)"));
    QVERIFY(details.value(2).startsWith(QLatin1String("setEvents(")));
    scripts.clear();
    details.clear();
    clock->time = 1500;
    tick();
    QCOMPARE(scripts, QStringList{at("setposition", 1)});
    QCOMPARE(details, QStringList{"setPositionSecond(1.5)"});
}

void TestDrovana::mediaLongerThanLog()
{
    const QByteArray log = logOf(QStringLiteral("AAAAA"));
    startOnline(log, 8000);
    tick();
    QStringList nodes;
    for (const QString &s : scripts)
        if (s.startsWith(QLatin1String("appendPathNode(")))
            nodes << s;
    // Seconds 5 to 7 read as the last record.
    QCOMPARE(nodes,
             (QStringList{at("appendPathNode", 0), at("appendPathNode", 1), at("appendPathNode", 2),
                          at("appendPathNode", 3), at("appendPathNode", 4), at("appendPathNode", 4),
                          at("appendPathNode", 4), at("appendPathNode", 4)}));
}

void TestDrovana::pathWaitsForLength()
{
    // libVLC says "playing" before it knows the length: no path yet, then
    // the whole path once, as soon as the length is known.
    const QByteArray log = logOf(QStringLiteral("AAAAA"));
    startOnline(log, 0);
    tick();
    QVERIFY(!scripts.contains("clearPath()"));
    QVERIFY(!scripts.contains("showPath()"));
    QVERIFY(scripts.contains(at("setposition", 0)));
    QCOMPARE(window->pathShown(), 0);
    scripts.clear();
    clock->length = 5000;
    tick();
    QCOMPARE(scripts,
             (QStringList{at("setstart", 0), "clearPath()", at("appendPathNode", 0), at("appendPathNode", 1),
                          at("appendPathNode", 2), at("appendPathNode", 3), at("appendPathNode", 4), "showPath()",
                          at("setposition", 0)}));
    scripts.clear();
    tick();
    QCOMPARE(scripts, QStringList{at("setposition", 0)}); // and never again
}

void TestDrovana::positionWithAndWithoutFix()
{
    const QByteArray log = logOf(QStringLiteral("AAVAA"));
    startOnline(log, 5000);
    USpeedMeter *meter = child<USpeedMeter>("CarSpeedMeter");
    QLabel *coordinates = child<QLabel>("CarPositionNumber");
    clock->time = 1200;
    tick();
    const QString blanks14(14, QLatin1Char(' '));
    QCOMPARE(coordinates->text(), blanks14 + "E:113.10000" + QString(27, QLatin1Char(' ')) + "N:22.55000");
    // The needle is always handed km/h (11 knots in the log), with a fix...
    QVERIFY(qAbs(meter->GetCarSpeed() - 11 * 1.852) < 1e-9);
    QVERIFY(scripts.contains(at("setposition", 1)));

    scripts.clear();
    clock->time = 2999;
    tick();
    QCOMPARE(coordinates->text(), blanks14 + "E:" + QString(36, QLatin1Char(' ')) + "N:");
    QCOMPARE(scripts, QStringList{at("setstart", 0)});
    QVERIFY(qAbs(meter->GetCarSpeed() - 12 * 1.852) < 1e-9); // ...and without one
}

void TestDrovana::sampleWindows()
{
    QString fixes(100, QLatin1Char('A'));
    const QByteArray log = logOf(fixes);
    startOnline(log, 100000);
    USpeedMeter *meter = child<USpeedMeter>("CarSpeedMeter");
    clock->time = 3400;
    tick();
    for (int k = 0; k <= 6; ++k)
        QCOMPARE(meter->GetSample(0, k), 0.0);
    QCOMPARE(meter->GetSample(0, 7), 1.0); // record 0
    QCOMPARE(meter->GetSample(1, 10), -4.0); // record 3
    QCOMPARE(meter->GetSample(2, 10), 0.4);
    QCOMPARE(meter->GetSample(0, 20), 14.0); // record 13

    clock->time = 95000;
    tick();
    QCOMPARE(meter->GetSample(0, 14), 100.0); // record 99
    for (int k = 15; k <= 20; ++k) {
        QCOMPARE(meter->GetSample(0, k), 0.0);
        QCOMPARE(meter->GetSample(2, k), 0.0);
    }
}

void TestDrovana::otherPagesLeaveInstrumentsAlone()
{
    const QByteArray log = logOf(QStringLiteral("AAAAA"));
    addRecording(QString(), nullptr);
    addRecording(QString(), &log);
    QVERIFY(QMetaObject::invokeMethod(window.get(), "LoadMapToPlay", Q_ARG(int, 0)));
    QTRY_VERIFY_WITH_TIMEOUT(window->updateTimer()->isActive(), 20000);
    QCOMPARE(window->windowStatus()->MapState, 2);
    window->updateTimer()->stop();
    USpeedMeter *meter = child<USpeedMeter>("CarSpeedMeter");
    const double samples[21] = {1, 2, 3};
    meter->SetCarSpeed(42, samples, samples, samples);
    child<QLabel>("CarPositionNumber")->setText(QStringLiteral("kept"));
    scripts.clear();
    clock->state = libvlc_Playing;
    clock->time = 2000;
    clock->length = 5000;
    tick();
    QCOMPARE(child<QLabel>("VideoTime")->text(), QStringLiteral("00:00:03/00:00:05"));
    QCOMPARE(child<QSlider>("VideoTimeSlider")->value(), 400);
    QCOMPARE(child<QLabel>("CarPositionNumber")->text(), QStringLiteral("kept"));
    QCOMPARE(meter->GetCarSpeed(), 42.0);
    QCOMPARE(meter->GetSample(0, 1), 2.0);
    QCOMPARE(scripts, QStringList{"SetLocation(22.40,113.40)"});

    // Too few fixes: the instruments run without a position.
    const QByteArray few = logOf(QStringLiteral("VVVVVVVVVA"));
    addRecording(QString(), &few);
    QVERIFY(QMetaObject::invokeMethod(window.get(), "LoadMapToPlay", Q_ARG(int, 2)));
    QTRY_VERIFY_WITH_TIMEOUT(window->updateTimer()->isActive(), 20000);
    QCOMPARE(window->windowStatus()->MapState, 3);
    scripts.clear();
    clock->state = libvlc_Playing;
    clock->time = 9000;
    tick();
    QCOMPARE(meter->GetCarSpeed(), 0.0);
    QCOMPARE(meter->GetSample(0, 10), 10.0); // record 9
    QCOMPARE(child<QLabel>("CarPositionNumber")->text(),
             QString(14, QLatin1Char(' ')) + "E:" + QString(36, QLatin1Char(' ')) + "N:");
    QVERIFY(scripts.isEmpty());
}

void TestDrovana::endAndStopHandledOnce()
{
    const QByteArray log = logOf(QStringLiteral("AAAAA"));
    startOnline(log, 5000);
    addRecording(QString(), &log);
    addRecording(QString(), &log);
    auto debug = std::make_unique<DebugLines>();
    tick(); // playing: the button shows pause
    clock->state = libvlc_Ended;
    tick();
    tick();
    QCOMPARE(debug->count(QStringLiteral("real ended.")), 1);
    debug.reset();
    QCOMPARE(window->engine()->GetIndex(), 1); // one step on, not two
    QCOMPARE(child<QSlider>("VideoTimeSlider")->value(), 1000);
    QCOMPARE(window->playButtonIsPlay(), 1);
    QCOMPARE(child<QLabel>("VideoName")->text(), QString());
    QCOMPARE(window->windowStatus()->MapState, 1); // the next recording's page is coming

    clock->state = libvlc_Playing;
    clock->time = 2000;
    tick();
    clock->state = libvlc_Stopped;
    debug = std::make_unique<DebugLines>();
    tick();
    child<QLabel>("VideoTime")->setText(QStringLiteral("touched"));
    tick();
    QCOMPARE(debug->count(QStringLiteral("real stopped.")), 1);
    debug.reset();
    QCOMPARE(child<QLabel>("VideoTime")->text(), QStringLiteral("touched")); // handled once
    QCOMPARE(child<QSlider>("VideoTimeSlider")->value(), 0);
    QCOMPARE(child<QLabel>("CarPositionNumber")->text(),
             QString(14, QLatin1Char(' ')) + "E:" + QString(36, QLatin1Char(' ')) + "N:");
    QCOMPARE(child<USpeedMeter>("CarSpeedMeter")->GetCarSpeed(), 0.0);
    QCOMPARE(window->playButtonIsPlay(), 1);
    QCOMPARE(window->pathShown(), 0);
}

void TestDrovana::tables_data()
{
    // Actions: n next page, p previous page, d delete the selected row,
    // L<r>/R<r> select row r of the left/right table, u refresh.
    QTest::addColumn<int>("recordings");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QString>("expected"); // page, left row, right row, count, first name shown
    QTest::newRow("empty catalogue") << 0 << -1 << "n p d"
                                     << "page 0 left -1 right -1 count 0 first ''";
    QTest::newRow("11: next twice stops at the last page") << 11 << -1 << "n n"
                                                           << "page 1 left -1 right -1 count 11 first 'MOVI0011.MOV'";
    QTest::newRow("10: one page") << 10 << -1 << "n"
                                  << "page 0 left -1 right -1 count 10 first 'MOVI0001.MOV'";
    QTest::newRow("index 7 selects right row 2") << 10 << 7 << "u"
                                                 << "page 0 left -1 right 2 count 10 first 'MOVI0001.MOV'";
    QTest::newRow("index 3, page 1 selects the same place") << 20 << 3 << "n"
                                                            << "page 1 left 3 right -1 count 20 first 'MOVI0011.MOV'";
    QTest::newRow("deleting the only one of page 1 goes back")
        << 11 << -1 << "n L0 d"
        << "page 0 left -1 right -1 count 10 first 'MOVI0001.MOV'";
    QTest::newRow("deleting the last one") << 1 << -1 << "L0 d"
                                           << "page 0 left -1 right -1 count 0 first ''";
    QTest::newRow("deleting before the current keeps it selected")
        << 10 << 5 << "L2 d"
        << "page 0 left 4 right -1 count 9 first 'MOVI0001.MOV'";
    QTest::newRow("the right table wins") << 10 << -1 << "L1 R3 d"
                                          << "page 0 left -1 right -1 count 9 first 'MOVI0001.MOV'";
    QTest::newRow("delete without selection") << 3 << -1 << "d"
                                              << "page 0 left -1 right -1 count 3 first 'MOVI0001.MOV'";
}

void TestDrovana::tables()
{
    QFETCH(int, recordings);
    QFETCH(int, index);
    QFETCH(QString, actions);
    QFETCH(QString, expected);
    for (int i = 0; i < recordings; ++i)
        addRecording(QString(), nullptr);
    window->engine()->SetIndex(index);
    QTableWidget *left = child<QTableWidget>("VideoListLeft");
    QTableWidget *right = child<QTableWidget>("VideoListRight");
    QStringList deletedNames;
    for (const QString &a : actions.split(QLatin1Char(' '))) {
        if (a == QLatin1String("n"))
            QTest::mouseClick(child<QPushButton>("VideoListNextPage"), Qt::LeftButton);
        else if (a == QLatin1String("p"))
            QTest::mouseClick(child<QPushButton>("VideoListPrePage"), Qt::LeftButton);
        else if (a == QLatin1String("d"))
            QTest::mouseClick(child<QPushButton>("VideoListItemDelete"), Qt::LeftButton);
        else if (a == QLatin1String("u"))
            QVERIFY(QMetaObject::invokeMethod(window.get(), "ListTableUpdate"));
        else if (a.startsWith(QLatin1Char('L')))
            left->setCurrentCell(a.mid(1).toInt(), 0);
        else if (a.startsWith(QLatin1Char('R')))
            right->setCurrentCell(a.mid(1).toInt(), 0);
    }
    const QString got = QStringLiteral("page %1 left %2 right %3 count %4 first '%5'")
                            .arg(window->windowStatus()->CurrentPage)
                            .arg(left->currentRow())
                            .arg(right->currentRow())
                            .arg(window->catalogue()->GetCount())
                            .arg(left->item(0, 0)->text());
    QCOMPARE(got, expected);
    // Rows past the end of the catalogue are empty in both tables.
    const int shown = window->catalogue()->GetCount() - 10 * window->windowStatus()->CurrentPage;
    for (int r = 0; r < 5; ++r) {
        QCOMPARE(left->item(r, 0)->text().isEmpty(), r >= shown);
        QCOMPARE(right->item(r, 3)->text().isEmpty(), r + 5 >= shown);
    }
}

void TestDrovana::clickChoosesOnlyWhileIdle()
{
    for (int i = 0; i < 24; ++i)
        addRecording(QString(), nullptr);
    QTableWidget *left = child<QTableWidget>("VideoListLeft");
    QTest::mouseClick(child<QPushButton>("VideoListNextPage"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>("VideoListNextPage"), Qt::LeftButton);
    QCOMPARE(window->windowStatus()->CurrentPage, 2);
    emit left->cellClicked(3, 0);
    QCOMPARE(window->engine()->GetIndex(), 23);
    clock->state = libvlc_Playing;
    emit left->cellClicked(1, 0);
    QCOMPARE(window->engine()->GetIndex(), 23);
    // A double-click on an empty row starts nothing but forgets the path.
    clock->state = libvlc_Error;
    emit left->cellDoubleClicked(4, 0);
    QCOMPARE(window->engine()->GetIndex(), 23);
    QCOMPARE(window->windowStatus()->MapState, 0);
    QCOMPARE(window->pathShown(), 0);
    // Next with a recording chosen on page 2 steps on and turns the page.
    QVERIFY(QMetaObject::invokeMethod(window.get(), "PlayNext"));
    QCOMPARE(window->engine()->GetIndex(), 23); // 23 is the last: nothing
    window->engine()->SetIndex(9);
    QVERIFY(QMetaObject::invokeMethod(window.get(), "PlayNext"));
    QCOMPARE(window->engine()->GetIndex(), 10);
    QCOMPARE(window->windowStatus()->CurrentPage, 1);
    QCOMPARE(left->currentRow(), 0);
    QVERIFY(QMetaObject::invokeMethod(window.get(), "PlayPrevious"));
    QCOMPARE(window->engine()->GetIndex(), 9);
    QCOMPARE(window->windowStatus()->CurrentPage, 0);
    QCOMPARE(child<QTableWidget>("VideoListRight")->currentRow(), 4);
}

void TestDrovana::namesArePlainText()
{
    // "/" cannot be part of a file name here; an opening tag is enough for a
    // label to guess rich text.
    addRecording(QStringLiteral("<b>x<i>.MOV"), nullptr);
    QVERIFY(QMetaObject::invokeMethod(window.get(), "ListTableUpdate"));
    QCOMPARE(child<QTableWidget>("VideoListLeft")->item(0, 0)->text(), QStringLiteral("<b>x<i>.MOV"));
    QVERIFY(QMetaObject::invokeMethod(window.get(), "LoadMapToPlay", Q_ARG(int, 0)));
    QTRY_VERIFY_WITH_TIMEOUT(window->updateTimer()->isActive(), 20000);
    clock->state = libvlc_Playing;
    clock->length = 5000;
    clock->time = 0;
    tick();
    QLabel *name = child<QLabel>("VideoName");
    QCOMPARE(name->text(), QStringLiteral("<b>x<i>.MOV"));
    QCOMPARE(name->textFormat(), Qt::PlainText);
}

void TestDrovana::mapViewStaysOnOwnPages_data()
{
    QTest::addColumn<QString>("target"); // relative to the working directory, or a URL
    QTest::addColumn<bool>("own");
    QTest::newRow("a page of ours") << "images/no_gps_file.html" << true;
    QTest::newRow("out of the folder") << "images/../card/gps/gps0001.log" << false;
    QTest::newRow("another local file") << "/etc/hostname" << false;
    QTest::newRow("the web") << "https://example.com/" << false;
}

void TestDrovana::mapViewStaysOnOwnPages()
{
    QFETCH(QString, target);
    QFETCH(bool, own);
    const QByteArray log = logOf(QStringLiteral("AAAAA"));
    addRecording(QString(), &log);
    const QUrl url = target.contains(QLatin1String("://"))
        ? QUrl(target)
        : QUrl::fromLocalFile(target.startsWith(QLatin1Char('/')) ? target : dir.filePath(target));
    QCOMPARE(MapPage::isOwnPage(url), own);
    // A page that tries to go there stays where it is, unless it is ours.
    const QUrl before = map->url();
    loads->clear();
    map->page()->runJavaScript(QStringLiteral("location.href = %1;")
                                   .arg(QLatin1Char('"') + url.toString(QUrl::FullyEncoded) + QLatin1Char('"')));
    if (own) {
        QTRY_VERIFY_WITH_TIMEOUT(!loads->isEmpty(), 20000);
        QCOMPARE(map->url(), url);
    } else {
        QTest::qWait(500);
        QCOMPARE(map->url(), before);
    }
}

void TestDrovana::importMatchesExtensionsInAnyCase()
{
    // The dialog opens in the working directory.
    const QString folder = dir.filePath(QStringLiteral("import"));
    for (const char *name : {"CLIP.MP4", "clip.mp4", "Drive.Mov", "notes.txt"})
        writeFile(folder + QLatin1Char('/') + QLatin1String(name), "x");
    QVERIFY(QDir::setCurrent(folder));
    QStringList listed;
    QString filterShown;
    QTimer::singleShot(0, this, [&] {
        QFileDialog *dialog = nullptr;
        // Null when it never came: checked below.
        (void)QTest::qWaitFor(
            [&] {
                for (QWidget *w : QApplication::topLevelWidgets())
                    if ((dialog = qobject_cast<QFileDialog *>(w)) && dialog->isVisible())
                        return true;
                dialog = nullptr;
                return false;
            },
            10000);
        if (!dialog)
            return;
        auto *view = dialog->findChild<QListView *>(QStringLiteral("listView"));
        // The folder is read on a thread of the dialog's: the rows come later.
        (void)QTest::qWaitFor([&] { return view && view->model()->rowCount(view->rootIndex()) >= 3; }, 10000);
        for (int r = 0; view && r < view->model()->rowCount(view->rootIndex()); ++r)
            listed << view->model()->index(r, 0, view->rootIndex()).data().toString();
        filterShown = dialog->selectedNameFilter();
        // As a user types it into the file name box.
        if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            edit->setText(QStringLiteral("\"clip.mp4\" \"CLIP.MP4\""));
        QMetaObject::invokeMethod(dialog, "accept");
        if (dialog->isVisible()) // never leave the test waiting on a dialog
            dialog->reject();
    });
    QVERIFY(QMetaObject::invokeMethod(window.get(), "OpenFiles"));
    QVERIFY(QDir::setCurrent(dir.path()));
    listed.sort();
    QCOMPARE(listed, (QStringList{"CLIP.MP4", "Drive.Mov", "clip.mp4"}));
    QCOMPARE(filterShown, QStringLiteral("Video Files (*.MOV *.TS *.MP4 *.AVI)"));
    QCOMPARE(window->catalogue()->GetCount(), 2);
    QCOMPARE(child<QTableWidget>("VideoListLeft")->item(1, 0)->text().toLower(), QStringLiteral("clip.mp4"));
}

void TestDrovana::requestBeforeTheFirstPage()
{
    // A recording asked for before the event loop ever ran (before the
    // start-up page): its page still loads and it still starts.
    window.reset();
    loads.reset();
    DrovanaOptions options;
    options.clock = clock.get();
    options.vlcArguments = {QStringLiteral("--vout=dummy"), QStringLiteral("--aout=dummy")};
    window = std::make_unique<Drovana>(nullptr, options);
    clock->indexSource = window->engine();
    map = child<QWebEngineView>("GoogleMap");
    loads = std::make_unique<QSignalSpy>(map, &QWebEngineView::loadFinished);
    const QByteArray log = logOf(QStringLiteral("AAAAA"));
    addRecording(QString(), &log);
    QVERIFY(QMetaObject::invokeMethod(window.get(), "LoadMapToPlay", Q_ARG(int, 0)));
    QTRY_VERIFY_WITH_TIMEOUT(window->updateTimer()->isActive(), 20000);
    QCOMPARE(window->windowStatus()->MapState, 1);
    QVERIFY(map->url().toLocalFile().endsWith(QLatin1String("/images/googlearth.html")));
    QVERIFY(!window->notConnectedTimer()->isActive());
    QTest::qWait(200); // the start-up page does not come after it
    QVERIFY(map->url().toLocalFile().endsWith(QLatin1String("/images/googlearth.html")));
}

void TestDrovana::heldSliderIsLeftAlone()
{
    const QByteArray log = logOf(QStringLiteral("AAAAA"));
    startOnline(log, 5000);
    QSlider *slider = child<QSlider>("VideoTimeSlider");
    clock->time = 1000;
    tick();
    QCOMPARE(slider->value(), 200);
    slider->setSliderDown(true);
    slider->setValue(700); // where the user's hand is
    clock->time = 2000;
    tick();
    QCOMPARE(slider->value(), 700);
    QCOMPARE(child<QLabel>("VideoTime")->text(), QStringLiteral("00:00:03/00:00:05")); // the rest goes on
    slider->setSliderDown(false);
    tick();
    QCOMPARE(slider->value(), 400);
}

void TestDrovana::pausedSeekRefreshesOnce()
{
    const QByteArray log = logOf(QStringLiteral("AAAAA"));
    startOnline(log, 5000);
    clock->time = 1000;
    tick();
    clock->state = libvlc_Paused;
    scripts.clear();
    tick(); // paused ticks leave the displays alone
    QVERIFY(scripts.isEmpty());

    // A click on the groove seeks; once libVLC's clock has moved, every
    // display follows, once.
    QSlider *slider = child<QSlider>("VideoTimeSlider");
    QSignalSpy actions(slider, &QSlider::actionTriggered);
    slider->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCOMPARE(actions.count(), 1);
    clock->time = 3500;
    QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>("VideoTime")->text(), QStringLiteral("00:00:04/00:00:05"), 5000);
    QCOMPARE(slider->value(), 700);
    QCOMPARE(scripts.count(at("setposition", 3)), 1);
    QCOMPARE(child<USpeedMeter>("CarSpeedMeter")->GetSample(0, 10), 4.0); // record 3
    QCOMPARE(child<QLabel>("CarPositionNumber")->text().trimmed().left(5), QStringLiteral("E:113"));
    QTest::qWait(300);
    QCOMPARE(scripts.count(at("setposition", 3)), 1);
}

void TestDrovana::updateWhereTheSecondChanges()
{
    startOnline(logOf(QStringLiteral("AAAAAAAAAA")), 10000);
    QLabel *time = child<QLabel>("VideoTime");
    USpeedMeter *meter = child<USpeedMeter>("CarSpeedMeter");

    // A tick half a second before the next second: when the update aimed at
    // it comes, the clock has not moved, so it shows nothing new (the window
    // does not update more often than the picture changes).
    clock->time = 2500;
    tick();
    QCOMPARE(time->text(), QStringLiteral("00:00:03/00:00:10"));
    scripts.clear();
    QTest::qWait(1200);
    QVERIFY(scripts.isEmpty());

    // A tick 100 ms before it, and the clock across it before the next
    // tick: every display moves to the new second without a tick, together.
    clock->time = 3900;
    tick();
    scripts.clear();
    clock->time = 4000;
    QTRY_COMPARE_WITH_TIMEOUT(time->text(), QStringLiteral("00:00:05/00:00:10"), 5000);
    QCOMPARE(child<QSlider>("VideoTimeSlider")->value(), 400);
    QCOMPARE(scripts.count(at("setposition", 4)), 1);
    QCOMPARE(meter->GetSample(0, 10), 5.0); // record 4
    QVERIFY(child<QLabel>("CarPositionNumber")->text().contains(QLatin1String("113.40000")));

    // Paused before the second is reached: nothing moves.
    clock->time = 5900;
    tick();
    clock->state = libvlc_Paused;
    clock->time = 6000;
    scripts.clear();
    QTest::qWait(400);
    QVERIFY(scripts.isEmpty());
    QCOMPARE(time->text(), QStringLiteral("00:00:06/00:00:10"));
}

void TestDrovana::playAfterEndPlaysAgain()
{
    const QByteArray log = logOf(QStringLiteral("AAAAA"));
    startOnline(log, 5000);
    tick();
    clock->state = libvlc_Ended; // the last recording ended
    tick();
    QCOMPARE(window->playButtonIsPlay(), 1);
    const int before = loads->count();
    QTest::mouseClick(child<QPushButton>("VideoPlay"), Qt::LeftButton);
    // Its page again, then the engine plays it from the start.
    waitForLoads(before + 1);
    QTRY_VERIFY_WITH_TIMEOUT(window->updateTimer()->isActive(), 20000);
    QCOMPARE(window->engine()->GetIndex(), 0);
    QCOMPARE(window->playButtonIsPlay(), 0);
    QCOMPARE(window->pathShown(), 0);
}

void TestDrovana::deletingThePlayingRecordingStopsIt()
{
    const QByteArray log = logOf(QStringLiteral("AAAAA"));
    startOnline(log, 5000);
    addRecording(QString(), &log);
    QVERIFY(QMetaObject::invokeMethod(window.get(), "ListTableUpdate"));
    clock->time = 2000;
    tick();
    QCOMPARE(child<QLabel>("VideoName")->text(), QStringLiteral("MOVI0001.MOV"));
    child<QTableWidget>("VideoListLeft")->setCurrentCell(0, 0);
    QTest::mouseClick(child<QPushButton>("VideoListItemDelete"), Qt::LeftButton);
    // Cleared as by the stop button, and the engine dropped its media.
    QCOMPARE(window->engine()->GetState(), libvlc_Error);
    QCOMPARE(child<QLabel>("VideoName")->text(), QString());
    QCOMPARE(child<QLabel>("VideoTime")->text(), QStringLiteral("00:00:00/00:00:00"));
    QCOMPARE(window->windowStatus()->MapState, 0);
    QCOMPARE(window->playButtonIsPlay(), 1);
    QCOMPARE(window->catalogue()->GetCount(), 1);
    QCOMPARE(window->catalogue()->GetFileName(0), QStringLiteral("MOVI0002.MOV"));
}

void TestDrovana::failedRecordingSaysSoAndMovesOn()
{
    const QByteArray log = logOf(QStringLiteral("AAAAA"));
    startOnline(log, 0);
    addRecording(QString(), &log);
    clock->state = libvlc_Error;
    clock->failed = true;
    tick();
    tick();
    QLabel *message = child<QLabel>("VideoMessage");
    QVERIFY(message);
    QVERIFY(message->isVisibleTo(window.get()));
    QCOMPARE(message->textFormat(), Qt::PlainText);
    QVERIFY2(message->text().contains(QLatin1String("MOVI0001.MOV")), qPrintable(message->text()));
    QVERIFY(window->failedTimer()->isActive());
    QCOMPARE(window->failedTimer()->interval(), 2000);
    QCOMPARE(window->engine()->GetIndex(), 0);
    QVERIFY(QMetaObject::invokeMethod(window->failedTimer(), "timeout")); // two seconds later
    QCOMPARE(window->engine()->GetIndex(), 1);
    QVERIFY(!message->isVisibleTo(window.get()));
    QCOMPARE(window->windowStatus()->MapState, 1);
}

void TestDrovana::shortcuts()
{
    const QByteArray log = logOf(QString(20, QLatin1Char('A')));
    startOnline(log, 20000);
    addRecording(QString(), &log);
    clock->time = 2000;
    tick();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(window->playButtonIsPlay(), 0);
    // Space goes through the play button: its picture turns as for a click.
    QTest::keyClick(window.get(), Qt::Key_Space);
    QCOMPARE(window->playButtonIsPlay(), 1);
    // F and Esc: full-screen video on and off.
    QTest::keyClick(window.get(), Qt::Key_F);
    QVERIFY(window->isFullScreen());
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QVERIFY(!window->isFullScreen());
    // Page Down and Page Up: the next and the previous recording.
    QTest::keyClick(window.get(), Qt::Key_PageDown);
    QCOMPARE(window->engine()->GetIndex(), 1);
    QTest::keyClick(window.get(), Qt::Key_PageUp);
    QCOMPARE(window->engine()->GetIndex(), 0);
}

void TestDrovana::oneRowAMoment()
{
    // A Tesla card: twelve moments of front and back camera ("back" sorts
    // before "front": each moment's folded file comes first in the list),
    // and a back camera's file without its front. Thirteen rows, two pages;
    // the list's catalogue positions are 2m (back) and 2m+1 (front) for
    // moment m, and 24 for the orphan.
    const QString clips = dir.filePath(QStringLiteral("card/TeslaCam/RecentClips/"));
    QStringList names;
    for (int m = 0; m < 12; ++m)
        for (const char *camera : {"back", "front"})
            names << QStringLiteral("2024-03-15_10-%1-00-%2.mp4").arg(m, 2, 10, QLatin1Char('0')).arg(camera);
    names << QStringLiteral("2024-03-15_11-00-00-back.mp4");
    for (const QString &name : std::as_const(names))
        writeFile(clips + name, "not played: the engine is a fake");
    window->ImportVideos({dir.filePath(QStringLiteral("card"))});
    QTRY_VERIFY_WITH_TIMEOUT(!window->importing(), 20000);
    UVideoAndGpsfiles *catalogue = window->catalogue();
    QCOMPARE(catalogue->GetCount(), 25);
    QCOMPARE(catalogue->GetFileName(1), names.at(1));

    QTableWidget *left = child<QTableWidget>("VideoListLeft");
    QTableWidget *right = child<QTableWidget>("VideoListRight");
    const auto place = [&] {
        return QStringLiteral("index %1 page %2 left %3 right %4")
            .arg(window->engine()->GetIndex())
            .arg(window->windowStatus()->CurrentPage)
            .arg(left->currentRow())
            .arg(right->currentRow());
    };
    // A moment's row shows its front, marked with both cameras; the orphan
    // keeps a plain row of its own. Paging counts rows: the last page is
    // the second.
    QCOMPARE(left->item(0, 0)->text(), QStringLiteral("2024-03-15_10-00-00-front.mp4  F R"));
    QCOMPARE(left->item(0, 0)->toolTip(), QStringLiteral("Cameras: front, rear"));
    QCOMPARE(right->item(4, 0)->text(), QStringLiteral("2024-03-15_10-09-00-front.mp4  F R"));
    QTest::mouseClick(child<QPushButton>("VideoListNextPage"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>("VideoListNextPage"), Qt::LeftButton);
    QCOMPARE(window->windowStatus()->CurrentPage, 1);
    QCOMPARE(left->item(1, 0)->text(), QStringLiteral("2024-03-15_10-11-00-front.mp4  F R"));
    QCOMPARE(left->item(2, 0)->text(), QStringLiteral("2024-03-15_11-00-00-back.mp4"));
    QCOMPARE(left->item(2, 0)->toolTip(), QString());
    QCOMPARE(left->item(3, 0)->text(), QString());

    // A click chooses, a double click plays, each the row's main recording.
    emit left->cellClicked(2, 0);
    QCOMPARE(window->engine()->GetIndex(), 24);
    emit left->cellDoubleClicked(0, 0);
    QCOMPARE(window->engine()->GetIndex(), 21);
    QTRY_VERIFY_WITH_TIMEOUT(window->updateTimer()->isActive(), 20000);
    window->updateTimer()->stop();

    // Next and previous go by rows, never to a back camera's file, and the
    // page follows the row.
    QPushButton *next = child<QPushButton>("VideoNext");
    QPushButton *previous = child<QPushButton>("VideoPre");
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(place(), QStringLiteral("index 23 page 1 left 1 right -1"));
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(place(), QStringLiteral("index 24 page 1 left 2 right -1"));
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(place(), QStringLiteral("index 24 page 1 left 2 right -1"));
    QTest::mouseClick(previous, Qt::LeftButton);
    QTest::mouseClick(previous, Qt::LeftButton);
    QTest::mouseClick(previous, Qt::LeftButton);
    QCOMPARE(place(), QStringLiteral("index 19 page 0 left -1 right 4"));
    QTest::mouseClick(previous, Qt::LeftButton);
    QCOMPARE(place(), QStringLiteral("index 17 page 0 left -1 right 3"));

    // At its end a recording moves on to the next row.
    QTRY_VERIFY_WITH_TIMEOUT(window->updateTimer()->isActive(), 20000);
    window->updateTimer()->stop();
    clock->state = libvlc_Playing;
    clock->time = 1000;
    clock->length = 5000;
    tick();
    clock->state = libvlc_Ended;
    tick();
    QCOMPARE(place(), QStringLiteral("index 19 page 0 left -1 right 4"));

    // Deleting the playing row takes both its cameras' files out of the
    // list, stops the playing one, and leaves the files on the card.
    QTRY_VERIFY_WITH_TIMEOUT(window->updateTimer()->isActive(), 20000);
    window->updateTimer()->stop();
    clock->state = libvlc_Playing;
    tick();
    right->setCurrentCell(4, 0);
    QTest::mouseClick(child<QPushButton>("VideoListItemDelete"), Qt::LeftButton);
    QCOMPARE(catalogue->GetCount(), 23);
    QCOMPARE(window->windowStatus()->MapState, 0);
    QCOMPARE(child<QLabel>("VideoName")->text(), QString());
    QCOMPARE(window->playButtonIsPlay(), 1);
    for (int i = 0; i < catalogue->GetCount(); ++i)
        QVERIFY2(!catalogue->GetFileName(i).startsWith(QLatin1String("2024-03-15_10-09-00")),
                 qPrintable(catalogue->GetFileName(i)));
    QVERIFY(QFile::exists(clips + QStringLiteral("2024-03-15_10-09-00-back.mp4")));
    QVERIFY(QFile::exists(clips + QStringLiteral("2024-03-15_10-09-00-front.mp4")));
    QCOMPARE(right->item(4, 0)->text(), QStringLiteral("2024-03-15_10-10-00-front.mp4  F R"));
}

QTEST_MAIN(TestDrovana)
#include "tst_drovana.moc"
