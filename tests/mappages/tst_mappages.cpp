// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers

// Loads the deployed map pages into a real QWebEngineView, as the player does,
// and drives the online page with the exact call texts the player sends.
//
// The test machine has no internet, so map tiles fail. Run with the
// environment variable DROVANA_TILES=hang, the tile host is instead mapped to
// a local socket that accepts connections and never answers: the page must
// still report its load in time and draw the track.

#include "mainwindow/pagescripts.h"
#include <QApplication>
#include <QtTest>

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

namespace {

const QString kPagesDir = QStringLiteral(DROVANA_RUN_DIR "/images");
const QString kOnlinePage = QStringLiteral("googlearth.html");
const QString kTileHost = QStringLiteral("tile.openstreetmap.org");
// The player gives up on the online page after this long without a load.
constexpr int kPlayerLoadGuardMs = 12000;

int g_hangingTileSocket = -1;

// Records every URL the pages ask for, to prove that nothing but tiles is
// fetched from outside.
class RequestLog : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo &info) override { urls.append(info.requestUrl()); }
    QList<QUrl> urls;
};

// Keeps the console errors and warnings of a page: a Content-Security-Policy
// violation (a blocked script, style or image) shows up only there.
class ConsolePage : public QWebEnginePage
{
public:
    using QWebEnginePage::QWebEnginePage;
    QStringList problems;

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int line,
                                  const QString &source) override
    {
        if (level != InfoMessageLevel)
            problems.append(QStringLiteral("%1:%2: %3").arg(source).arg(line).arg(message));
    }
};

// The map view as the player sets it up: 460 x 360 (its size in the window at
// the default size), remote tiles allowed for local pages.
struct MapView
{
    MapView()
    {
        page = new ConsolePage(&view);
        view.setPage(page);
        view.settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
        view.resize(460, 360);
        view.show();
    }

    bool load(const QString &path)
    {
        QSignalSpy finished(&view, &QWebEngineView::loadFinished);
        view.setUrl(QUrl::fromLocalFile(path));
        if (!finished.wait(kPlayerLoadGuardMs) && finished.isEmpty())
            return false;
        return finished.first().first().toBool();
    }

    // Runs one script text the way the player does; the result is kept so a
    // check can wait for it.
    void send(const QString &script) { view.page()->runJavaScript(script); }

    QWebEngineView view;
    ConsolePage *page = nullptr;
};

// The player reads "#isonline" with its own script (first match, its checked
// property as a boolean, false for a missing element).
const QString kIsOnlineScript = pagescripts::isOnline();

QString tryCall(const QString &call)
{
    return QStringLiteral("try { %1; 'ok'; } catch (e) { 'threw ' + e; }").arg(call);
}

// Number text as the GPS reader writes it: decimal degrees, no exponent.
QString num(double v)
{
    return QString::number(v, 'f', 6);
}

QString callText(const char *name, double lat, double lon)
{
    return QStringLiteral("%1(%2,%3)").arg(QLatin1String(name), num(lat), num(lon));
}

bool hangingTilesAccepted()
{
    if (g_hangingTileSocket < 0)
        return false;
    pollfd p{g_hangingTileSocket, POLLIN, 0};
    return ::poll(&p, 1, 0) == 1 && (p.revents & POLLIN);
}

} // namespace

// Evaluates a script in the view and waits for its result (runJavaScript is
// asynchronous; scripts run in the order they were sent).
#define EVAL(mapView, script, out)                                                                                     \
    do {                                                                                                               \
        auto done_ = std::make_shared<bool>(false);                                                                    \
        auto value_ = std::make_shared<QVariant>();                                                                    \
        (mapView).view.page()->runJavaScript((script), [done_, value_](const QVariant &v) {                            \
            *value_ = v;                                                                                               \
            *done_ = true;                                                                                             \
        });                                                                                                            \
        QTRY_VERIFY_WITH_TIMEOUT(*done_, 10000);                                                                       \
        (out) = *value_;                                                                                               \
    } while (false)

#define STATE(mapView, out)                                                                                            \
    do {                                                                                                               \
        QVariant raw_;                                                                                                 \
        EVAL(mapView, QStringLiteral("drovanaMapState()"), raw_);                                                      \
        (out) = raw_.toMap();                                                                                          \
        QVERIFY2(!(out).isEmpty(), "drovanaMapState() gave no state");                                                 \
    } while (false)

class TestMapPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void everyPageLoads_data();
    void everyPageLoads();

    void onlinePageDrawsTrack_data();
    void onlinePageDrawsTrack();
    void carFollowedWhenItLeavesTheView();
    void clearedPathDrawsNothing();
    void badCoordinatesIgnored_data();
    void badCoordinatesIgnored();
    void badTrackDetailsIgnored_data();
    void badTrackDetailsIgnored();
    void setLocationCentresOnlyAnEmptyMap();
    void withoutLeafletPageStaysOffline();

private:
    RequestLog *m_requests = nullptr;
};

void TestMapPages::initTestCase()
{
    for (const QString &file :
         {kOnlinePage, QStringLiteral("leaflet/leaflet.js"), QStringLiteral("leaflet/leaflet.css")})
        QVERIFY2(QFile::exists(kPagesDir + '/' + file),
                 qPrintable(file + " is not deployed; build the drovana_pages target"));
    m_requests = new RequestLog(this);
    QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(m_requests);
}

void TestMapPages::everyPageLoads_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("online");

    QTest::newRow("start-up") << "startupp.html" << false;
    QTest::newRow("online map") << kOnlinePage << true;
    QTest::newRow("no GPS log") << "no_gps_file.html" << false;
    QTest::newRow("too few fixes") << "no_gps_info.html" << false;
    QTest::newRow("no connection") << "no_connection.html" << false;
}

void TestMapPages::everyPageLoads()
{
    QFETCH(QString, page);
    QFETCH(bool, online);

    m_requests->urls.clear();
    MapView map;
    QVERIFY(map.load(kPagesDir + '/' + page));

    QVariant v;
    EVAL(map, QStringLiteral("typeof SetLocation"), v);
    QCOMPARE(v.toString(), QStringLiteral("function"));
    // The fixed call of every play/pause click, exactly as sent.
    EVAL(map, tryCall(QStringLiteral("SetLocation(22.40,113.40)")), v);
    QCOMPARE(v.toString(), QStringLiteral("ok"));

    EVAL(map, kIsOnlineScript, v);
    QCOMPARE(v.toBool(), online);
    // The licence comment comes before the doctype; it must not switch the
    // page into quirks mode, which lays out Leaflet and the pictures wrongly.
    EVAL(map, QStringLiteral("document.compatMode"), v);
    QCOMPARE(v.toString(), QStringLiteral("CSS1Compat"));

    if (online) {
        // Tiles are created after the load; with no network they fail, or
        // with DROVANA_TILES=hang they never arrive. The page is online anyway.
        QTRY_VERIFY_WITH_TIMEOUT(std::any_of(m_requests->urls.cbegin(), m_requests->urls.cend(),
                                             [](const QUrl &u) { return u.host() == kTileHost; }),
                                 5000);
        if (g_hangingTileSocket >= 0)
            QTRY_VERIFY_WITH_TIMEOUT(hangingTilesAccepted(), 5000);
        // The tiles' licence asks for this credit, linked to its terms.
        EVAL(map,
             QStringLiteral("(function(){var a=document.querySelector('.leaflet-control-attribution');"
                            "var l=a&&a.querySelector('a[href=\"https://www.openstreetmap.org/copyright\"]');"
                            "return a&&l?a.textContent:'';})()"),
             v);
        QVERIFY2(v.toString().contains(QStringLiteral("\u00a9 OpenStreetMap contributors")), qPrintable(v.toString()));
        EVAL(map, QStringLiteral("!!document.querySelector('.leaflet-control-scale')"), v);
        QVERIFY(v.toBool());
        // No tile comes here (none can, or none answers): one line says so.
        QVariantMap state;
        QElapsedTimer waited;
        waited.start();
        do {
            QTest::qWait(100);
            STATE(map, state);
        } while (state.value(QStringLiteral("tileNotice")).toString().isEmpty() && waited.elapsed() < 15000);
        QVERIFY2(!state.value(QStringLiteral("tileNotice")).toString().isEmpty(), "no word of the missing tiles");
        EVAL(map,
             QStringLiteral("(function(){var n=document.querySelectorAll('.tile-notice');"
                            "return n.length===1?n[0].textContent:'';})()"),
             v);
        QCOMPARE(v.toString(), QStringLiteral("Map tiles unavailable \u2014 showing the track only"));
    }

    for (const QUrl &url : std::as_const(m_requests->urls)) {
        const bool tile = online && url.scheme() == QLatin1String("https") && url.host() == kTileHost;
        QVERIFY2(url.isLocalFile() || url.scheme() == QLatin1String("data") || tile,
                 qPrintable("unexpected request: " + url.toString()));
    }
    // Tile failures are network errors, not console messages; anything here
    // is a script error or something the page's policy blocked.
    QVERIFY2(map.page->problems.isEmpty(), qPrintable(map.page->problems.join('\n')));
}

