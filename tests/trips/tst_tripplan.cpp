// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
//
// A trip as it plays: one channel's segments laid end to end on the trip's
// time line by their own lengths, the event recordings inside it, and the
// segment a time of the trip falls in.

#include "catalogue/tripplan.h"

#include <QTest>

namespace {

// "f 10:00:00+60": the front channel (b rear, i interior, l left), at that time, 60 s long ("?"
// unknown); a trailing "!" makes it an event recording.
QList<RecordingInfo> card(const QStringList &tokens)
{
    QList<RecordingInfo> list;
    for (const QString &token : tokens) {
        const QStringList parts = token.split(QLatin1Char(' '));
        RecordingInfo r;
        r.path = QStringLiteral("/card/%1.MP4").arg(list.size());
        r.scheme = QStringLiteral("novatek");
        r.cameraRoot = QStringLiteral("/card");
        const QString camera = parts.at(0);
        r.channel = camera == QLatin1String("b") ? Channel::Rear
            : camera == QLatin1String("i")       ? Channel::Interior
            : camera == QLatin1String("l")       ? Channel::Left
                                                 : Channel::Front;
        const QStringList at = parts.at(1).split(QLatin1Char('+'));
        r.start = QDateTime(QDate(2024, 3, 15), QTime::fromString(at.at(0), QStringLiteral("HH:mm:ss")), Qt::UTC);
        r.startSource = TimeSource::Name;
        QString length = at.at(1);
        // "~": a start known only from the file's time.
        if (length.endsWith(QLatin1Char('~'))) {
            r.startSource = TimeSource::FileTime;
            length.chop(1);
        }
        if (length.endsWith(QLatin1Char('!'))) {
            r.kind = RecordingKind::Event;
            length.chop(1);
        }
        r.durationMs = length == QLatin1String("?") ? -1 : length.toInt() * 1000;
        list.append(r);
    }
    return list;
}

// "index@start+length, ..." of a plan's segments.
QString placed(const QList<TripPlan::Segment> &segments)
{
    QStringList out;
    for (const TripPlan::Segment &s : segments)
        out << QStringLiteral("%1@%2+%3").arg(s.index).arg(s.startMs).arg(s.lengthMs);
    return out.join(QStringLiteral(", "));
}

} // namespace

class TestTripPlan : public QObject
{
    Q_OBJECT
private slots:
    void plans_data();
    void plans();
    void segmentAt_data();
    void segmentAt();
    void channels_data();
    void channels();
};

void TestTripPlan::plans_data()
{
    QTest::addColumn<QStringList>("recordings");
    QTest::addColumn<int>("of");
    QTest::addColumn<QString>("segments");
    QTest::addColumn<QString>("inside");
    QTest::addColumn<int>("number");
    QTest::newRow("segments end to end by their own lengths")
        << QStringList{"f 10:00:00+60", "f 10:01:01+60", "f 10:02:00+59"} << 1
        << "0@0+60000, 1@60000+60000, 2@120000+59000"
        << "" << 0;
    QTest::newRow("a recording of its own") << QStringList{"f 10:00:00+60", "f 11:00:00+60"} << 1 << "1@0+60000"
                                            << "" << -1;
    QTest::newRow("a length unknown plays the files apart")
        << QStringList{"f 10:00:00+60", "f 10:01:00+?"} << 0 << "0@0+60000"
        << "" << -1;
    QTest::newRow("each channel its own drive")
        << QStringList{"f 10:00:00+60", "b 10:00:01+60", "f 10:01:00+60", "b 10:01:01+60"} << 3
        << "1@0+60000, 3@60000+60000"
        << "" << 0;
    QTest::newRow("an event recording inside")
        << QStringList{"f 10:00:00+60", "f 10:01:00+60", "f 10:00:30+20!"} << 0 << "0@0+60000, 1@60000+60000"
        << "2@30000+20000" << 0;
    QTest::newRow("a file known by its file time only stays apart, the drive around it goes on")
        << QStringList{"f 10:00:00+60", "f 10:00:30+60~", "f 10:01:00+60", "f 10:02:00+60"} << 3
        << "0@0+60000, 2@60000+60000, 3@120000+60000"
        << "" << 0;
    QTest::newRow("... and is a recording of its own")
        << QStringList{"f 10:00:00+60", "f 10:00:30+60~", "f 10:01:00+60"} << 1 << "1@0+60000"
        << "" << -1;
    QTest::newRow("the second drive of a card")
        << QStringList{"f 08:00:00+60", "f 08:01:00+60", "f 10:00:00+60", "f 10:01:00+60"} << 3
        << "2@0+60000, 3@60000+60000"
        << "" << 1;
}

