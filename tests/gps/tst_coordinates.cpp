// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
//
// The hemisphere letter's sign, as the track tool and the window put it on.

#include "gps/coordinates.h"

#include <QtTest>

#include <cmath>

using coordinates::Axis;

class TestCoordinates : public QObject
{
    Q_OBJECT
private slots:
    void signedDegrees_data();
    void signedDegrees();
};

void TestCoordinates::signedDegrees_data()
{
    QTest::addColumn<QString>("degrees");
    QTest::addColumn<QString>("hemisphere");
    QTest::addColumn<Axis>("axis");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value"); // "not a number" when the degrees are none

    QTest::newRow("north") << "22.53539"
                           << "N" << Axis::Latitude << "22.53539"
                           << "22.53539";
    QTest::newRow("south") << "33.86833"
                           << "S" << Axis::Latitude << "-33.86833"
                           << "-33.86833";
    QTest::newRow("east") << "113.9428"
                          << "E" << Axis::Longitude << "113.9428"
                          << "113.9428";
    QTest::newRow("west") << "151.21"
                          << "W" << Axis::Longitude << "-151.21"
                          << "-151.21";
    QTest::newRow("zero in the west keeps its sign") << "0"
                                                     << "W" << Axis::Longitude << "-0"
                                                     << "-0";
    QTest::newRow("W in the latitude's field stays north") << "22.5"
                                                           << "W" << Axis::Latitude << "22.5"
                                                           << "22.5";
    QTest::newRow("S in the longitude's field stays east") << "113.9"
                                                           << "S" << Axis::Longitude << "113.9"
                                                           << "113.9";
    QTest::newRow("lower-case s is not south") << "33.8"
                                               << "s" << Axis::Latitude << "33.8"
                                               << "33.8";
    QTest::newRow("S with a space is not south") << "33.8"
                                                 << "S " << Axis::Latitude << "33.8"
                                                 << "33.8";
    QTest::newRow("no letter") << "10"
                               << "" << Axis::Latitude << "10"
                               << "10";
    QTest::newRow("south without degrees") << ""
                                           << "S" << Axis::Latitude << "-"
                                           << "not a number";
    QTest::newRow("damaged degrees in the west") << "15x.2"
                                                 << "W" << Axis::Longitude << "-15x.2"
                                                 << "not a number";
}

void TestCoordinates::signedDegrees()
{
    QFETCH(QString, degrees);
    QFETCH(QString, hemisphere);
    QFETCH(Axis, axis);
    QFETCH(QString, text);
    QFETCH(QString, value);

    QCOMPARE(coordinates::signedDegreesText(degrees, hemisphere, axis), text);

    bool ok = true;
    const double got = coordinates::signedDegrees(degrees, hemisphere, axis, &ok);
    if (value == QLatin1String("not a number")) {
        QVERIFY(!ok);
        QCOMPARE(got, 0.0);
        return;
    }
    QVERIFY(ok);
    const double expected = value.toDouble();
    QCOMPARE(got, expected);
    QCOMPARE(std::signbit(got), std::signbit(expected));
    QCOMPARE(coordinates::signedDegrees(degrees, hemisphere, axis), expected); // ok is optional
}

QTEST_GUILESS_MAIN(TestCoordinates)
#include "tst_coordinates.moc"