void TestMapPages::onlinePageDrawsTrack_data()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<int>("nodes");

    // Start points in each quarter of the globe; the path runs north-east
    // from there, one node a second at about 50 km/h.
    QTest::newRow("north-east, Shenzhen") << 22.5 << 113.9 << 300;
    QTest::newRow("south-west, Santiago") << -33.45 << -70.66 << 300;
    QTest::newRow("south-east, Sydney") << -33.87 << 151.21 << 120;
    QTest::newRow("north-west, New York") << 40.71 << -74.0 << 120;
    QTest::newRow("one node") << 46.84033 << 29.46309 << 1;
    QTest::newRow("near the date line") << -16.5 << 179.9 << 60;
}

void TestMapPages::onlinePageDrawsTrack()
{
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(int, nodes);

    MapView map;
    QVERIFY(map.load(kPagesDir + '/' + kOnlinePage));
    QVariant v;
    EVAL(map, kIsOnlineScript, v);
    QVERIFY(v.toBool());

    const double step = 0.0001;
    map.send(callText("setstart", lat, lon));
    map.send(QStringLiteral("clearPath()"));
    for (int i = 0; i < nodes; ++i)
        map.send(callText("appendPathNode", lat + i * step, lon + i * step));
    QVariantMap state;
    STATE(map, state);
    QCOMPARE(state.value("drawnPoints").toInt(), 0); // collected, not drawn yet
    QCOMPARE(state.value("collectedNodes").toInt(), nodes);

    map.send(QStringLiteral("showPath()"));
    const int mid = nodes / 2;
    map.send(callText("setposition", lat + mid * step, lon + mid * step));
    STATE(map, state);
    QCOMPARE(state.value("drawnPoints").toInt(), nodes);
    QVERIFY(state.value("pathInView").toBool());
    QVERIFY(state.value("carInView").toBool());
    const QVariantList start = state.value("start").toList();
    QCOMPARE(start.size(), 2);
    QCOMPARE(start.at(0).toDouble(), lat);
    QCOMPARE(start.at(1).toDouble(), lon);
    const QVariantList car = state.value("car").toList();
    QCOMPARE(car.size(), 2);
    QVERIFY(qAbs(car.at(0).toDouble() - (lat + mid * step)) < 1e-9);
    QVERIFY(qAbs(car.at(1).toDouble() - (lon + mid * step)) < 1e-9);

    // The drawn route is one line (plus its casing) on the canvas, whatever
    // the node count; the start mark and the car stay apart from it.
    QCOMPARE(state.value("pathLayers").toInt(), 2);
    EVAL(map, QStringLiteral("document.querySelectorAll('.leaflet-overlay-pane path').length"), v);
    QCOMPARE(v.toInt(), 2); // start mark, car
}

void TestMapPages::carFollowedWhenItLeavesTheView()
{
    MapView map;
    QVERIFY(map.load(kPagesDir + '/' + kOnlinePage));
    // A short path fitted at a high zoom, then the car drives far beyond it.
    map.send(callText("setstart", -22.5, -43.2));
    map.send(QStringLiteral("clearPath()"));
    for (int i = 0; i < 20; ++i)
        map.send(callText("appendPathNode", -22.5 - i * 0.00005, -43.2));
    map.send(QStringLiteral("showPath()"));
    QVariantMap state;
    STATE(map, state);
    const double zoom = state.value("zoom").toDouble();
    for (int i = 0; i <= 40; ++i) {
        map.send(callText("setposition", -22.5 - i * 0.0005, -43.2 - i * 0.0002));
        STATE(map, state);
        QVERIFY2(state.value("carInView").toBool(), qPrintable(QStringLiteral("tick %1").arg(i)));
    }
    // Following pans; it never zooms out on its own.
    QCOMPARE(state.value("zoom").toDouble(), zoom);
}

