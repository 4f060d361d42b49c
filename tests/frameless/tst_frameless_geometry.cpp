// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers

// The frameless window helper's arithmetic: which edges a cursor position is
// on, where a resize drag puts the frame, and which cursor an edge shows.

#include "widgets/frameless_geometry.h"
#include "widgets/framelesshelper.h"

#include <QTest>

using frameless::EdgeHit;

namespace {

// "any left top topLeft" -> the hit with exactly those fields set.
EdgeHit hitFromNames(const QString &names)
{
    EdgeHit h;
    const QStringList list = names.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &n : list) {
        bool *field = n == QLatin1String("any") ? &h.any
            : n == QLatin1String("left")        ? &h.left
            : n == QLatin1String("right")       ? &h.right
            : n == QLatin1String("top")         ? &h.top
            : n == QLatin1String("bottom")      ? &h.bottom
            : n == QLatin1String("topLeft")     ? &h.topLeft
            : n == QLatin1String("bottomLeft")  ? &h.bottomLeft
            : n == QLatin1String("topRight")    ? &h.topRight
            : n == QLatin1String("bottomRight") ? &h.bottomRight
                                                : nullptr;
        if (!field)
            qFatal("unknown edge name %s", qPrintable(n));
        *field = true;
    }
    return h;
}

QString names(const EdgeHit &h)
{
    QStringList l;
    const std::pair<bool, const char *> fields[] = {
        {h.any, "any"},
        {h.left, "left"},
        {h.right, "right"},
        {h.top, "top"},
        {h.bottom, "bottom"},
        {h.topLeft, "topLeft"},
        {h.bottomLeft, "bottomLeft"},
        {h.topRight, "topRight"},
        {h.bottomRight, "bottomRight"},
    };
    for (const auto &[on, name] : fields)
        if (on)
            l << QLatin1String(name);
    return l.join(QLatin1Char(' '));
}

// The frame every resize row starts from: left 100, top 100, right 499, bottom 399.
const QRect Start(100, 100, 400, 300);

} // namespace

class TestFramelessGeometry : public QObject
{
    Q_OBJECT

private slots:
    void hitEdges_data();
    void hitEdges();
    void resizedGeometry_data();
    void resizedGeometry();
    void resizeCursor_data();
    void resizeCursor();
    void edgeWidthIsSharedAndNeverNegative();
};

void TestFramelessGeometry::hitEdges_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<int>("edgeWidth");
    QTest::addColumn<QString>("expected");

    const QRect at100(100, 100, 800, 600); // left 100, right 899, top 100, bottom 699
    const QRect at0(0, 0, 800, 600); // right 799, bottom 599
    QTest::newRow("x 105: last column of the left band") << at100 << QPoint(105, 300) << 5 << "any left";
    QTest::newRow("x 106: inside") << at100 << QPoint(106, 300) << 5 << "";
    QTest::newRow("x 100: frame's first column") << at100 << QPoint(100, 300) << 5 << "any left";
    QTest::newRow("x 99: outside on the left") << at100 << QPoint(99, 300) << 5 << "";
    QTest::newRow("x 795: first column of the right band") << at0 << QPoint(795, 300) << 5 << "any right";
    QTest::newRow("x 794: inside") << at0 << QPoint(794, 300) << 5 << "";
    QTest::newRow("x 800: just outside still counts") << at0 << QPoint(800, 300) << 5 << "any right";
    QTest::newRow("x 801: outside on the right") << at0 << QPoint(801, 300) << 5 << "";
    QTest::newRow("y 105: top band") << at100 << QPoint(500, 105) << 5 << "any top";
    QTest::newRow("y 106: inside") << at100 << QPoint(500, 106) << 5 << "";
    QTest::newRow("y 595: bottom band") << at0 << QPoint(400, 595) << 5 << "any bottom";
    QTest::newRow("y 594: inside") << at0 << QPoint(400, 594) << 5 << "";
    QTest::newRow("y 600: just below") << at0 << QPoint(400, 600) << 5 << "any bottom";
    QTest::newRow("top-left corner") << at0 << QPoint(3, 4) << 5 << "any left top topLeft";
    QTest::newRow("top-right corner") << at0 << QPoint(797, 0) << 5 << "any right top topRight";
    QTest::newRow("bottom-left corner") << at0 << QPoint(0, 599) << 5 << "any left bottom bottomLeft";
    QTest::newRow("bottom-right corner") << at0 << QPoint(799, 599) << 5 << "any right bottom bottomRight";
    // Each band looks at one coordinate only: far outside the frame along
    // the other axis is still "on" the edge.
    QTest::newRow("left band, far below the frame") << at0 << QPoint(2, 5000) << 5 << "any left";
    QTest::newRow("edge width 0: only the first column") << at0 << QPoint(0, 300) << 0 << "any left";
    QTest::newRow("edge width 0: right is the column outside") << at0 << QPoint(800, 300) << 0 << "any right";
    QTest::newRow("edge width 0: last column is inside") << at0 << QPoint(799, 300) << 0 << "";
    QTest::newRow("narrow frame: both bands at once") << QRect(0, 0, 8, 100) << QPoint(3, 50) << 5 << "any left right";
}

void TestFramelessGeometry::hitEdges()
{
    QFETCH(QRect, frame);
    QFETCH(QPoint, cursor);
    QFETCH(int, edgeWidth);
    QFETCH(QString, expected);

    const EdgeHit hit = frameless::HitEdges(cursor, frame, edgeWidth);
    QCOMPARE(names(hit), names(hitFromNames(expected)));
}

