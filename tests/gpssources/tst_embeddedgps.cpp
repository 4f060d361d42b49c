// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "gps/sources/bytesource.h"
#include "gps/sources/embedded.h"
#include "gps/sources/mp4boxes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

QString fixture(const QString &name)
{
    return QStringLiteral(DROVANA_SOURCE_DIR "/tests/data/") + name;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return f.readAll();
}

// One line of the log a fixture was written from:
// A,ddmmyy,hhmmss,ddmm.mmmm,N,dddmm.mmmm,E,knots[,x,y,z];
struct LogSecond
{
    bool fix = false;
    QDateTime utc;
    double latitude = 0, longitude = 0, speedKmh = 0;
    double x = 0, y = 0, z = 0;
};

double fromDegreesMinutes(const QString &text, const QString &hemisphere)
{
    const double v = text.toDouble();
    const double degrees = std::trunc(v / 100);
    const double value = degrees + (v - degrees * 100) / 60;
    return hemisphere == QLatin1String("S") || hemisphere == QLatin1String("W") ? -value : value;
}

QList<LogSecond> readFixtureLog(const QString &path)
{
    QList<LogSecond> out;
    for (const QByteArray &line : readAll(path).split('\n')) {
        if (line.isEmpty())
            continue;
        const QStringList f = QString::fromLatin1(line).remove(QLatin1Char(';')).split(QLatin1Char(','));
        LogSecond s;
        s.fix = f[0] == QLatin1String("A");
        s.utc = QDateTime::fromString(f[1] + f[2], QStringLiteral("ddMMyyHHmmss")).addYears(100);
        s.utc.setTimeSpec(Qt::UTC);
        s.latitude = fromDegreesMinutes(f[3], f[4]);
        s.longitude = fromDegreesMinutes(f[5], f[6]);
        s.speedKmh = f[7].toDouble() * 1.852;
        if (f.size() >= 11) {
            s.x = f[8].toDouble();
            s.y = f[9].toDouble();
            s.z = f[10].toDouble();
        }
        out.append(s);
    }
    return out;
}

} // namespace

class TestEmbeddedGps : public QObject
{
    Q_OBJECT

private slots:
    void fixtureEqualsItsLog_data();
    void fixtureEqualsItsLog();
    void real70maiFile();
    void exiftoolReadsTheSame_data();
    void exiftoolReadsTheSame();
    void damagedFileGivesWhatItCan_data();
    void damagedFileGivesWhatItCan();
    void notAVideo_data();
    void notAVideo();
};

void TestEmbeddedGps::fixtureEqualsItsLog_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("seconds"); // samples the file still holds
    QTest::addColumn<double>("degrees"); // how close positions are (float32 in Novatek blocks)
    QTest::addColumn<bool>("gsensor");

    QTest::newRow("novatek: 20 no-fix seconds first") << "novatek-nofix-start.mp4" << 25 << 2e-5 << false;
    QTest::newRow("novatek: south, west, new year") << "novatek-southwest-newyear.mp4" << 10 << 2e-5 << false;
    QTest::newRow("novatek: index of 40 in a file cut inside block 9") << "novatek-cut.mp4" << 9 << 2e-5 << false;
    QTest::newRow("blackvue: G-sensor, west") << "blackvue-gsensor-west.mp4" << 10 << 1e-9 << true;
    QTest::newRow("blackvue: south, west, new year") << "blackvue-southwest-newyear.mp4" << 10 << 1e-9 << true;
    QTest::newRow("text track: 20 no-fix seconds first") << "text-nofix-start.mov" << 25 << 1e-9 << false;
    QTest::newRow("text track: south, west, new year") << "text-southwest-newyear.mov" << 10 << 1e-9 << false;
}

