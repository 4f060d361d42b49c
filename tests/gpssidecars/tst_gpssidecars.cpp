// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
//
// GPS from sources other than the recorder's log: samples to records, the
// NMEA, GPX and ExifTool readers, and the rule that picks a source.

#include "gps/gpsline.h"
#include "gps/gpslogdata.h"
#include "gps/sources/exiftool.h"
#include "gps/sources/gpssample.h"
#include "gps/sources/gpx.h"
#include "gps/sources/nmea.h"
#include "gps/sources/sourcefinder.h"
#include "tests/support/gpsrecordprinter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <time.h>

Q_DECLARE_METATYPE(GpsSample)

namespace {

const QString sidecars = QStringLiteral(DROVANA_SOURCE_DIR "/tests/data/sidecars/");
const QString realLogs = QStringLiteral(DROVANA_REALDATA_DIR "/");

QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return f.readAll();
}

QString writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QList<GpsRecord> logRecords(const QString &path)
{
    GpsLogData log;
    log.LoadGpsLog(path);
    return log.records();
}

GpsSample sample(double second, bool fix, double lat = 0, double lon = 0, double kmh = 0)
{
    GpsSample s;
    s.second = second;
    s.fix = fix;
    s.latitude = lat;
    s.longitude = lon;
    s.speedKmh = kmh;
    return s;
}

// A record as one row of the tables below: the log's field order, numbers
// with the digits the sources keep. A failure prints records in full.
QString describe(const GpsRecord &r)
{
    return QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8,%9,%10,%11")
        .arg(r.DataAvailable ? QStringLiteral("A") : QStringLiteral("V"), r.Date, r.Time, r.Latitude, r.SouthOrNorth,
             r.Longitude, r.EastOrWest)
        .arg(r.Velocity, 0, 'g', 12)
        .arg(r.X)
        .arg(r.Y)
        .arg(r.Z);
}

// Where a source and the log it was made from must agree: fix, position
// texts, and (where the source keeps them) date, time and speed.
void compareWithLog(const QList<GpsRecord> &got, const QList<GpsRecord> &log, bool timeAndDate, double speedTolerance)
{
    QCOMPARE(got.size(), log.size());
    for (qsizetype i = 0; i < log.size(); ++i) {
        const GpsRecord &g = got.at(i);
        const GpsRecord &l = log.at(i);
        const QByteArray where
            = QStringLiteral("second %1: got %2, log %3").arg(i).arg(recordText(g), recordText(l)).toUtf8();
        QVERIFY2(g.DataAvailable == l.DataAvailable, where.constData());
        if (timeAndDate) {
            QVERIFY2(g.Date == l.Date && g.Time == l.Time, where.constData());
        }
        if (!l.DataAvailable)
            continue;
        QVERIFY2(g.Latitude == l.Latitude && g.SouthOrNorth == l.SouthOrNorth, where.constData());
        QVERIFY2(g.Longitude == l.Longitude && g.EastOrWest == l.EastOrWest, where.constData());
        QVERIFY2(qAbs(g.Velocity - l.Velocity) <= speedTolerance, where.constData());
    }
}

} // namespace

class TestGpsSidecars : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void recordsFromSamples_data();
    void recordsFromSamples();
    void sameFixSameTexts();

    void nmeaSentences_data();
    void nmeaSentences();
    void nmeaTiming_data();
    void nmeaTiming();
    void nmeaSidecarMatchesLog();
    void blackVueSidecarMatchesLog();

    void gpx_data();
    void gpx();
    void gpxSidecarMatchesLog();

    void exifToolOutput_data();
    void exifToolOutput();
    void exifToolReadsVideo();
    void exifToolMissingOrStuck();

    void sourceOrder_data();
    void sourceOrder();
    void loadRecordingGps();
};

void TestGpsSidecars::initTestCase()
{
    // Every time here is UTC; a zone far from it shows any that is taken
    // for local time.
    qputenv("TZ", "Asia/Tokyo");
    tzset();
}

