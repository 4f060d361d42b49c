// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "gps/gpslogdata.h"
#include "tests/support/gpsrecordprinter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

namespace {

GpsRecord record(bool fix, const char *date, const char *time, const char *lat, const char *ns, const char *lon,
                 const char *ew, double v, double x, double y, double z)
{
    GpsRecord r;
    r.DataAvailable = fix;
    r.Date = QString::fromUtf8(date);
    r.Time = QString::fromUtf8(time);
    r.Latitude = QString::fromUtf8(lat);
    r.SouthOrNorth = QString::fromUtf8(ns);
    r.Longitude = QString::fromUtf8(lon);
    r.EastOrWest = QString::fromUtf8(ew);
    r.Velocity = v;
    r.X = x;
    r.Y = y;
    r.Z = z;
    return r;
}

// The record the eleven slots give for a line, one slot per field.
GpsRecord bySlots(GpsLogData &g, const QString &line)
{
    GpsRecord r;
    r.DataAvailable = g.GetDataAvailable(line);
    r.Date = g.GetDate(line);
    r.Time = g.GetTime(line);
    r.Longitude = g.GetLongitude(line);
    r.EastOrWest = g.GetEastOrWest(line);
    r.Latitude = g.GetLatitude(line);
    r.SouthOrNorth = g.GetSouthOrNorth(line);
    r.Velocity = g.GetVelocity(line);
    r.X = g.GetX(line);
    r.Y = g.GetY(line);
    r.Z = g.GetZ(line);
    return r;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Lines of a file as a text stream reads them: the reference for "one
// record per line".
QStringList streamLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QTextStream in(&f);
    QStringList lines;
    while (!in.atEnd())
        lines << in.readLine();
    return lines;
}

} // namespace

class TestGpsLogData : public QObject
{
    Q_OBJECT
private slots:
    void fields_data();
    void fields();
    void loadMatchesSlots_data();
    void loadMatchesSlots();
    void loadKeepsEveryLine();
    void accessors_data();
    void accessors();
    void realRecordings_data();
    void realRecordings();
};

void TestGpsLogData::fields_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<GpsRecord>("expected");

    const auto full
        = record(true, "130522", "081530", "22.53539", "N", "113.9428", "E", 12.5 * 1.852, 0.01, -0.02, 0.98);
    QTest::newRow("worked example") << "A,130522,081530,2232.1234,N,11356.5678,E,12.5,0.01,-0.02,0.98;" << full;
    auto shortForm = full;
    shortForm.X = shortForm.Y = shortForm.Z = 0;
    QTest::newRow("without G-sensor values") << "A,130522,081530,2232.1234,N,11356.5678,E,12.5;" << shortForm;
    QTest::newRow("empty line") << "" << GpsRecord();
    QTest::newRow("no fix, empty position")
        << "V,130522,081530,,,,,0.0;" << record(false, "130522", "081530", "", "", "", "", 0, 0, 0, 0);
    QTest::newRow("small a") << "a,1,2,,,,,3;" << record(false, "1", "2", "", "", "", "", 3 * 1.852, 0, 0, 0);
    QTest::newRow("space before A") << " A,,," << record(false, "", "", "", "", "", "", 0, 0, 0, 0);
    QTest::newRow("only commas") << "A,,," << record(true, "", "", "", "", "", "", 0, 0, 0, 0);
    QTest::newRow("four commas: no field takes its neighbour")
        << "A,d,t,2232.1234,N" << record(true, "d", "t", "22.53539", "", "", "", 0, 0, 0, 0);
    QTest::newRow("no final semicolon: Z is 0")
        << "A,130522,081530,2232.1234,N,11356.5678,E,12.5,0.01,-0.02,0.98" << [&] {
               auto r = full;
               r.Z = 0;
               return r;
           }();
    // A decimal comma splits the speed: everything after it moves up a field.
    QTest::newRow("decimal comma in speed")
        << "A,130522,081530,2232.1234,N,11356.5678,E,12,5,0.01,-0.02,0.98;"
        << record(true, "130522", "081530", "22.53539", "N", "113.9428", "E", 12 * 1.852, 5, 0.01, 0);
    QTest::newRow("short form without semicolon: no speed") << "A,130522,081530,2232.1234,N,11356.5678,E,12.5" << [&] {
        auto r = shortForm;
        r.Velocity = 0;
        return r;
    }();
    QTest::newRow("southern and western")
        << "A,010118,000001,3352.1000,S,15112.6000,W,0.0,-1.5,2,3;"
        << record(true, "010118", "000001", "33.86833", "S", "151.21", "W", 0, -1.5, 2, 3);
    QTest::newRow("garbage numbers read as 0")
        << "A,x,y,ab.cd,N,efg.hi,E,fast,one,two,three;" << record(true, "x", "y", "0", "N", "0", "E", 0, 0, 0, 0);
    QTest::newRow("short coordinate fields")
        << "A,d,t,5,N,7,E,1;" << record(true, "d", "t", "5", "N", "7", "E", 1.852, 0, 0, 0);
    QTest::newRow("extra field after Z") << "A,d,t,2232.1234,N,11356.5678,E,1,2,3,4,5;"
                                         << record(true, "d", "t", "22.53539", "N", "113.9428", "E", 1.852, 2, 3, 0);
    QTest::newRow("non-ASCII text passes through")
        << QString::fromUtf8("A,日付,t,2232.1234,Ñ,11356.5678,É,1;")
        << record(true, "日付", "t", "22.53539", "Ñ", "113.9428", "É", 1.852, 0, 0, 0);
    QTest::newRow("non-ASCII inside a coordinate: degrees are characters")
        << QString::fromUtf8("A,d,t,2é32.5,N,,,1;") << record(true, "d", "t", "0.5416667", "N", "", "", 1.852, 0, 0, 0);
}

