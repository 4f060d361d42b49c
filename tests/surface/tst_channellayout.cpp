// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
//
// Where the cameras' pictures go: picture in picture on the surface, a grid
// in full-screen video, and which picture a click lands on.

#include "widgets/channellayout.h"

#include <QTest>

namespace {

QString rects(const QList<QRect> &places)
{
    QStringList out;
    for (const QRect &r : places)
        out << (r.isEmpty() ? QStringLiteral("-")
                            : QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()));
    return out.join(QStringLiteral("; "));
}

} // namespace

class TestChannelLayout : public QObject
{
    Q_OBJECT
private slots:
    void pictureInPicture_data();
    void pictureInPicture();
    void grid_data();
    void grid();
    void pictureAt_data();
    void pictureAt();
};

void TestChannelLayout::pictureInPicture_data()
{
    QTest::addColumn<QSize>("surface");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("large");
    QTest::addColumn<QString>("places");
    // 640 wide: small pictures 160x90, 8 from the edges.
    QTest::newRow("one camera fills the surface") << QSize(640, 360) << 1 << 0 << "0,0 640x360";
    QTest::newRow("the rear in the corner") << QSize(640, 360) << 2 << 0 << "0,0 640x360; 472,262 160x90";
    QTest::newRow("a third beside it") << QSize(640, 360) << 3 << 0 << "0,0 640x360; 472,262 160x90; 304,262 160x90";
    QTest::newRow("the rear large, the front small") << QSize(640, 360) << 2 << 1 << "472,262 160x90; 0,0 640x360";
    QTest::newRow("a large picture out of range is the first")
        << QSize(640, 360) << 2 << 5 << "0,0 640x360; 472,262 160x90";
    QTest::newRow("what does not fit is not shown")
        << QSize(320, 180) << 6 << 0 << "0,0 320x180; 232,127 80x45; 144,127 80x45; 56,127 80x45; -; -";
}

void TestChannelLayout::pictureInPicture()
{
    QFETCH(QSize, surface);
    QFETCH(int, count);
    QFETCH(int, large);
    QFETCH(QString, places);
    QCOMPARE(rects(channellayout::pictureInPicture(surface, count, large)), places);
}

void TestChannelLayout::grid_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QSize>("shape");
    QTest::addColumn<QString>("places");
    QTest::newRow("two side by side") << 2 << QSize(2, 1) << "0,0 960x1080; 960,0 960x1080";
    QTest::newRow("three in two rows") << 3 << QSize(2, 2) << "0,0 960x540; 960,0 960x540; 0,540 960x540";
    QTest::newRow("four") << 4 << QSize(2, 2) << "0,0 960x540; 960,0 960x540; 0,540 960x540; 960,540 960x540";
    QTest::newRow("six in two rows of three")
        << 6 << QSize(3, 2)
        << "0,0 640x540; 640,0 640x540; 1280,0 640x540; 0,540 640x540; 640,540 640x540; 1280,540 640x540";
    QTest::newRow("seven in three rows") << 7 << QSize(3, 3)
                                         << "0,0 640x360; 640,0 640x360; 1280,0 640x360; 0,360 640x360; "
                                            "640,360 640x360; 1280,360 640x360; 0,720 640x360";
}

void TestChannelLayout::grid()
{
    QFETCH(int, count);
    QFETCH(QSize, shape);
    QFETCH(QString, places);
    QCOMPARE(channellayout::gridShape(count), shape);
    QCOMPARE(rects(channellayout::grid(QSize(1920, 1080), count)), places);
    // Odd sizes: the cells still cover the surface without gaps or overlaps.
    const QList<QRect> odd = channellayout::grid(QSize(1001, 667), count);
    qint64 area = 0;
    for (const QRect &r : odd)
        area += qint64(r.width()) * r.height();
    const qint64 cells = qint64(shape.width()) * shape.height();
    QVERIFY(area <= 1001 * 667);
    QVERIFY(area >= 1001 * 667 * count / cells - 2 * 1001);
}

void TestChannelLayout::pictureAt_data()
{
    QTest::addColumn<int>("large");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("picture");
    QTest::newRow("on the small picture over the large") << 0 << QPoint(500, 300) << 1;
    QTest::newRow("on the large picture") << 0 << QPoint(100, 100) << 0;
    QTest::newRow("the front small when the rear is large") << 1 << QPoint(500, 300) << 0;
    QTest::newRow("outside") << 0 << QPoint(700, 300) << -1;
}

void TestChannelLayout::pictureAt()
{
    QFETCH(int, large);
    QFETCH(QPoint, point);
    QFETCH(int, picture);
    const QList<QRect> places = channellayout::pictureInPicture(QSize(640, 360), 2, large);
    QCOMPARE(channellayout::pictureAt(places, large, point), picture);
}

QTEST_GUILESS_MAIN(TestChannelLayout)
#include "tst_channellayout.moc"