void TestGpsSidecars::recordsFromSamples_data()
{
    QTest::addColumn<QList<GpsSample>>("samples");
    QTest::addColumn<QStringList>("expected"); // describe() of each record

    QTest::newRow("empty") << QList<GpsSample>{} << QStringList{};
    QTest::newRow("gap becomes a second without fix")
        << QList<GpsSample>{sample(0, true, 22.5, 113.9, 10), sample(2.4, true, 22.5, 113.9, 12)}
        << QStringList{"A,,,22.5,N,113.9,E,10,0,0,0", "V,,,,,,,0,0,0,0", "A,,,22.5,N,113.9,E,12,0,0,0"};
    QTest::newRow("last of one second wins")
        << QList<GpsSample>{sample(0.1, true, 1, 2, 3), sample(0.9, false), sample(0.5, true, 4, 5, 6)}
        << QStringList{"A,,,4,N,5,E,6,0,0,0"};
    QTest::newRow("south and west lose their sign to letters")
        << QList<GpsSample>{sample(0, true, -33.866666666666667, -151.2, 0)}
        << QStringList{"A,,,33.86667,S,151.2,W,0,0,0,0"};
    QTest::newRow("no fix keeps no position or speed")
        << QList<GpsSample>{sample(0, false, 47.0, 28.8, 50)} << QStringList{"V,,,,,,,0,0,0,0"};
    QTest::newRow("negative, not finite and absurd seconds dropped")
        << QList<GpsSample>{sample(-0.5, true, 1, 1), sample(qQNaN(), true, 1, 1), sample(qInf(), true, 1, 1),
                            sample(1e12, true, 1, 1), sample(0, true, 2, 2)}
        << QStringList{"A,,,2,N,2,E,0,0,0,0"};

    GpsSample timed = sample(0, true, 46.84, 29.46, 5);
    timed.utc = QDateTime(QDate(2025, 2, 21), QTime(20, 45, 54, 500), Qt::UTC);
    timed.hasGSensor = true;
    timed.x = -0.65;
    timed.y = 0.05;
    timed.z = 0.44;
    GpsSample noFixWithG = sample(1, false);
    noFixWithG.hasGSensor = true;
    noFixWithG.z = 1;
    QTest::newRow("UTC clock and G-sensor, also without fix")
        << QList<GpsSample>{timed, noFixWithG}
        << QStringList{"A,210225,204554,46.84,N,29.46,E,5,-0.65,0.05,0.44", "V,,,,,,,0,0,0,1"};
}

void TestGpsSidecars::recordsFromSamples()
{
    QFETCH(QList<GpsSample>, samples);
    QFETCH(QStringList, expected);
    QStringList got;
    for (const GpsRecord &r : ::recordsFromSamples(samples))
        got.append(describe(r));
    QCOMPARE(got, expected);
}

// Every fix of every real log, written as an RMC sentence, must give the
// very record the log line gives: same texts, same speed.
void TestGpsSidecars::sameFixSameTexts()
{
    const QStringList logs = QDir(realLogs).entryList({QStringLiteral("*.log")}, QDir::Files);
    if (logs.isEmpty())
        QSKIP("no real logs beside the project");
    int compared = 0;
    for (const QString &name : logs) {
        const QByteArray text = readAll(realLogs + name);
        for (const QByteArray &raw : text.split('\n')) {
            const QByteArray line = raw.trimmed();
            const QList<QByteArray> f = line.split(',');
            if (f.size() < 8 || !line.startsWith('A') || f[1].size() != 6 || f[2].size() != 6)
                continue;
            const QByteArray knots = f[7].split(';').first();
            const QByteArray rmc = "$GPRMC," + f[2] + ",A," + f[3] + ',' + f[4] + ',' + f[5] + ',' + f[6] + ',' + knots
                + ",," + f[1] + ",,,A*00";
            const QList<GpsRecord> got = ::recordsFromSamples(readNmea(rmc));
            GpsRecord expected = gpsline::parseBytes(line);
            expected.X = expected.Y = expected.Z = 0; // NMEA has no G-sensor
            QVERIFY2(got.size() == 1 && got.first() == expected,
                     qPrintable(name + ": " + line + " -> "
                                + (got.isEmpty() ? QStringLiteral("nothing") : recordText(got.first()))
                                + QStringLiteral(", expected ") + recordText(expected)));
            ++compared;
        }
    }
    QVERIFY(compared > 3000);
}

