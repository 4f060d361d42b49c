// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
//
// The picture clock against a fake monotonic clock. Each row is a script of
// what the clock is told, in order:
//   "step T@N"  libVLC's time-changed event: time T ms at monotonic N ms
//   "show T@N"  the window asks while playing; libVLC's time reads T
//   "pause T@N" the window asks while paused
//   "reset", "rate R", "lead L" (the media's picture lead)
// and the answer of the last "show" or "pause": libVLC's time carried on,
// less the lead; the test takes the screen's latency off a "show".

#include "playback/frameclock.h"

#include <QtTest>

class TestFrameClock : public QObject
{
    Q_OBJECT

private slots:
    void shownTime_data();
    void shownTime();
    void msToNextSecond_data();
    void msToNextSecond();
};

void TestFrameClock::shownTime_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<qint64>("shown");

    QTest::newRow("at the step") << "step 1000@0, show 1000@0" << qint64(1000);
    QTest::newRow("carried on between steps") << "step 1000@0, show 1000@300" << qint64(1300);
    QTest::newRow("a poll that saw the step first is moved back to the event's moment")
        << "show 1000@100, step 1000@0, show 1000@300" << qint64(1300);
    QTest::newRow("the next step takes over")
        << "step 1000@0, show 1000@200, step 1250@250, show 1250@300" << qint64(1300);
    QTest::newRow("carried at most a second without a step") << "step 1000@0, show 1000@2500" << qint64(2000);
    QTest::newRow("a step a little behind the carried time does not step back")
        << "step 1000@0, show 1000@400, step 1380@400, show 1380@410" << qint64(1400);
    QTest::newRow("a seek back is followed")
        << "step 30000@0, show 30000@200, step 5000@300, show 5000@350" << qint64(5050);
    QTest::newRow("a seek two seconds back is followed")
        << "step 10000@0, show 10000@400, step 8000@450, show 8000@500" << qint64(8050);
    QTest::newRow("an older step queued behind a newer poll is dropped")
        << "show 1500@400, step 1250@100, show 1500@500" << qint64(1600);
    QTest::newRow("paused: libVLC's time as it is") << "step 1000@0, pause 1000@300" << qint64(1000);
    QTest::newRow("after a pause, carried from the next reading only")
        << "step 1000@0, pause 1000@300, show 1000@900" << qint64(1000);
    QTest::newRow("after a reset, carried from the next reading only")
        << "step 1000@0, reset, show 1000@300" << qint64(1000);
    QTest::newRow("at twice the speed, twice as far") << "rate 2, step 1000@0, show 1000@200" << qint64(1400);
    QTest::newRow("nothing plays") << "show -1@0" << qint64(-1);
    // After a seek libVLC answers the time asked until its first step, which
    // lands behind the time carried on from the ask.
    QTest::newRow("after a seek the shown time waits for the first step")
        << "show 5000@0, show 5000@300, step 5260@340, show 5260@350" << qint64(5300);
    QTest::newRow("after a seek the picture's time follows the first step")
        << "show 5000@0, show 5000@300, step 5260@340, picture 5260@350" << qint64(5270);
    QTest::newRow("a transport stream's lead is taken off the carried time")
        << "lead 780, step 5000@0, show 5000@300" << qint64(4520);
    QTest::newRow("paused, the lead is taken off too") << "lead 780, pause 5000@0" << qint64(4220);
    QTest::newRow("the lead never makes a time before the start") << "lead 780, step 200@0, show 200@100" << qint64(0);
    QTest::newRow("a reset keeps the media's lead") << "lead 780, step 5000@0, reset, show 5000@0" << qint64(4220);
}

void TestFrameClock::shownTime()
{
    QFETCH(QString, script);
    QFETCH(qint64, shown);

    FrameClock clock;
    qint64 answer = -2;
    bool playing = false;
    for (const QString &op : script.split(QStringLiteral(", "))) {
        const QStringList words = op.split(QLatin1Char(' '));
        const QStringList at = words.value(1).split(QLatin1Char('@'));
        const qint64 t = at.value(0).toLongLong(), now = at.value(1).toLongLong();
        if (words[0] == QLatin1String("step")) {
            clock.observe(t, now);
        } else if (words[0] == QLatin1String("show") || words[0] == QLatin1String("pause")) {
            playing = words[0] == QLatin1String("show");
            answer = clock.shownTime(t, now, playing);
        } else if (words[0] == QLatin1String("picture")) {
            playing = true;
            answer = clock.pictureTime(t, now, playing);
        } else if (words[0] == QLatin1String("reset")) {
            clock.reset();
        } else if (words[0] == QLatin1String("lead")) {
            clock.setPictureLead(words[1].toLongLong());
        } else if (words[0] == QLatin1String("rate")) {
            clock.setRate(words[1].toDouble());
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + op));
        }
    }
    QCOMPARE(answer, playing && shown >= 0 ? qMax<qint64>(0, shown - FrameClock::ScreenLatencyMs) : shown);
}

void TestFrameClock::msToNextSecond_data()
{
    QTest::addColumn<qint64>("shown");
    QTest::addColumn<qint64>("wait");
    QTest::newRow("at a whole second, the whole next one") << qint64(0) << qint64(1000);
    QTest::newRow("a millisecond before it") << qint64(999) << qint64(1);
    QTest::newRow("mid-second") << qint64(61500) << qint64(500);
    QTest::newRow("nothing plays") << qint64(-1) << qint64(1000);
}

void TestFrameClock::msToNextSecond()
{
    QFETCH(qint64, shown);
    QFETCH(qint64, wait);
    QCOMPARE(FrameClock::msToNextSecond(shown), wait);
}

QTEST_APPLESS_MAIN(TestFrameClock)
#include "tst_frameclock.moc"