void TestFramelessGeometry::resizedGeometry_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QRect>("expected"); // null: the move event is skipped

    const QSize small(50, 50);
    auto edges = [](int l, int t, int r, int b) { return QRect(QPoint(l, t), QPoint(r, b)); };

    QTest::newRow("left") << QPoint(102, 250) << QPoint(50, 260) << small << edges(50, 100, 499, 399);
    QTest::newRow("right") << QPoint(497, 250) << QPoint(600, 0) << small << edges(100, 100, 600, 399);
    QTest::newRow("top") << QPoint(250, 103) << QPoint(0, 40) << small << edges(100, 40, 499, 399);
    QTest::newRow("bottom") << QPoint(250, 397) << QPoint(0, 450) << small << edges(100, 100, 499, 450);
    QTest::newRow("top-left") << QPoint(101, 101) << QPoint(80, 70) << small << edges(80, 70, 499, 399);
    QTest::newRow("top-right") << QPoint(498, 101) << QPoint(520, 70) << small << edges(100, 70, 520, 399);
    QTest::newRow("bottom-left") << QPoint(101, 398) << QPoint(80, 420) << small << edges(80, 100, 499, 420);
    QTest::newRow("bottom-right") << QPoint(498, 398) << QPoint(520, 420) << small << edges(100, 100, 520, 420);
    // The edge jumps to the cursor, wherever in the band the press was.
    QTest::newRow("left edge jumps to the cursor")
        << QPoint(105, 250) << QPoint(105, 250) << small << edges(105, 100, 499, 399);
    QTest::newRow("no edge: unchanged") << QPoint(300, 250) << QPoint(350, 300) << small << Start;
    QTest::newRow("left past right: skipped") << QPoint(102, 250) << QPoint(600, 250) << small << QRect();
    QTest::newRow("top past bottom: skipped") << QPoint(250, 102) << QPoint(250, 450) << small << QRect();
    QTest::newRow("exactly the minimum width")
        << QPoint(102, 250) << QPoint(400, 250) << QSize(100, 50) << edges(400, 100, 499, 399);
    // Below the minimum the dimension keeps its previous extent, not the minimum.
    QTest::newRow("left below minimum width") << QPoint(102, 250) << QPoint(401, 250) << QSize(100, 50) << Start;
    QTest::newRow("right below minimum width") << QPoint(497, 250) << QPoint(198, 250) << QSize(100, 50) << Start;
    QTest::newRow("top below minimum height") << QPoint(250, 102) << QPoint(250, 360) << QSize(50, 100) << Start;
    QTest::newRow("bottom below minimum height") << QPoint(250, 397) << QPoint(250, 150) << QSize(50, 100) << Start;
    QTest::newRow("corner: width kept, height follows")
        << QPoint(101, 101) << QPoint(450, 50) << QSize(100, 100) << edges(100, 50, 499, 399);
}

void TestFramelessGeometry::resizedGeometry()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, cursor);
    QFETCH(QSize, minimum);
    QFETCH(QRect, expected);

    const EdgeHit hit = frameless::HitEdges(press, Start, 5);
    const auto result = frameless::ResizedGeometry(Start, hit, cursor, minimum);
    if (expected.isNull()) {
        QVERIFY2(!result, result ? qPrintable(QDebug::toString(*result)) : "");
    } else {
        QVERIFY(result);
        QCOMPARE(*result, expected);
    }
}

void TestFramelessGeometry::resizeCursor_data()
{
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<int>("shape"); // -1: no resize cursor

    QTest::newRow("top-left") << QPoint(101, 101) << int(Qt::SizeFDiagCursor);
    QTest::newRow("bottom-right") << QPoint(498, 398) << int(Qt::SizeFDiagCursor);
    QTest::newRow("top-right") << QPoint(498, 101) << int(Qt::SizeBDiagCursor);
    QTest::newRow("bottom-left") << QPoint(101, 398) << int(Qt::SizeBDiagCursor);
    QTest::newRow("left") << QPoint(101, 250) << int(Qt::SizeHorCursor);
    QTest::newRow("right") << QPoint(498, 250) << int(Qt::SizeHorCursor);
    QTest::newRow("top") << QPoint(250, 101) << int(Qt::SizeVerCursor);
    QTest::newRow("bottom") << QPoint(250, 398) << int(Qt::SizeVerCursor);
    QTest::newRow("inside") << QPoint(250, 250) << -1;
}

void TestFramelessGeometry::resizeCursor()
{
    QFETCH(QPoint, cursor);
    QFETCH(int, shape);

    const auto result = frameless::ResizeCursor(frameless::HitEdges(cursor, Start, 5));
    QCOMPARE(result ? int(*result) : -1, shape);
}

void TestFramelessGeometry::edgeWidthIsSharedAndNeverNegative()
{
    FramelessHelper a;
    FramelessHelper b;
    QCOMPARE(FramelessHelper::EdgeWidth(), 5);
    a.SetEdgeWidth(8);
    QCOMPARE(b.EdgeWidth(), 8);
    b.SetEdgeWidth(-1);
    QCOMPARE(a.EdgeWidth(), 8);
    a.SetEdgeWidth(0);
    QCOMPARE(b.EdgeWidth(), 0);
    FramelessHelper::SetEdgeWidth(5);
}

QTEST_MAIN(TestFramelessGeometry)
#include "tst_frameless_geometry.moc"