void TestGpsSidecars::nmeaSentences_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("expected"); // describe() of each record

    const QString fix0 = QStringLiteral("A,130522,081530,22.53539,N,113.9428,E,23.15,0,0,0");
    QTest::newRow("RMC, right checksum") << QByteArray(
        "$GPRMC,081530.00,A,2232.1234,N,11356.5678,E,12.5,54.7,130522,,,A*6C\r\n")
                                         << QStringList{fix0};
    QTest::newRow("wrong checksum, GN talker, LF")
        << QByteArray("$GNRMC,081530.00,A,2232.1234,N,11356.5678,E,12.5,54.7,130522,,,A*00\n") << QStringList{fix0};
    QTest::newRow("no checksum, GL talker, no line end")
        << QByteArray("$GLRMC,081530,A,2232.1234,N,11356.5678,E,12.5,54.7,130522,,") << QStringList{fix0};
    QTest::newRow("[ms] prefix ignored, CR only")
        << QByteArray("[1652429730000]$GPRMC,081530,A,2232.1234,N,11356.5678,E,12.5,,130522,,\r") << QStringList{fix0};
    QTest::newRow("RMC and GGA of one second merge; GGA alone has no date")
        << QByteArray("$GPGGA,081530.00,2232.1234,N,11356.5678,E,1,08,0.9,10,M,0,M,,*47\r\n"
                      "$GPRMC,081530.00,A,2232.1234,N,11356.5678,E,12.5,54.7,130522,,,A*6C\r\n"
                      "$GPGGA,081531.00,2232.1234,N,11356.5678,E,1,08,0.9,10,M,0,M,,*47\r\n")
        << QStringList{fix0, QStringLiteral("A,130522,081531,22.53539,N,113.9428,E,0,0,0,0")};
    QTest::newRow("GGA quality 0 is no fix") << QByteArray("$GPGGA,081530,2232.1234,N,11356.5678,E,0,00,,,,,,,\n")
                                             << QStringList{QStringLiteral("V,,,,,,,0,0,0,0")};
    QTest::newRow("V sentence keeps its second and time")
        << QByteArray("$GPRMC,081530,V,,,,,,,130522,,,N*00\n$GPRMC,081532,A,3352.0000,S,15112.0000,W,0,,130522,,\n")
        << QStringList{"V,130522,081530,,,,,0,0,0,0", "V,,,,,,,0,0,0,0", "A,130522,081532,33.86667,S,151.2,W,0,0,0,0"};
    QTest::newRow("garbage, other sentences, two sentences on a line")
        << QByteArray("\x00\xff junk\n", 8)
            + QByteArray("$GPGSV,3,1,11*74\nRMC,081530\n$GPRMC,,,\n"
                         "noise$GPRMC,081530,A,2232.1234,N,11356.5678,E,12.5,,130522,,$GPRMC,081531,V,,,,,,,130522,,\n")
        << QStringList{fix0, "V,130522,081531,,,,,0,0,0,0"};
    QTest::newRow("a sentence cut short is no report")
        << QByteArray("$GPRMC,081530,A,2232.1234,N,11356.5678,E,12.5,,130522,,\n$GPGGA,081530,22\n"
                      "$GPRMC,081531,A,2232.1234,N,113\n")
        << QStringList{fix0};
    QTest::newRow("fix without a position is no fix")
        << QByteArray("$GPRMC,081530,A,,,,,12.5,,130522,,\n") << QStringList{"V,130522,081530,,,,,0,0,0,0"};
    QTest::newRow("damaged numbers and hemispheres")
        << QByteArray("$GPRMC,081530,A,22x2.1234,N,11356.5678,E,1,,130522,,\n"
                      "$GPRMC,081531,A,2232.1234,Q,11356.5678,E,1,,130522,,\n"
                      "$GPRMC,081532,A,9932.1234,N,11356.5678,E,1,,130522,,\n"
                      "$GPRMC,256199,A,2232.1234,N,11356.5678,E,1,,130522,,\n")
        << QStringList{"V,130522,081530,,,,,0,0,0,0", "V,130522,081531,,,,,0,0,0,0", "V,130522,081532,,,,,0,0,0,0"};
}