void TestGpsLogData::fields()
{
    QFETCH(QString, line);
    QFETCH(GpsRecord, expected);
    GpsLogData g;
    const GpsRecord got = bySlots(g, line);
    QCOMPARE(got, expected);
}

// The loader reads bytes with its own fast path; it must give, line for
// line, what the slots give.
void TestGpsLogData::loadMatchesSlots_data()
{
    fields_data();
}

void TestGpsLogData::loadMatchesSlots()
{
    QFETCH(QString, line);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gps0001.log"));
    writeFile(path, line.toUtf8() + "\r\n");
    GpsLogData g;
    g.LoadGpsLog(path);
    QCOMPARE(g.GetLastIndex(), 0);
    const GpsRecord fromSlots = bySlots(g, line);
    QCOMPARE(g.records().first(), fromSlots);
}

void TestGpsLogData::loadKeepsEveryLine()
{
    QTemporaryDir dir;
    const QByteArray fix = "A,130522,081530,2232.1234,N,11356.5678,E,12.5,0.01,-0.02,0.98;";
    struct Case
    {
        const char *name;
        QByteArray bytes;
        int records;
    };
    const Case cases[] = {
        {"LF", fix + "\n\nV,1,2,,,,,0;\n", 3},
        {"CRLF", fix + "\r\n\r\nV,1,2,,,,,0;\r\n", 3},
        {"last line without break", fix + "\n" + fix, 2},
        {"byte-order mark", "\xEF\xBB\xBF" + fix + "\n", 1},
        {"empty file", "", 0},
        {"binary garbage", QByteArray("\x00\xff,\x01;\n\xfe\xfe", 8), 2},
    };
    for (const Case &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        writeFile(path, c.bytes);
        GpsLogData g;
        g.LoadGpsLog(path);
        QCOMPARE(g.GetLastIndex() + 1, c.records);
        QCOMPARE(int(streamLines(path).size()), c.records);
        if (c.records > 0 && c.bytes.contains("A,1305"))
            QCOMPARE(g.records().first().Latitude, QStringLiteral("22.53539"));
    }

    // 600 lines give 600 records whatever they hold; loading twice appends.
    QByteArray many;
    for (int i = 0; i < 600; ++i)
        many += (i % 3 == 0 ? QByteArray() : i % 3 == 1 ? fix : QByteArray("junk,,;;")) + "\n";
    const QString path = dir.filePath(QStringLiteral("many.log"));
    writeFile(path, many);
    GpsLogData g;
    g.LoadGpsLog(path);
    QCOMPARE(g.GetLastIndex(), 599);
    g.LoadGpsLog(path);
    QCOMPARE(g.GetLastIndex(), 1199);
    g.ClearRecords();
    QCOMPARE(g.GetLastIndex(), -1);

    g.LoadGpsLog(dir.filePath(QStringLiteral("missing.log")));
    g.LoadGpsLog(QString());
    g.LoadGpsLog(dir.path()); // a folder reads as no lines
    QCOMPARE(g.GetLastIndex(), -1);
}