void TestEmbeddedGps::fixtureEqualsItsLog()
{
    QFETCH(QString, file);
    QFETCH(int, seconds);
    QFETCH(double, degrees);
    QFETCH(bool, gsensor);
    const QString video = fixture(QStringLiteral("gpsfixtures/") + file);
    const QList<LogSecond> log = readFixtureLog(video.left(video.lastIndexOf(QLatin1Char('.'))) + ".log");
    QVERIFY(log.size() >= seconds);

    const QList<GpsSample> samples = readEmbeddedGps(video);
    QCOMPARE(samples.size(), seconds);
    for (int i = 0; i < seconds; ++i) {
        const GpsSample &got = samples[i];
        const LogSecond &want = log[i];
        const QByteArray where = "second " + QByteArray::number(i);
        QVERIFY2(int(std::floor(got.second)) == i, where + ", got " + QByteArray::number(got.second));
        QVERIFY2(got.fix == want.fix, where);
        QVERIFY2(got.utc == want.utc, where + ": " + got.utc.toString(Qt::ISODate).toLatin1());
        if (want.fix) {
            QVERIFY2(std::abs(got.latitude - want.latitude) < degrees, where);
            QVERIFY2(std::abs(got.longitude - want.longitude) < degrees, where);
            QVERIFY2(std::abs(got.speedKmh - want.speedKmh) < 1e-3, where);
        }
        QCOMPARE(got.hasGSensor, gsensor);
        if (gsensor) {
            // Stored in 1/128 g.
            QVERIFY2(std::abs(got.x - want.x) <= 1.0 / 256 && std::abs(got.y - want.y) <= 1.0 / 256
                         && std::abs(got.z - want.z) <= 1.0 / 256,
                     where);
        }
    }
}

void TestEmbeddedGps::real70maiFile()
{
    const QList<GpsSample> samples = readEmbeddedGps(fixture(QStringLiteral("70mai/70mai-gps-box.mp4")));
    // 61 records (seconds 0 to 60), then empty slots the camera reserved.
    QCOMPARE(samples.size(), 61);
    for (int i = 0; i < samples.size(); ++i) {
        QCOMPARE(samples[i].second, double(i));
        QVERIFY(samples[i].fix);
        QVERIFY(!samples[i].utc.isValid());
    }
    // First record: N 5211.435, E 02047.369, 105.330 km/h.
    QCOMPARE(samples[0].latitude, 52 + 11.435 / 60);
    QCOMPARE(samples[0].longitude, 20 + 47.369 / 60);
    QCOMPARE(samples[0].speedKmh, 105.33);
}

// ExifTool, an independent reader, finds the same fixes in every file.
void TestEmbeddedGps::exiftoolReadsTheSame_data()
{
    QTest::addColumn<QString>("file");
    const QStringList files
        = QDir(fixture(QStringLiteral("gpsfixtures")))
              .entryList({QStringLiteral("*.mp4"), QStringLiteral("*.mov")}, QDir::Files, QDir::Name);
    for (const QString &file : files)
        QTest::newRow(qPrintable(file)) << QStringLiteral("gpsfixtures/") + file;
    QTest::newRow("70mai-gps-box.mp4") << QStringLiteral("70mai/70mai-gps-box.mp4");
}

void TestEmbeddedGps::exiftoolReadsTheSame()
{
    QFETCH(QString, file);
    const QString exiftool = QStandardPaths::findExecutable(QStringLiteral("exiftool"));
    if (exiftool.isEmpty())
        QSKIP("exiftool is not installed (Debian: libimage-exiftool-perl)");
    QProcess p;
    p.start(exiftool,
            {QStringLiteral("-ee"), QStringLiteral("-n"), QStringLiteral("-q"), QStringLiteral("-q"),
             QStringLiteral("-f"), QStringLiteral("-p"),
             QStringLiteral("$SampleTime|$GPSDateTime|$GPSLatitude|$GPSLongitude|$GPSSpeed"), fixture(file)});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);

    QList<GpsSample> fixes = readEmbeddedGps(fixture(file));
    fixes.removeIf([](const GpsSample &s) { return !s.fix; });
    int row = 0;
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> f = line.trimmed().split('|');
        if (f.size() != 5 || f[2] == "-")
            continue; // the file's own line, or a sample without a position
        QVERIFY2(row < fixes.size(), "ExifTool found more fixes: " + line);
        const GpsSample &ours = fixes[row];
        const QByteArray where = file.toLatin1() + " fix " + QByteArray::number(row) + ": " + line;
        QVERIFY2(std::abs(ours.latitude - f[2].toDouble()) < 1e-7, where);
        QVERIFY2(std::abs(ours.longitude - f[3].toDouble()) < 1e-7, where);
        QVERIFY2(std::abs(ours.speedKmh - f[4].toDouble()) < 1e-3, where);
        if (f[0] != "-")
            QVERIFY2(std::abs(ours.second - f[0].toDouble()) < 1e-3, where);
        // ExifTool makes a clock for 70mai from the file's creation date; the
        // camera stores none, so ours stays without one.
        if (ours.utc.isValid()) {
            QDateTime theirs = QDateTime::fromString(QString::fromLatin1(f[1]).remove(QRegularExpression("\\.0*Z$|Z$")),
                                                     QStringLiteral("yyyy:MM:dd HH:mm:ss"));
            theirs.setTimeSpec(Qt::UTC);
            QVERIFY2(ours.utc == theirs, where);
        }
        ++row;
    }
    QVERIFY2(row > 0, "ExifTool found no GPS");
    QCOMPARE(row, fixes.size());
}