void TestGpsSidecars::nmeaSentences()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, expected);
    QStringList got;
    for (const GpsRecord &r : ::recordsFromSamples(readNmea(text)))
        got.append(describe(r));
    QCOMPARE(got, expected);
}

void TestGpsSidecars::nmeaTiming_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("prefixed");
    QTest::addColumn<qint64>("startMs");
    QTest::addColumn<QList<double>>("seconds");
    QTest::addColumn<QStringList>("utc");

    QTest::newRow("midnight and new year pass")
        << QByteArray("$GPRMC,235959,A,0100.0,N,00100.0,E,0,,311224,,\n"
                      "$GPGGA,000000,0100.0,N,00100.0,E,1,,,,,,,,\n"
                      "$GPRMC,000001,A,0100.0,N,00100.0,E,0,,010125,,\n")
        << false << qint64(-1) << QList<double>{0, 1, 2}
        << QStringList{"2024-12-31T23:59:59Z", "2025-01-01T00:00:00Z", "2025-01-01T00:00:01Z"};
    QTest::newRow("fractions of a second count") << QByteArray(
        "$GPRMC,120000.80,A,0100.0,N,00100.0,E,0,,010125,,\n$GPRMC,120001.30,A,0100.0,N,00100.0,E,0,,010125,,\n")
                                                 << false << qint64(-1) << QList<double>{0, 0.5}
                                                 << QStringList{"2025-01-01T12:00:00.800Z", "2025-01-01T12:00:01.300Z"};
    QTest::newRow("prefix from the first prefix")
        << QByteArray("[1000500]$GPRMC,120000,A,0100.0,N,00100.0,E,0,,010125,,\n"
                      "[1000510]$GPGGA,120000,0100.0,N,00100.0,E,1,,,,,,,,\n"
                      "[1002400]$GPRMC,115959,A,0100.0,N,00100.0,E,0,,010125,,\n")
        << true << qint64(-1) << QList<double>{0, 1.9} << QStringList{"2025-01-01T12:00:00Z", "2025-01-01T11:59:59Z"};
    QTest::newRow("prefix from a given start; unprefixed takes the last")
        << QByteArray("$GPRMC,120000,A,0100.0,N,00100.0,E,0,,010125,,\n"
                      "[1001000]$GPRMC,120001,A,0100.0,N,00100.0,E,0,,010125,,\n"
                      "$GPRMC,120002,A,0100.0,N,00100.0,E,0,,010125,,\n")
        << true << qint64(1000000) << QList<double>{1, 1}
        << QStringList{"2025-01-01T12:00:01Z", "2025-01-01T12:00:02Z"};
}

void TestGpsSidecars::nmeaTiming()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, prefixed);
    QFETCH(qint64, startMs);
    QFETCH(QList<double>, seconds);
    QFETCH(QStringList, utc);
    NmeaOptions options;
    if (prefixed)
        options.timing = NmeaOptions::Timing::PrefixMilliseconds;
    options.startMs = startMs;
    QList<double> gotSeconds;
    QStringList gotUtc;
    for (const GpsSample &s : readNmea(text, options)) {
        gotSeconds.append(s.second);
        gotUtc.append(s.utc.toString(s.utc.time().msec() ? Qt::ISODateWithMs : Qt::ISODate));
    }
    QCOMPARE(gotSeconds, seconds);
    QCOMPARE(gotUtc, utc);
}

void TestGpsSidecars::nmeaSidecarMatchesLog()
{
    // GN and GP talkers, CRLF, wrong and missing checksums, V seconds, GSV
    // sentences and a garbage line (see make-sidecars.py).
    const QList<GpsRecord> got = ::recordsFromSamples(readNmea(readAll(sidecars + "FILE0002.NMEA")));
    compareWithLog(got, logRecords(realLogs + "gps0002.log"), true, 0);
}