void TestGpsLogData::accessors_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("recordTime"); // "" for the empty record
    QTest::addColumn<QString>("firstFixTime");

    const QByteArray three = "V,d,t0,,,,,0;\nA,d,t1,2232.1,N,11356.5,E,1;\nA,d,t2,2232.2,N,11356.6,E,2;\n";
    QTest::newRow("inside") << three << 0 << "t0"
                            << "t1";
    QTest::newRow("middle") << three << 1 << "t1"
                            << "t1";
    QTest::newRow("last") << three << 2 << "t2"
                          << "t1";
    QTest::newRow("past the end reads the last") << three << 50 << "t2"
                                                 << "t1";
    QTest::newRow("negative index") << three << -1 << ""
                                    << "t1";
    QTest::newRow("empty list") << QByteArray() << 0 << ""
                                << "";
    QTest::newRow("empty list, past the end") << QByteArray() << 7 << ""
                                              << "";
    QTest::newRow("no fix anywhere") << QByteArray("V,d,t0,,,,,0;\nV,d,t1,,,,,0;\n") << 1 << "t1"
                                     << "";
}

void TestGpsLogData::accessors()
{
    QFETCH(QByteArray, log);
    QFETCH(int, index);
    QFETCH(QString, recordTime);
    QFETCH(QString, firstFixTime);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gps.log"));
    writeFile(path, log);
    GpsLogData g;
    g.LoadGpsLog(path);
    const GpsRecord r = g.GetRecord(index);
    QCOMPARE(r.Time, recordTime);
    if (recordTime.isEmpty())
        QVERIFY(r == GpsRecord());
    const GpsRecord first = g.GetFirstAvailableRecord();
    QCOMPARE(first.Time, firstFixTime);
    QCOMPARE(first.DataAvailable, !firstFixTime.isEmpty());
    if (firstFixTime.isEmpty())
        QVERIFY(first == GpsRecord());
}

void TestGpsLogData::realRecordings_data()
{
    QTest::addColumn<QString>("path");
    const QDir dir(QStringLiteral(DROVANA_REALDATA_DIR));
    const QStringList logs = dir.entryList({QStringLiteral("*.log")}, QDir::Files, QDir::Name);
    QVERIFY2(!logs.isEmpty(), DROVANA_REALDATA_DIR);
    for (const QString &name : logs)
        QTest::newRow(qPrintable(name)) << dir.filePath(name);
}

// Whatever a real recorder wrote: one record per line, each equal to what the
// slots give for that line, positions where the hemisphere says.
void TestGpsLogData::realRecordings()
{
    QFETCH(QString, path);
    GpsLogData g;
    g.LoadGpsLog(path);
    const QStringList lines = streamLines(path);
    QCOMPARE(g.GetLastIndex() + 1, int(lines.size()));
    int fixes = 0;
    const QList<GpsRecord> all = g.records();
    for (int i = 0; i < lines.size(); ++i) {
        const GpsRecord &r = all.at(i);
        QVERIFY(g.GetRecord(i) == r);
        const GpsRecord s = bySlots(g, lines.at(i));
        QVERIFY2(r == s, qPrintable(QStringLiteral("line %1: %2").arg(i).arg(lines.at(i))));
        if (r.DataAvailable && !r.Latitude.isEmpty()) {
            ++fixes;
            QVERIFY(r.Latitude.toDouble() >= 0 && r.Latitude.toDouble() <= 90);
            QVERIFY(r.SouthOrNorth == QLatin1String("N") || r.SouthOrNorth == QLatin1String("S"));
        }
    }
    QVERIFY(fixes > 0 || lines.isEmpty());
}

QTEST_GUILESS_MAIN(TestGpsLogData)
#include "tst_gpslogdata.moc"
