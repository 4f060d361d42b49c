// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
//
// The list's rows, one a moment: which recordings have a row, the row that
// shows each recording, and what a row stands for; and the catalogue's rows
// following its changes.

#include "catalogue/listrows.h"
#include "catalogue/uvideoandgpsfiles.h"

#include <QTest>

namespace {

QList<int> numbers(const QString &text)
{
    QList<int> out;
    for (const QString &n : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out << n.toInt();
    return out;
}

QString joined(const QList<int> &values)
{
    QStringList out;
    for (int v : values)
        out << QString::number(v);
    return out.join(QLatin1Char(' '));
}

// "0 1|2 3": the recordings of each row.
QString moments(const ListRows &rows)
{
    QStringList out;
    for (int r = 0; r < rows.count(); ++r)
        out << joined(rows.recordingsOf(r));
    return out.join(QLatin1Char('|'));
}

// A catalogue entry of one camera's recording at a second of the morning:
// what an import makes of a Novatek card's "..._001F.MP4" and "..._002R.MP4".
VideoAndGpsfile entry(Channel channel, int second)
{
    VideoAndGpsfile e;
    e.VideoPath = QStringLiteral("/card/%1%2.MP4").arg(second).arg(channel == Channel::Front ? 'F' : 'R');
    e.FileName = e.VideoPath.mid(6);
    e.Source = GpsSourceKind::Log; // asks no ExifTool
    e.Recording.path = e.VideoPath;
    e.Recording.scheme = QStringLiteral("novatek");
    e.Recording.cameraRoot = QStringLiteral("/card");
    e.Recording.channel = channel;
    e.Recording.start = QDateTime(QDate(2024, 3, 15), QTime(10, 0).addSecs(second), Qt::UTC);
    e.Recording.startSource = TimeSource::Name;
    e.Recording.durationMs = 60000;
    return e;
}

} // namespace

class TestListRows : public QObject
{
    Q_OBJECT
private slots:
    void rows_data();
    void rows();
    void followTheCatalogue();
};

void TestListRows::rows_data()
{
    // Each recording's foldedInto, by catalogue position.
    QTest::addColumn<QString>("foldedInto");
    QTest::addColumn<QString>("rows"); // the recording of each row
    QTest::addColumn<QString>("rowOf"); // the row of each recording
    QTest::addColumn<QString>("moments");
    QTest::newRow("an empty list") << ""
                                   << ""
                                   << ""
                                   << "";
    QTest::newRow("single cameras: a row each") << "-1 -1 -1"
                                                << "0 1 2"
                                                << "0 1 2"
                                                << "0|1|2";
    QTest::newRow("the rear before its front shows in the front's row") << "1 -1"
                                                                        << "1"
                                                                        << "0 0"
                                                                        << "0 1";
    QTest::newRow("a drive of front and rear") << "-1 0 -1 2"
                                               << "0 2"
                                               << "0 0 1 1"
                                               << "0 1|2 3";
    QTest::newRow("three cameras of one moment") << "1 -1 1"
                                                 << "1"
                                                 << "0 0 0"
                                                 << "0 1 2";
    QTest::newRow("an orphan rear keeps its row") << "-1 0 -1 -1"
                                                  << "0 2 3"
                                                  << "0 0 1 2"
                                                  << "0 1|2|3";
    QTest::newRow("the rows after a moment move up") << "-1 -1 1 -1"
                                                     << "0 1 3"
                                                     << "0 1 1 2"
                                                     << "0|1 2|3";
    QTest::newRow("folded into one out of the list keeps its row") << "5 -1"
                                                                   << "0 1"
                                                                   << "0 1"
                                                                   << "0|1";
    QTest::newRow("folded into itself keeps its row") << "0 -1"
                                                      << "0 1"
                                                      << "0 1"
                                                      << "0|1";
    QTest::newRow("folded into a folded one keeps its row") << "-1 0 1"
                                                            << "0 2"
                                                            << "0 0 1"
                                                            << "0 1|2";
}

void TestListRows::rows()
{
    QFETCH(QString, foldedInto);
    QFETCH(QString, rows);
    QFETCH(QString, rowOf);
    QFETCH(QString, moments);
    const QList<int> into = numbers(foldedInto);
    const ListRows list(into);
    QCOMPARE(list.count(), int(numbers(rows).size()));
    QList<int> shown, rowOfEach;
    for (int r = 0; r < list.count(); ++r)
        shown << list.indexOf(r);
    for (int i = 0; i < into.size(); ++i)
        rowOfEach << list.rowOf(i);
    QCOMPARE(joined(shown), rows);
    QCOMPARE(joined(rowOfEach), rowOf);
    QCOMPARE(::moments(list), moments);
    // A row's recording is shown by that row, and the folded ones are its.
    for (int r = 0; r < list.count(); ++r) {
        QCOMPARE(list.rowOf(list.indexOf(r)), r);
        for (int f : list.foldedInto(list.indexOf(r)))
            QCOMPARE(list.rowOf(f), r);
    }
    // Past either end: no row, no recording.
    QCOMPARE(list.indexOf(-1), -1);
    QCOMPARE(list.indexOf(list.count()), -1);
    QCOMPARE(list.rowOf(-1), -1);
    QCOMPARE(list.rowOf(int(into.size())), -1);
    QVERIFY(list.recordingsOf(list.count()).isEmpty());
}

void TestListRows::followTheCatalogue()
{
    // A moment of front and rear, then a front alone: two rows.
    UVideoAndGpsfiles catalogue;
    catalogue.SetExifToolProgram(QString());
    catalogue.Append({entry(Channel::Front, 0), entry(Channel::Rear, 1), entry(Channel::Front, 3600)});
    QCOMPARE(catalogue.GetRows().count(), 2);
    QCOMPARE(catalogue.GetRows().foldedInto(0), QList<int>{1});
    QCOMPARE(catalogue.GetChannel(1), Channel::Rear);
    // Its front deleted, the rear is an orphan with a row of its own.
    catalogue.DeleteVideoAndGpsfile(0);
    QCOMPARE(joined({catalogue.GetRows().indexOf(0), catalogue.GetRows().indexOf(1)}), QStringLiteral("0 1"));
    QCOMPARE(catalogue.GetRows().count(), 2);
    // A front of the rear's moment appended folds it again.
    catalogue.Append({entry(Channel::Front, 0)});
    QCOMPARE(catalogue.GetRows().count(), 2);
    QCOMPARE(catalogue.GetRows().rowOf(0), catalogue.GetRows().rowOf(2));
}

QTEST_GUILESS_MAIN(TestListRows)
#include "tst_listrows.moc"