void TestGpsSidecars::blackVueSidecarMatchesLog()
{
    NmeaOptions options;
    options.timing = NmeaOptions::Timing::PrefixMilliseconds;
    const QList<GpsRecord> got = ::recordsFromSamples(readNmea(readAll(sidecars + "20180802_161448_NF.gps"), options));
    compareWithLog(got, logRecords(realLogs + "gps0004.log"), true, 0);
}

void TestGpsSidecars::gpx_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QStringList>("expected");
    const QByteArray head
        = "<?xml version=\"1.0\"?><gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg>";
    const QByteArray tail = "</trkseg></trk></gpx>";
    // 0.001 degrees of latitude in 2 s: 111.195 m on the mean sphere, 200.151 km/h.
    QTest::newRow("speed worked out where missing; time from the first point")
        << head
            + "<trkpt lat=\"10\" lon=\"20\"><time>2024-01-01T10:00:00Z</time></trkpt>"
              "<trkpt lat=\"10.001\" lon=\"20\"><time>2024-01-01T10:00:02Z</time></trkpt>"
            + tail
        << QStringList{"A,010124,100000,10,N,20,E,0,0,0,0", "V,,,,,,,0,0,0,0",
                       "A,010124,100002,10.001,N,20,E,200.15114442,0,0,0"};
    QTest::newRow("GPX 1.0 speed and fix none; no time, no place; no zone is UTC")
        << QByteArray("<gpx version=\"1.0\"><trk><trkseg>"
                      "<trkpt lat=\"-1\" lon=\"-2\"><time>2024-01-01T10:00:00+01:00</time><speed>2.5</speed></trkpt>"
                      "<trkpt lat=\"-1\" lon=\"-2\"></trkpt>"
                      "<trkpt lat=\"-1\" lon=\"-2\"><time>2024-01-01T09:00:01</time><fix>none</fix></trkpt>"
                      "</trkseg></trk></gpx>")
        << QStringList{"A,010124,090000,1,S,2,W,9,0,0,0", "V,010124,090001,,,,,0,0,0,0"};
    QTest::newRow("damaged file keeps the points before the damage")
        << head + "<trkpt lat=\"10\" lon=\"20\"><time>2024-01-01T10:00:00Z</time></trkpt><trkpt lat=\"1"
        << QStringList{"A,010124,100000,10,N,20,E,0,0,0,0"};
    QTest::newRow("an external entity is not loaded")
        << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE gpx [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
                      "<gpx><trk><trkseg><trkpt lat=\"10\" lon=\"20\"><time>2024-01-01T10:00:00Z</time>"
                      "<name>&e;</name></trkpt></trkseg></trk></gpx>")
        << QStringList{"A,010124,100000,10,N,20,E,0,0,0,0"};
    QTest::newRow("not GPX") << QByteArray("$GPRMC,081530,A,2232.1234,N") << QStringList{};
}

void TestGpsSidecars::gpx()
{
    QFETCH(QByteArray, xml);
    QFETCH(QStringList, expected);
    QStringList got;
    for (const GpsRecord &r : ::recordsFromSamples(readGpx(xml)))
        got.append(describe(r));
    QCOMPARE(got, expected);
}

void TestGpsSidecars::gpxSidecarMatchesLog()
{
    // Speeds in the Garmin extension on even points, worked out from the
    // distance on odd ones: those differ from the log's by what a second's
    // straight line leaves out.
    const QList<GpsRecord> got = ::recordsFromSamples(readGpx(readAll(sidecars + "REC_0003.gpx")));
    const QList<GpsRecord> log = logRecords(realLogs + "gps0003.log").mid(0, 60);
    compareWithLog(got, log, true, 8);
    for (qsizetype i = 0; i < log.size(); i += 2)
        QVERIFY2(qAbs(got[i].Velocity - log[i].Velocity) < 1e-9, qPrintable(QString::number(i)));
}