// Every fixture cut at many lengths, and with bytes flipped: the reader
// returns what is left: no more fixes than the whole file gives, and no
// second past the whole file's last.
void TestEmbeddedGps::damagedFileGivesWhatItCan_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("novatek") << "gpsfixtures/novatek-southwest-newyear.mp4";
    QTest::newRow("blackvue") << "gpsfixtures/blackvue-gsensor-west.mp4";
    QTest::newRow("text track") << "gpsfixtures/text-southwest-newyear.mov";
    QTest::newRow("70mai") << "70mai/70mai-gps-box.mp4";
}

void TestEmbeddedGps::damagedFileGivesWhatItCan()
{
    QFETCH(QString, file);
    const QByteArray whole = readAll(fixture(file));
    MemoryByteSource all(whole);
    const QList<GpsSample> full = readEmbeddedGps(all);
    QVERIFY(!full.isEmpty());
    const double lastSecond = full.last().second;
    int partial = 0;
    for (qsizetype cut = 0; cut < whole.size(); cut += 7) {
        MemoryByteSource head(QByteArrayView(whole).first(cut));
        const QList<GpsSample> got = readEmbeddedGps(head);
        const auto fixes = [](const QList<GpsSample> &list) {
            return std::count_if(list.cbegin(), list.cend(), [](const GpsSample &s) { return s.fix; });
        };
        QVERIFY2(fixes(got) <= fixes(full), qPrintable(QStringLiteral("cut at %1: %2 fixes").arg(cut).arg(fixes(got))));
        for (const GpsSample &s : got)
            QVERIFY2(s.second <= lastSecond, qPrintable(QStringLiteral("cut at %1").arg(cut)));
        partial += (!got.isEmpty() && got.size() < full.size()) ? 1 : 0;
    }
    // Flipped bytes anywhere: no crash, no hang; the result is not checked.
    QByteArray damaged = whole;
    for (qsizetype at = 0; at < damaged.size(); at += 13) {
        damaged[at] = char(damaged[at] ^ 0xff);
        MemoryByteSource flipped(damaged);
        readEmbeddedGps(flipped);
        damaged[at] = whole[at];
    }
    qInfo("%d of %lld cut lengths kept part of the track", partial, (long long)(whole.size() / 7));
}

void TestEmbeddedGps::notAVideo_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("a GPS log") << QByteArray("A,230919,151340,2525.3712,S,04916.7533,W,18.8;\n");
    QTest::newRow("an MP4 without GPS") << readAll(fixture(QStringLiteral("gpsfixtures/novatek-cut.mp4"))).first(24);
}

void TestEmbeddedGps::notAVideo()
{
    QFETCH(QByteArray, bytes);
    MemoryByteSource source(bytes);
    QVERIFY(readEmbeddedGps(source).isEmpty());
    QVERIFY(readEmbeddedGps(QStringLiteral("/nonexistent/MOVI0001.MP4")).isEmpty());
}

QTEST_GUILESS_MAIN(TestEmbeddedGps)
#include "tst_embeddedgps.moc"
