// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
//
// The G-sensor event finder on made-up drives that each pin one rule, and on
// the real recordings, whose events are the ones the thresholds were chosen by.

#include "gps/gpslogdata.h"
#include "gps/gsensorevents.h"

#include <QTest>

namespace {

using Kind = GSensorEventKind;

// A quiet drive: gravity along `down` (the camera's mount), a steady 50 km/h
// with a fix every second.
struct Drive
{
    explicit Drive(int seconds, double gx = 0, double gy = 0, double gz = 1)
    {
        for (int i = 0; i < seconds; ++i) {
            GpsRecord r;
            r.DataAvailable = true;
            r.Velocity = 50;
            r.X = gx;
            r.Y = gy;
            r.Z = gz;
            records.append(r);
        }
    }
    // Adds (dx, dy, dz) g to the seconds from..to.
    Drive &push(int from, int to, double dx, double dy, double dz)
    {
        for (int i = from; i <= to; ++i) {
            records[i].X += dx;
            records[i].Y += dy;
            records[i].Z += dz;
        }
        return *this;
    }
    Drive &speed(int from, int to, double kmh)
    {
        for (int i = from; i <= to; ++i)
            records[i].Velocity = kmh;
        return *this;
    }
    Drive &noFix(int from, int to)
    {
        for (int i = from; i <= to; ++i) {
            records[i].DataAvailable = false;
            records[i].Velocity = 0;
        }
        return *this;
    }
    Drive &noValues(int from, int to)
    {
        for (int i = from; i <= to; ++i)
            records[i].X = records[i].Y = records[i].Z = 0;
        return *this;
    }
    QList<GpsRecord> records;
};

GSensorEvent ev(int second, Kind kind)
{
    return {second, kind};
}

} // namespace

namespace QTest {
template <>
char *toString(const QList<GSensorEvent> &events)
{
    QByteArray text;
    for (const GSensorEvent &e : events)
        text += QByteArray::number(e.second) + "/" + QByteArray::number(int(e.kind)) + " ";
    return qstrdup(text.constData());
}
} // namespace QTest

class TestGSensorEvents : public QObject
{
    Q_OBJECT
private slots:
    void synthetic_data();
    void synthetic();
    void realLogs_data();
    void realLogs();
};

void TestGSensorEvents::synthetic_data()
{
    QTest::addColumn<QList<GpsRecord>>("records");
    QTest::addColumn<QList<GSensorEvent>>("expected");

    QTest::newRow("quiet drive") << Drive(60).records << QList<GSensorEvent>{};
    QTest::newRow("empty log") << QList<GpsRecord>{} << QList<GSensorEvent>{};
    QTest::newRow("braking jump of 0.6 g, speed falls") << Drive(60).push(20, 22, 0, -0.6, 0).speed(21, 59, 30).records
                                                        << QList<GSensorEvent>{ev(20, Kind::HardBraking)};
    QTest::newRow("acceleration jump of 0.6 g, speed rises")
        << Drive(60).push(20, 22, 0, 0.6, 0).speed(21, 59, 70).records
        << QList<GSensorEvent>{ev(20, Kind::HardAcceleration)};
    QTest::newRow("jump just at the threshold")
        << Drive(60).push(30, 30, gsensorevents::HardJumpG, 0, 0).speed(31, 59, 40).records
        << QList<GSensorEvent>{ev(30, Kind::HardBraking)};
    QTest::newRow("jump just below the threshold")
        << Drive(60).push(30, 30, gsensorevents::HardJumpG - 0.01, 0, 0).records << QList<GSensorEvent>{};
    QTest::newRow("jump without a fix reads as braking")
        << Drive(60).noFix(0, 59).push(10, 12, 0.7, 0, 0).records << QList<GSensorEvent>{ev(10, Kind::HardBraking)};
    QTest::newRow("impact of 2 g") << Drive(60).push(40, 40, 2.0, 0, 0).records
                                   << QList<GSensorEvent>{ev(40, Kind::Impact)};
    QTest::newRow("pothole: 0.9 g along gravity only")
        << Drive(60).push(15, 15, 0, 0, 0.9).records << QList<GSensorEvent>{};
    QTest::newRow("camera on its side: braking across the mount")
        << Drive(60, -0.84, 0.03, 0.45).push(25, 27, 0.28, 0.0, 0.53).speed(26, 59, 20).records
        << QList<GSensorEvent>{ev(25, Kind::HardBraking)};
    QTest::newRow("camera on its side: pothole along its gravity")
        << Drive(60, -0.84, 0.03, 0.45).push(25, 25, -0.84, 0.03, 0.45).records << QList<GSensorEvent>{};
    // A hard stop shakes the sensor: in and out of the threshold for a few
    // seconds, one event at the strongest jump.
    QTest::newRow("shaking stop is one event") << Drive(60)
                                                      .push(20, 20, 0.55, 0, 0)
                                                      .push(21, 21, -0.1, 0.7, 0)
                                                      .push(22, 22, 0.6, 0, 0)
                                                      .speed(22, 59, 0)
                                                      .records
                                               << QList<GSensorEvent>{ev(22, Kind::HardBraking)};
    QTest::newRow("an impact in a run outranks braking")
        << Drive(60).push(20, 20, 0.9, 0, 0).push(22, 22, 1.6, 0, 0).records
        << QList<GSensorEvent>{ev(22, Kind::Impact)};
    QTest::newRow("events apart stay apart")
        << Drive(60).push(10, 10, 0.6, 0, 0).push(30, 59, 0, 0.6, 0).speed(31, 59, 80).records
        << QList<GSensorEvent>{ev(10, Kind::HardBraking), ev(30, Kind::HardAcceleration)};
    QTest::newRow("log without G-sensor values")
        << Drive(60).noValues(0, 59).speed(30, 59, 0).records << QList<GSensorEvent>{};
    // A glitch line reads 0,0,0: a drop of 1 g that never happened.
    QTest::newRow("glitch line amid values") << Drive(60).noValues(33, 33).records << QList<GSensorEvent>{};
}