void TestGpsSidecars::exifToolOutput_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("sample times place, empty samples skipped")
        << QByteArray("-|-|-|-|-|-\n"
                      "0|2020:02:14 22:36:33.00Z|44.8844416666667|-79.3463216666667|19.89048|-\n"
                      "0.9|-|-|-|-|-\n"
                      "2|2020:02:14 22:36:35Z|44.884395|-79.3462516666667|10|K\n")
        << QStringList{"A,140220,223633,44.88444,N,79.346322,W,19.89048,0,0,0", "V,,,,,,,0,0,0,0",
                       "A,140220,223635,44.88439,N,79.346252,W,10,0,0,0"};
    QTest::newRow("GPS times place when no sample has a time; units")
        << QByteArray("-|2024:01:01 10:00:00Z|1|2|10|M\r\n-|2024:01:01 10:00:01|1|2|10|N\r\n-|-|1|2|10|K\r\n")
        << QStringList{"A,010124,100000,1,N,2,E,16.09344,0,0,0", "A,010124,100001,1,N,2,E,18.52,0,0,0"};
    QTest::newRow("damaged lines") << QByteArray("0|x|91|2|3|-\n1|-|abc|2|3|-\n|||\n\n2|-|1|2|-|-|extra|fields\n")
                                   << QStringList{"V,,,,,,,0,0,0,0", "V,,,,,,,0,0,0,0", "A,,,1,N,2,E,0,0,0,0"};
    QTest::newRow("no GPS") << QByteArray("-|-|-|-|-|-\n") << QStringList{};
}

void TestGpsSidecars::exifToolOutput()
{
    QFETCH(QByteArray, output);
    QFETCH(QStringList, expected);
    QStringList got;
    for (const GpsRecord &r : ::recordsFromSamples(parseExifToolGps(output)))
        got.append(describe(r));
    QCOMPARE(got, expected);
}

void TestGpsSidecars::exifToolReadsVideo()
{
    if (QStandardPaths::findExecutable(QStringLiteral("exiftool")).isEmpty())
        QSKIP("exiftool is not installed (Debian: libimage-exiftool-perl)");
    // A text track of RMC sentences, one a second, from the first 12 s of a
    // real log.
    const QList<GpsRecord> got = ::recordsFromSamples(readExifToolGps(sidecars + "exiftool-text.mov"));
    compareWithLog(got, logRecords(realLogs + "gps0008.log").mid(0, 12), true, 1e-9);
    // A file that is no video gives nothing, quietly.
    QTemporaryDir dir;
    QVERIFY(readExifToolGps(writeFile(dir.filePath("x.mp4"), "not a video")).isEmpty());
    QVERIFY(readExifToolGps(dir.filePath("missing.mp4")).isEmpty());
}