void TestMapPages::clearedPathDrawsNothing()
{
    MapView map;
    QVERIFY(map.load(kPagesDir + '/' + kOnlinePage));
    for (int i = 0; i < 50; ++i)
        map.send(callText("appendPathNode", 22.5 + i * 0.0001, 113.9));
    map.send(QStringLiteral("showPath()"));
    QVariantMap state;
    STATE(map, state);
    QCOMPARE(state.value("drawnPoints").toInt(), 50);

    // A new recording: the old line goes, and an empty path draws nothing.
    map.send(QStringLiteral("clearPath()"));
    map.send(QStringLiteral("showPath()"));
    STATE(map, state);
    QCOMPARE(state.value("drawnPoints").toInt(), 0);
    QCOMPARE(state.value("collectedNodes").toInt(), 0);
    QCOMPARE(state.value("pathLayers").toInt(), 0);

    // showPath() twice does not draw the line twice.
    map.send(callText("appendPathNode", 22.5, 113.9));
    map.send(callText("appendPathNode", 22.6, 113.9));
    map.send(QStringLiteral("showPath()"));
    map.send(QStringLiteral("showPath()"));
    STATE(map, state);
    QCOMPARE(state.value("pathLayers").toInt(), 2); // line and casing
}

void TestMapPages::badCoordinatesIgnored_data()
{
    QTest::addColumn<QString>("call");

    QTest::newRow("NaN latitude") << "appendPathNode(NaN,113.9)";
    QTest::newRow("latitude beyond the pole") << "appendPathNode(90.5,113.9)";
    QTest::newRow("longitude out of range") << "appendPathNode(22.5,-180.01)";
    QTest::newRow("no arguments") << "appendPathNode()";
    QTest::newRow("one argument") << "appendPathNode(22.5)";
    QTest::newRow("text arguments") << "appendPathNode('22.5','113.9')";
    QTest::newRow("infinite position") << "setposition(Infinity,0)";
    QTest::newRow("start south of the pole") << "setstart(-91,0)";
    QTest::newRow("start without longitude") << "setstart(22.5,undefined)";
}

void TestMapPages::badCoordinatesIgnored()
{
    QFETCH(QString, call);

    MapView map;
    QVERIFY(map.load(kPagesDir + '/' + kOnlinePage));
    QVariant v;
    EVAL(map, tryCall(call), v);
    QCOMPARE(v.toString(), QStringLiteral("ok"));
    map.send(QStringLiteral("showPath()"));
    QVariantMap state;
    STATE(map, state);
    QCOMPARE(state.value("collectedNodes").toInt(), 0);
    QCOMPARE(state.value("drawnPoints").toInt(), 0);
    QVERIFY(state.value("start").isNull());
    QVERIFY(state.value("car").isNull());
}

void TestMapPages::badTrackDetailsIgnored_data()
{
    QTest::addColumn<QString>("call");

    // Three nodes are sent before each call.
    QTest::newRow("good details") << "setPathInfo([0,1,2],[20,60,100],[-1,-1,-1])";
    QTest::newRow("one entry short") << "setPathInfo([0,1],[20,60],[-1,-1])";
    QTest::newRow("NaN speed") << "setPathInfo([0,1,2],[20,NaN,100],[-1,-1,-1])";
    QTest::newRow("text for numbers") << "setPathInfo(['0','1','2'],[20,60,100],[-1,-1,-1])";
    QTest::newRow("not arrays") << "setPathInfo(0,1,2)";
    QTest::newRow("no arguments") << "setPathInfo()";
}

void TestMapPages::badTrackDetailsIgnored()
{
    QFETCH(QString, call);

    MapView map;
    QVERIFY(map.load(kPagesDir + '/' + kOnlinePage));
    map.send(QStringLiteral("clearPath()"));
    for (int i = 0; i < 3; ++i)
        map.send(callText("appendPathNode", 22.5 + i * 0.001, 113.9));
    map.send(QStringLiteral("showPath()"));
    QVariant v;
    EVAL(map, tryCall(call), v);
    QCOMPARE(v.toString(), QStringLiteral("ok"));
    // Events and the car's second mean nothing without details either.
    EVAL(map, tryCall(QStringLiteral("setEvents([1],[2])")), v);
    EVAL(map, tryCall(QStringLiteral("setPositionSecond(1)")), v);
    EVAL(map, tryCall(QStringLiteral("setSpeedUnit(7)")), v);
    QCOMPARE(v.toString(), QStringLiteral("ok"));
    QVariantMap state;
    STATE(map, state);
    const bool good = QTest::currentDataTag() == QLatin1String("good details");
    // Three bands (20, 60 and 100 km/h) or the plain line as before.
    QCOMPARE(state.value("colouredRuns").toInt(), good ? 3 : 0);
    QCOMPARE(state.value("events").toInt(), good ? 1 : 0);
    QCOMPARE(state.value("aheadFrom").toInt(), good ? 1 : -1);
    QCOMPARE(state.value("unit").toString(), QStringLiteral("km/h"));
    QCOMPARE(state.value("drawnPoints").toInt(), 3);
}