void TestTripPlan::plans()
{
    QFETCH(QStringList, recordings);
    QFETCH(int, of);
    QFETCH(QString, segments);
    QFETCH(QString, inside);
    QFETCH(int, number);
    const QList<TripPlan> plans = planTrips(card(recordings));
    QCOMPARE(plans.size(), recordings.size());
    const TripPlan &plan = plans.at(of);
    QCOMPARE(placed(plan.segments), segments);
    QCOMPARE(placed(plan.inside), inside);
    QCOMPARE(plan.number, number);
    QCOMPARE(plan.isTrip(), number >= 0);
    // Every segment's recording has the same plan.
    for (const TripPlan::Segment &s : plan.segments)
        QCOMPARE(placed(plans.at(s.index).segments), segments);
}

void TestTripPlan::segmentAt_data()
{
    QTest::addColumn<qint64>("tripMs");
    QTest::addColumn<int>("segment");
    QTest::newRow("the start") << qint64(0) << 0;
    QTest::newRow("the last moment of the first") << qint64(59999) << 0;
    QTest::newRow("the cut") << qint64(60000) << 1;
    QTest::newRow("inside the last") << qint64(150000) << 2;
    QTest::newRow("the end") << qint64(179000) << 2;
}

void TestTripPlan::segmentAt()
{
    QFETCH(qint64, tripMs);
    QFETCH(int, segment);
    const TripPlan plan = planTrips(card({"f 10:00:00+60", "f 10:01:00+60", "f 10:02:00+59"})).first();
    QCOMPARE(plan.segmentAt(tripMs), segment);
    QCOMPARE(plan.lengthMs(), qint64(179000));
}

QTEST_GUILESS_MAIN(TestTripPlan)
#include "tst_tripplan.moc"

void TestTripPlan::channels_data()
{
    QTest::addColumn<QStringList>("recordings");
    QTest::addColumn<int>("of");
    // The plan's other cameras, and per segment their recordings.
    QTest::addColumn<QString>("channels");
    QTest::addColumn<QString>("bySegment");
    // Every recording's foldedInto.
    QTest::addColumn<QString>("folded");
    QTest::newRow("front and rear of one moment")
        << QStringList{"b 10:00:01+60", "f 10:00:00+60"} << 1 << "rear" << "0" << "1 -1";
    QTest::newRow("a drive of front and rear")
        << QStringList{"f 10:00:00+60", "b 10:00:00+60", "f 10:01:00+60", "b 10:01:01+60"} << 2 << "rear"
        << "1|3" << "-1 0 -1 2";
    QTest::newRow("the rear misses a segment")
        << QStringList{"f 10:00:00+60", "b 10:00:00+60", "f 10:01:00+60"} << 0 << "rear" << "1|-1" << "-1 0 -1";
    QTest::newRow("three cameras in channel order")
        << QStringList{"i 10:00:00+60", "f 10:00:00+60", "b 10:00:02+60"} << 1 << "rear interior" << "2 0"
        << "1 -1 1";
    QTest::newRow("a camera only in the second segment")
        << QStringList{"f 10:00:00+60", "f 10:01:00+60", "l 10:01:00+60"} << 0 << "left" << "-1|2" << "-1 -1 1";
    QTest::newRow("a rear without its front keeps its row")
        << QStringList{"f 10:00:00+60", "b 10:05:00+60"} << 1 << "" << "" << "-1 -1";
    QTest::newRow("a rear and interior without a front: the rear is the main one")
        << QStringList{"i 10:00:00+60", "b 10:00:00+60"} << 1 << "interior" << "0" << "1 -1";
    QTest::newRow("far apart are other moments")
        << QStringList{"f 10:00:00+60", "b 10:00:05+60"} << 0 << "" << "" << "-1 -1";
}

void TestTripPlan::channels()
{
    QFETCH(QStringList, recordings);
    QFETCH(int, of);
    QFETCH(QString, channels);
    QFETCH(QString, bySegment);
    QFETCH(QString, folded);
    const QList<TripPlan> plans = planTrips(card(recordings));
    const TripPlan &plan = plans.at(of);
    QStringList names;
    for (Channel c : plan.channels)
        names << channelName(c);
    QCOMPARE(names.join(QLatin1Char(' ')), channels);
    QStringList segments;
    for (const TripPlan::Segment &s : plan.segments) {
        QStringList each;
        for (int r : s.channels)
            each << QString::number(r);
        if (!plan.channels.isEmpty())
            segments << each.join(QLatin1Char(' '));
    }
    QCOMPARE(segments.join(QLatin1Char('|')), bySegment);
    QStringList into;
    for (const TripPlan &p : plans)
        into << QString::number(p.foldedInto);
    QCOMPARE(into.join(QLatin1Char(' ')), folded);
}