void TestGSensorEvents::synthetic()
{
    QFETCH(QList<GpsRecord>, records);
    QFETCH(QList<GSensorEvent>, expected);
    QCOMPARE(gsensorevents::find(records), expected);
}

void TestGSensorEvents::realLogs_data()
{
    QTest::addColumn<QString>("log");
    QTest::addColumn<QList<GSensorEvent>>("expected");

    // The camera's own sensor over a 40-minute drive: seven jolts of 0.5 to
    // 0.7 g. None is an impact.
    QTest::newRow("70mai drive, measured")
        << "gps0001.log" << QList<GSensorEvent>{ev(588, Kind::HardBraking),      ev(726, Kind::HardAcceleration),
                                                ev(764, Kind::HardAcceleration), ev(778, Kind::HardBraking),
                                                ev(794, Kind::HardBraking),      ev(848, Kind::HardBraking),
                                                ev(1242, Kind::HardAcceleration)};
    // Its glitch line (0,0,0 at second 11) and cut lines make no event; its
    // strongest jump, 0.5 g at second 137, is rounded just under.
    QTest::newRow("70mai with glitches") << "gps0005.log" << QList<GSensorEvent>{};
    QTest::newRow("70mai parked") << "gps0002.log" << QList<GSensorEvent>{};
    QTest::newRow("comma2k19 highway, phone IMU") << "gps0004.log" << QList<GSensorEvent>{};
    QTest::newRow("NDS-BR, short form without G") << "gps0003.log" << QList<GSensorEvent>{};
    // Values derived from a phone's positions, not measured: every corner of
    // the 1-3 s fixes is a jolt. The finder reads them as it would measured
    // ones; sixteen events, one over the impact threshold (1.8 g).
    QTest::newRow("Garmin track, derived G")
        << "gps0006.log" << QList<GSensorEvent>{ev(77, Kind::HardBraking),  ev(88, Kind::HardBraking),
                                                ev(104, Kind::Impact),      ev(113, Kind::HardAcceleration),
                                                ev(137, Kind::HardBraking), ev(152, Kind::HardBraking),
                                                ev(171, Kind::HardBraking), ev(175, Kind::HardBraking),
                                                ev(228, Kind::HardBraking), ev(240, Kind::HardBraking),
                                                ev(246, Kind::HardBraking), ev(251, Kind::HardBraking),
                                                ev(261, Kind::HardBraking), ev(314, Kind::HardAcceleration),
                                                ev(338, Kind::HardBraking), ev(343, Kind::HardBraking)};
}

void TestGSensorEvents::realLogs()
{
    QFETCH(QString, log);
    QFETCH(QList<GSensorEvent>, expected);
    GpsLogData data;
    data.LoadGpsLog(QStringLiteral(DROVANA_REALDATA_DIR "/") + log);
    QVERIFY(data.GetLastIndex() > 0);
    const QList<GSensorEvent> found = gsensorevents::find(data.records());
    QCOMPARE(found, expected);
}

QTEST_APPLESS_MAIN(TestGSensorEvents)
#include "tst_gsensorevents.moc"