void TestMapPages::setLocationCentresOnlyAnEmptyMap()
{
    MapView map;
    QVERIFY(map.load(kPagesDir + '/' + kOnlinePage));
    map.send(QStringLiteral("SetLocation(22.40,113.40)"));
    QVariantMap state;
    STATE(map, state);
    QVariantList centre = state.value("center").toList();
    QCOMPARE(centre.size(), 2);
    // At the world view one pixel is about a third of a degree.
    QVERIFY2(qAbs(centre.at(0).toDouble() - 22.40) < 0.5 && qAbs(centre.at(1).toDouble() - 113.40) < 0.5,
             qPrintable(QStringLiteral("centre %1,%2").arg(centre.at(0).toDouble()).arg(centre.at(1).toDouble())));

    // With a car far away on the map, a play/pause click must not take the
    // view away from it.
    map.send(callText("setstart", -37.8, 144.9));
    map.send(QStringLiteral("clearPath()"));
    map.send(callText("appendPathNode", -37.8, 144.9));
    map.send(callText("appendPathNode", -37.81, 144.91));
    map.send(QStringLiteral("showPath()"));
    map.send(callText("setposition", -37.805, 144.905));
    map.send(QStringLiteral("SetLocation(22.40,113.40)"));
    STATE(map, state);
    QVERIFY(state.value("carInView").toBool());
}

void TestMapPages::withoutLeafletPageStaysOffline()
{
    // The online page deployed without its map library: it must say it is
    // offline, so the player shows the no-connection page, and ignore calls.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const QString &file : {kOnlinePage, QStringLiteral("drovana-map.js"), QStringLiteral("drovana-map.css")})
        QVERIFY(QFile::copy(kPagesDir + '/' + file, dir.filePath(file)));

    MapView map;
    QVERIFY(map.load(dir.filePath(kOnlinePage)));
    QVariant v;
    EVAL(map, kIsOnlineScript, v);
    QCOMPARE(v.toBool(), false);
    for (const char *call : {"setstart(22.5,113.9)", "clearPath()", "appendPathNode(22.5,113.9)", "showPath()",
                             "setposition(22.5,113.9)", "SetLocation(22.40,113.40)"}) {
        EVAL(map, tryCall(QLatin1String(call)), v);
        QCOMPARE(v.toString(), QStringLiteral("ok"));
    }
}

// With DROVANA_TILES=hang, the tile host resolves to a local socket that
// completes connections (the kernel does, from the listen queue) and never
// sends a byte, like an overloaded or filtered tile server.
static int openHangingTileServer()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 || ::listen(fd, 64) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int main(int argc, char **argv)
{
    if (qgetenv("DROVANA_TILES") == "hang") {
        g_hangingTileSocket = openHangingTileServer();
        if (g_hangingTileSocket < 0) {
            qCritical("cannot open the local tile socket");
            return 1;
        }
        sockaddr_in addr{};
        socklen_t len = sizeof addr;
        ::getsockname(g_hangingTileSocket, reinterpret_cast<sockaddr *>(&addr), &len);
        // Qt WebEngine reads Chromium switches from this variable (quotes
        // keep the rule's spaces); it must be set before the first view.
        QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        flags += " --host-resolver-rules=\"MAP tile.openstreetmap.org 127.0.0.1:"
            + QByteArray::number(ntohs(addr.sin_port)) + '"';
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    }

    QApplication app(argc, argv);
    TestMapPages test;
    const int rc = QTest::qExec(&test, argc, argv);
    if (g_hangingTileSocket >= 0)
        ::close(g_hangingTileSocket);
    return rc;
}

#include "tst_mappages.moc"