void TestGpsSidecars::exifToolMissingOrStuck()
{
    ExifToolOptions missing;
    missing.program = QStringLiteral("/nonexistent/exiftool");
    QVERIFY(readExifToolGps(sidecars + "exiftool-text.mov", missing).isEmpty());

    // A program that never answers is ended at the time limit, or at once
    // when the caller cancels.
    QTemporaryDir dir;
    const QString stuck = writeFile(dir.filePath("exiftool"), "#!/bin/sh\nexec sleep 30\n");
    QFile::setPermissions(stuck, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ExifToolOptions limited;
    limited.program = stuck;
    limited.timeoutMs = 300;
    QElapsedTimer t;
    t.start();
    QVERIFY(readExifToolGps(sidecars + "exiftool-text.mov", limited).isEmpty());
    QVERIFY2(t.elapsed() < 10000, qPrintable(QString::number(t.elapsed())));

    std::atomic_bool cancel{true};
    ExifToolOptions cancelled;
    cancelled.program = stuck;
    cancelled.cancel = &cancel;
    t.restart();
    QVERIFY(readExifToolGps(sidecars + "exiftool-text.mov", cancelled).isEmpty());
    QVERIFY2(t.elapsed() < 10000, qPrintable(QString::number(t.elapsed())));
}

void TestGpsSidecars::sourceOrder_data()
{
    QTest::addColumn<QStringList>("files"); // beside MOVI0001.MP4; "log" for the recorder's log
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("path");

    QTest::newRow("nothing") << QStringList{} << "none"
                             << "";
    QTest::newRow("log first") << QStringList{"log", "MOVI0001.nmea"} << "log"
                               << "card/gps/gps0001.log";
    QTest::newRow("NMEA before .gps and GPX") << QStringList{"MOVI0001.gpx", "MOVI0001.gps", "MOVI0001.nmea"} << "nmea"
                                              << "MOVI0001.nmea";
    QTest::newRow("extension in any case") << QStringList{"MOVI0001.Nmea"} << "nmea"
                                           << "MOVI0001.Nmea";
    QTest::newRow("BlackVue .GPS") << QStringList{"MOVI0001.GPS"} << "blackvue-gps"
                                   << "MOVI0001.GPS";
    QTest::newRow("GPX") << QStringList{"MOVI0001.GPX"} << "gpx"
                         << "MOVI0001.GPX";
    QTest::newRow("an empty sidecar is passed over") << QStringList{"empty:MOVI0001.nmea", "MOVI0001.gpx"} << "gpx"
                                                     << "MOVI0001.gpx";
    QTest::newRow("another base name is not ours") << QStringList{"MOVI0002.nmea", "MOVI0001.MP4.nmea"} << "none"
                                                   << "";
}

void TestGpsSidecars::sourceOrder()
{
    QFETCH(QStringList, files);
    QFETCH(QString, kind);
    QFETCH(QString, path);
    QTemporaryDir dir;
    const QString folder = dir.filePath("card/DCIM/100MEDIA/");
    const QString video = writeFile(folder + "MOVI0001.MP4", "no GPS in here");
    const QString log = dir.filePath("card/gps/gps0001.log");
    for (QString f : files) {
        const bool empty = f.startsWith("empty:");
        f.remove("empty:");
        QByteArray content;
        if (f == "log")
            content = "A,130522,081530,2232.1234,N,11356.5678,E,12.5;\n";
        else if (f.endsWith("gpx", Qt::CaseInsensitive))
            content = readAll(sidecars + "REC_0003.gpx");
        else if (f.endsWith("gps", Qt::CaseInsensitive))
            content = readAll(sidecars + "20180802_161448_NF.gps");
        else
            content = readAll(sidecars + "FILE0002.NMEA");
        writeFile(f == "log" ? log : folder + f, empty ? QByteArray() : content);
    }
    const GpsSource source = GpsSourceFinder().find(video, log);
    QCOMPARE(gpsSourceName(source.kind), kind);
    QCOMPARE(source.path, path.isEmpty() ? path : (path.startsWith("card/") ? dir.filePath(path) : folder + path));
    QCOMPARE(source.found(), kind != "none");
    if (source.found() && source.kind != GpsSourceKind::Log) {
        QVERIFY(!source.records().isEmpty());
        QVERIFY(source.available()); // every fixture has more than a fifth of fixes
    }
}

void TestGpsSidecars::loadRecordingGps()
{
    QTemporaryDir dir;
    const QString video = writeFile(dir.filePath("20180802_161448_NF.mp4"), "no GPS in here");
    QFile::copy(sidecars + "20180802_161448_NF.gps", dir.filePath("20180802_161448_NF.gps"));
    const QList<GpsRecord> log = logRecords(realLogs + "gps0004.log");

    GpsLogData data;
    data.LoadGpsLog(realLogs + "gps0002.log"); // whatever was there goes
    ::loadRecordingGps(data, video, dir.filePath("gps/gps0802.log"));
    compareWithLog(data.records(), log, true, 0);
    QCOMPARE(data.GetLastIndex(), log.size() - 1);
    QCOMPARE(data.GetRecord(5), data.records().at(5));
    QCOMPARE(data.GetRecord(100000), data.records().last());
    QCOMPARE(data.GetFirstAvailableRecord(), data.records().first());

    // The log, where there is one, exactly as LoadGpsLog reads it.
    const QString logPath = dir.filePath("gps/gps0802.log");
    writeFile(logPath, readAll(realLogs + "gps0002.log"));
    ::loadRecordingGps(data, video, logPath);
    QCOMPARE(data.records(), logRecords(realLogs + "gps0002.log"));

    // Nothing at all: an empty list.
    ::loadRecordingGps(data, dir.filePath("missing.mp4"), QString());
    QCOMPARE(data.GetLastIndex(), -1);
}

QTEST_GUILESS_MAIN(TestGpsSidecars)
#include "tst_gpssidecars.moc"
