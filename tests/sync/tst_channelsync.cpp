// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
//
// Another camera's player held to the main picture: a small difference is
// taken up by its rate, a follower ahead by more is held still, a large
// difference is a seek, and after a seek it is left alone until its
// picture has landed. Its clock carries its time on across
// a change of rate without a jump.

#include "playback/channelsync.h"
#include "playback/frameclock.h"

#include <QTest>

class TestChannelSync : public QObject
{
    Q_OBJECT
private slots:
    void steer_data();
    void steer();
    void settlesAfterASeek();
    void holdsAFollowerAheadOnceItLasts();
    void clockKeepsItsTimeAcrossARateChange();
};

void TestChannelSync::steer_data()
{
    QTest::addColumn<qint64>("mainMs");
    QTest::addColumn<qint64>("followerMs");
    QTest::addColumn<double>("mainRate");
    QTest::addColumn<bool>("seek");
    QTest::addColumn<double>("rate");
    QTest::addColumn<qint64>("holdMs");
    QTest::newRow("in step") << qint64(10000) << qint64(10000) << 1.0 << false << 1.0 << qint64(0);
    QTest::newRow("within the dead band") << qint64(10000) << qint64(10003) << 1.0 << false << 1.0 << qint64(0);
    QTest::newRow("behind plays faster") << qint64(10000) << qint64(9900) << 1.0 << false << 1.1 << qint64(0);
    QTest::newRow("a little ahead plays slower")
        << qint64(10000) << qint64(10015) << 1.0 << false << 0.985 << qint64(0);
    QTest::newRow("ahead by more, at first slower")
        << qint64(10000) << qint64(10040) << 1.0 << false << 0.96 << qint64(0);
    QTest::newRow("a little behind, a little faster")
        << qint64(10000) << qint64(9995) << 1.0 << false << 1.005 << qint64(0);
    QTest::newRow("far behind is held to the largest nudge")
        << qint64(10000) << qint64(9450) << 1.0 << false << 1.5 << qint64(0);
    QTest::newRow("the main's rate is the base") << qint64(10000) << qint64(9900) << 2.0 << false << 2.2 << qint64(0);
    QTest::newRow("a seek of the main") << qint64(30000) << qint64(10000) << 1.0 << true << 1.0 << qint64(0);
    QTest::newRow("back before the follower") << qint64(1000) << qint64(10000) << 1.0 << true << 1.0 << qint64(0);
    QTest::newRow("no picture yet") << qint64(10000) << qint64(-1) << 1.0 << false << 1.0 << qint64(0);
}

void TestChannelSync::steer()
{
    QFETCH(qint64, mainMs);
    QFETCH(qint64, followerMs);
    QFETCH(double, mainRate);
    QFETCH(bool, seek);
    QFETCH(double, rate);
    QFETCH(qint64, holdMs);
    ChannelSync sync;
    const ChannelSync::Step step = sync.steer(mainMs, followerMs, mainRate, 100000);
    QCOMPARE(step.seek, seek);
    if (seek)
        QCOMPARE(step.seekToMs, mainMs);
    QVERIFY2(qAbs(step.rate - rate) < 1e-9, qPrintable(QString::number(step.rate)));
    QCOMPARE(step.holdMs, holdMs);
}

void TestChannelSync::settlesAfterASeek()
{
    ChannelSyncOptions options;
    ChannelSync sync(options);
    QVERIFY(sync.steer(30000, 10000, 1.0, 1000).seek);
    // While its picture lands its time is the old one: no second seek, no nudge.
    const ChannelSync::Step waiting = sync.steer(30100, 10000, 1.0, 1000 + options.settleMs - 1);
    QVERIFY(!waiting.seek);
    QCOMPARE(waiting.rate, 1.0);
    // Then steered again.
    QCOMPARE(sync.steer(31000, 30900, 1.0, 1000 + options.settleMs).rate, 1.1);
    // Once its player tells a time of its own, sooner.
    QVERIFY(sync.steer(60000, 31000, 1.0, 5000).seek);
    sync.landed(5300);
    QCOMPARE(sync.steer(60400, 60300, 1.0, 5300).rate, 1.1);
}

void TestChannelSync::holdsAFollowerAheadOnceItLasts()
{
    ChannelSyncOptions options;
    ChannelSync sync(options);
    // Ahead for a moment (the main picture's step read late): not held.
    QCOMPARE(sync.steer(10000, 10040, 1.0, 1000).holdMs, qint64(0));
    QCOMPARE(sync.steer(10050, 10052, 1.0, 1050).holdMs, qint64(0));
    QCOMPARE(sync.steer(10070, 10110, 1.0, 1070).holdMs, qint64(0));
    QCOMPARE(sync.steer(10150, 10190, 1.0, 1070 + options.holdAfterMs - 1).holdMs, qint64(0));
    // Still ahead: held still for its difference, once.
    QCOMPARE(sync.steer(10170, 10215, 1.0, 1070 + options.holdAfterMs).holdMs, qint64(45));
    QCOMPARE(sync.steer(10180, 10225, 1.0, 1070 + options.holdAfterMs + 15).holdMs, qint64(0));
}

void TestChannelSync::clockKeepsItsTimeAcrossARateChange()
{
    FrameClock clock;
    clock.observe(5000, 1000);
    QCOMPARE(clock.shownTime(5000, 1200, true), qint64(5200 - FrameClock::ScreenLatencyMs));
    // Faster from 1200 on: 200 ms later it is 250 ms further, not 250 ms
    // further from the last step (a jump of 50 ms), nor reset to libVLC's
    // stale step (a jump back of 200 ms).
    clock.changeRate(1.25, 1200);
    QCOMPARE(clock.shownTime(5000, 1400, true), qint64(5450 - FrameClock::ScreenLatencyMs));
    // libVLC's next step, made at the new rate, carries on from there.
    clock.observe(5500, 1440);
    QCOMPARE(clock.shownTime(5500, 1440, true), qint64(5500 - FrameClock::ScreenLatencyMs));
}

QTEST_GUILESS_MAIN(TestChannelSync)
#include "tst_channelsync.moc"
