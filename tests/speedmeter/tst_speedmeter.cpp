// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers

// The speed meter is checked by its pixels: it is rendered at the size the
// main window gives it (460 x 120) onto black, and the rows, columns and
// colours the chart and needle must have are looked up.

#include "widgets/uspeedmeter.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QVBoxLayout>

#include <array>

using Samples = std::array<double, USpeedMeter::SampleCount>;

namespace {

constexpr QRgb Black = 0xff000000;
constexpr QRgb White = 0xffffffff;
constexpr QRgb DarkGray = 0xff808080;
constexpr QRgb Red = 0xffff0000;
constexpr QRgb Magenta = 0xffff00ff;
constexpr QRgb Yellow = 0xffffff00;

Samples filled(double v)
{
    Samples s;
    s.fill(v);
    return s;
}

void setSamples(USpeedMeter& m, double speed, const Samples& x, const Samples& y, const Samples& z)
{
    m.SetCarSpeed(speed, x.data(), y.data(), z.data());
}

// Renders onto black without the window background, so every non-black
// pixel was painted by the widget itself.
QImage render(USpeedMeter& m)
{
    QImage img(m.size(), QImage::Format_RGB32);
    img.fill(Qt::black);
    m.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
}

// The needle is teal (0, 127, 127, alpha 160) blended onto black.
bool isNeedle(QRgb p)
{
    return qRed(p) == 0 && qGreen(p) > 20 && qGreen(p) == qBlue(p);
}

// Text in dark grey, antialiased onto black: equal channels, never brighter than 128.
bool isGreyInk(QRgb p)
{
    return qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) && qRed(p) > 0 && qRed(p) <= 128;
}

int countInBox(const QImage& img, const QRect& box, bool (*pred)(QRgb))
{
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            n += pred(img.pixel(x, y)) ? 1 : 0;
    return n;
}

// Dark grey pixels of row y between the chart's vertical grid columns.
int dashedPixelsInRow(const QImage& img, int y)
{
    int n = 0;
    for (int x = 280; x < 459; ++x)
        if ((x - 279) % 9 != 0 && img.pixel(x, y) == DarkGray)
            ++n;
    return n;
}

} // namespace

class TestSpeedMeter : public QObject
{
    Q_OBJECT

private slots:
    void chartRows_data();
    void chartRows();
    void gridColumns();
    void scaleLabels_data();
    void scaleLabels();
    void samplePoint_data();
    void samplePoint();
    void curveOrder_data();
    void curveOrder();
    void samplesAreCopied();
    void needleStraightUpAt120();
    void needleMirroredAt0And240();
    void levelSurvivesSetCarSpeed();
    void styledBackground();
    void buttonsTakeNoFocus();
    void drawGSensorLineOutsidePaintIsHarmless();
};

void TestSpeedMeter::chartRows_data()
{
    QTest::addColumn<bool>("coarse");
    QTest::addColumn<QList<int>>("dashedRows");

    QTest::newRow("fine") << false << QList<int>{0, 29, 89, 119};
    QTest::newRow("coarse") << true << QList<int>{0, 11, 23, 35, 47, 71, 83, 95, 107, 119};
}

void TestSpeedMeter::chartRows()
{
    QFETCH(bool, coarse);
    QFETCH(QList<int>, dashedRows);

    USpeedMeter m;
    m.resize(460, 120);
    if (coarse)
        m.ResetLevel();
    // Curves off the zero line, so that row 59 shows the line itself.
    setSamples(m, 0, filled(5), filled(5), filled(5));
    const QImage img = render(m);

    for (int y = 0; y < 120; ++y) {
        const int n = dashedPixelsInRow(img, y);
        if (dashedRows.contains(y)) {
            // 160 pixels between the columns; a dash pattern leaves gaps.
            QVERIFY2(n > 80 && n < 160, qPrintable(QStringLiteral("row %1: %2").arg(y).arg(n)));
        } else {
            QVERIFY2(n == 0, qPrintable(QStringLiteral("row %1: %2").arg(y).arg(n)));
        }
    }

    // The zero line: solid white across the whole chart, over the grid.
    for (int x = 279; x <= 459; ++x)
        QCOMPARE(img.pixel(x, 59), White);
}

void TestSpeedMeter::gridColumns()
{
    USpeedMeter m;
    m.resize(460, 120);
    setSamples(m, 0, filled(-1000), filled(-1000), filled(-1000)); // curves off the chart
    const QImage img = render(m);

    auto countColumn = [&](int x, QRgb colour) {
        int n = 0;
        for (int y = 0; y < 120; ++y)
            n += img.pixel(x, y) == colour ? 1 : 0;
        return n;
    };
    // The left axis is solid white, but the four dashed rows start with a dash
    // on it and the labels "10" and "-10", drawn later, reach into it.
    for (int y = 0; y < 120; ++y) {
        const bool dashed = y == 0 || y == 29 || y == 89 || y == 119;
        const bool label = (y >= 24 && y <= 34) || (y >= 84 && y <= 94);
        if (!dashed && !label)
            QCOMPARE(img.pixel(279, y), White);
    }
    for (int j = 1; j <= 20; ++j) {
        const int x = 279 + 9 * j;
        const QRgb colour = j == 10 ? White : DarkGray;
        const int n = countColumn(x, colour);
        QVERIFY2(n > 50 && n < 115, qPrintable(QStringLiteral("column %1: %2").arg(x).arg(n)));
    }
    // Between the grid columns only the dashed rows and the zero line are drawn.
    for (int y = 0; y < 120; ++y) {
        if (y != 0 && y != 29 && y != 59 && y != 89 && y != 119)
            QCOMPARE(img.pixel(284, y), Black);
    }
}

void TestSpeedMeter::scaleLabels_data()
{
    QTest::addColumn<bool>("coarse");
    QTest::addColumn<int>("topBaseline");
    QTest::addColumn<int>("bottomBaseline");
    QTest::addColumn<int>("otherTopBaseline");

    QTest::newRow("fine: 10, -10") << false << 34 << 94 << 16;
    QTest::newRow("coarse: 80, -80") << true << 16 << 112 << 34;
}

void TestSpeedMeter::scaleLabels()
{
    QFETCH(bool, coarse);
    QFETCH(int, topBaseline);
    QFETCH(int, bottomBaseline);
    QFETCH(int, otherTopBaseline);

    USpeedMeter m;
    m.resize(460, 120);
    if (coarse)
        m.ResetLevel();
    const QImage img = render(m);

    // Right of the scale buttons (x 240 to 254), left of the chart's axis.
    auto labelBox = [](int baseline) { return QRect(QPoint(256, baseline - 9), QPoint(278, baseline)); };
    QVERIFY(countInBox(img, labelBox(topBaseline), isGreyInk) > 5);
    QVERIFY(countInBox(img, labelBox(bottomBaseline), isGreyInk) > 5);
    QVERIFY(countInBox(img, labelBox(64), isGreyInk) > 5); // "0" at both levels
    QCOMPARE(countInBox(img, labelBox(otherTopBaseline), isGreyInk), 0);
}

void TestSpeedMeter::samplePoint_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("coarse");
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("value");
    QTest::addColumn<QPoint>("point");

    QTest::newRow("fine +10") << 460 << false << 5 << 10.0 << QPoint(324, 29);
    QTest::newRow("fine -10") << 460 << false << 5 << -10.0 << QPoint(324, 89);
    QTest::newRow("fine +10, last sample at right edge") << 460 << false << 20 << 10.0 << QPoint(459, 29);
    QTest::newRow("fine +19.9 truncates to row 0") << 460 << false << 5 << 19.9 << QPoint(324, 0);
    QTest::newRow("coarse +80") << 460 << true << 5 << 80.0 << QPoint(324, 11);
    QTest::newRow("coarse -80") << 460 << true << 5 << -80.0 << QPoint(324, 107);
    QTest::newRow("coarse +7: row 54.8 truncates") << 460 << true << 5 << 7.0 << QPoint(324, 54);
    QTest::newRow("fine -7.5: row 81.5 truncates") << 460 << false << 5 << -7.5 << QPoint(324, 81);
    // (290 - 280) / 20 == 0: every curve point falls on the left axis.
    QTest::newRow("column step 0") << 290 << false << 5 << 10.0 << QPoint(279, 29);
}

void TestSpeedMeter::samplePoint()
{
    QFETCH(int, width);
    QFETCH(bool, coarse);
    QFETCH(int, index);
    QFETCH(double, value);
    QFETCH(QPoint, point);

    USpeedMeter m;
    m.resize(width, 120);
    if (coarse)
        m.ResetLevel();
    Samples x = filled(0);
    x[index] = value;
    // Y and Z far below the chart, so that only X is visible.
    setSamples(m, 0, x, filled(-1000), filled(-1000));
    const QImage img = render(m);

    QCOMPARE(img.pixel(point), Red);
    // The peak ends at that row: one row further out is not on the curve.
    const QPoint beyond = point + QPoint(0, value > 0 ? -1 : 1);
    if (beyond.y() >= 0)
        QVERIFY(img.pixel(beyond) != Red);
}

void TestSpeedMeter::curveOrder_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("z");
    QTest::addColumn<int>("row");
    QTest::addColumn<QRgb>("colour");

    QTest::newRow("all on the zero line: Z on top") << 0.0 << 0.0 << 0.0 << 59 << Yellow;
    QTest::newRow("X meets Y: Y on top") << 5.0 << 5.0 << -5.0 << 44 << Magenta;
    QTest::newRow("X meets Z: Z on top") << 5.0 << -5.0 << 5.0 << 44 << Yellow;
    QTest::newRow("X alone") << 5.0 << -5.0 << -5.0 << 44 << Red;
    QTest::newRow("Y alone") << -5.0 << 5.0 << -5.0 << 44 << Magenta;
}

void TestSpeedMeter::curveOrder()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, z);
    QFETCH(int, row);
    QFETCH(QRgb, colour);

    USpeedMeter m;
    m.resize(460, 120);
    setSamples(m, 0, filled(x), filled(y), filled(z));
    const QImage img = render(m);

    for (int px : {283, 324, 400, 459})
        QCOMPARE(img.pixel(px, row), colour);
    // Legend strokes in the curves' colours.
    QCOMPARE(img.pixel(212, 5), Red);
    QCOMPARE(img.pixel(212, 15), Magenta);
    QCOMPARE(img.pixel(212, 25), Yellow);
}

void TestSpeedMeter::samplesAreCopied()
{
    USpeedMeter m;
    m.resize(460, 120);
    Samples x = filled(10), y = filled(-1000), z = filled(-1000);
    setSamples(m, 120, x, y, z);
    const QImage before = render(m);

    // The arrays belong to the caller and are reused on the next tick.
    x.fill(-10);
    QCOMPARE(render(m), before);
    QCOMPARE(m.GetCarSpeed(), 120.0);
}

void TestSpeedMeter::needleStraightUpAt120()
{
    USpeedMeter m;
    m.resize(460, 120);
    setSamples(m, 120, filled(0), filled(0), filled(0));
    const QImage img = render(m);

    // Pivot (97, 98), 84 px to the tip, 12 px of tail: columns 96 and 97 from
    // just under the tip down to the tail, nothing above the tip.
    for (int y : {20, 50, 98, 108}) {
        QVERIFY2(isNeedle(img.pixel(96, y)), qPrintable(QString::number(y)));
        QVERIFY2(isNeedle(img.pixel(97, y)), qPrintable(QString::number(y)));
    }
    QCOMPARE(img.pixel(97, 12), Black);
    QCOMPARE(img.pixel(97, 112), Black);
    // At the pivot the needle is 30 * 0.3 = 9 px wide: 92.5 .. 101.5.
    QVERIFY(isNeedle(img.pixel(93, 98)) && isNeedle(img.pixel(100, 98)));
    QCOMPARE(img.pixel(91, 98), Black);
    QCOMPARE(img.pixel(102, 98), Black);

    // Mirror-symmetric about x = 97: column i matches column 193 - i.
    for (int y = 0; y < 120; ++y)
        for (int x = 60; x < 97; ++x)
            QVERIFY2(qAbs(qGreen(img.pixel(x, y)) - qGreen(img.pixel(193 - x, y))) <= 8,
                     qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
}

void TestSpeedMeter::needleMirroredAt0And240()
{
    USpeedMeter m;
    m.resize(460, 120);
    setSamples(m, 0, filled(0), filled(0), filled(0));
    const QImage low = render(m);
    setSamples(m, 240, filled(0), filled(0), filled(0));
    const QImage high = render(m);

    // 98.18 degrees left or right of straight up: the tip lies 84 px out and
    // 12 px below the pivot, at about (13.9, 110) and (180.1, 110).
    QVERIFY(isNeedle(low.pixel(16, 109)));
    QVERIFY(!isNeedle(low.pixel(177, 109)));
    QVERIFY(isNeedle(high.pixel(177, 109)));
    QVERIFY(!isNeedle(high.pixel(16, 109)));

    // Below the legend (y >= 40) the dial area holds only the needle.
    int needlePixels = 0;
    for (int y = 40; y < 120; ++y) {
        for (int x = 0; x < 194; ++x) {
            const QRgb a = low.pixel(x, y);
            const QRgb b = high.pixel(193 - x, y);
            needlePixels += isNeedle(a) ? 1 : 0;
            QVERIFY2(qAbs(qGreen(a) - qGreen(b)) <= 8, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
        }
    }
    QVERIFY(needlePixels > 300);
}

void TestSpeedMeter::levelSurvivesSetCarSpeed()
{
    USpeedMeter m;
    m.resize(460, 120);
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    auto* minus = m.findChild<QPushButton*>(QStringLiteral("Minus"));
    auto* plus = m.findChild<QPushButton*>(QStringLiteral("Plus"));
    QVERIFY(minus && plus);
    QCOMPARE(minus->geometry(), QRect(240, 20, 15, 15));
    QCOMPARE(plus->geometry(), QRect(240, 0, 15, 15));

    QCOMPARE(m.GetLevel(), 1);
    QTest::mouseClick(minus, Qt::LeftButton);
    QCOMPARE(m.GetLevel(), 0);
    setSamples(m, 87, filled(1), filled(2), filled(3));
    QCOMPARE(m.GetLevel(), 0);
    QVERIFY(dashedPixelsInRow(render(m), 11) > 80);

    QTest::mouseClick(plus, Qt::LeftButton);
    setSamples(m, 0, filled(0), filled(0), filled(0));
    QCOMPARE(m.GetLevel(), 1);
    const QImage img = render(m);
    QCOMPARE(dashedPixelsInRow(img, 11), 0);
    QVERIFY(dashedPixelsInRow(img, 29) > 80);
}

void TestSpeedMeter::styledBackground()
{
    // The skin gives "CarSpeedMeter" its dial face as a background; the
    // widget must paint it through the style.
    QWidget window;
    window.setStyleSheet(QStringLiteral("#CarSpeedMeter { background-color: rgb(10, 20, 200); }"));
    auto* m = new USpeedMeter(&window);
    m->setObjectName(QStringLiteral("CarSpeedMeter"));
    m->resize(460, 120);
    const QImage img = render(*m);
    QCOMPARE(img.pixel(150, 5), qRgb(10, 20, 200));
    QCOMPARE(img.pixel(230, 110), qRgb(10, 20, 200));
}

void TestSpeedMeter::buttonsTakeNoFocus()
{
    QWidget window;
    auto* edit = new QLineEdit(&window);
    auto* m = new USpeedMeter(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(edit);
    layout->addWidget(m);
    m->setFixedSize(460, 120);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());

    for (const char* name : {"Minus", "Plus"}) {
        auto* button = m->findChild<QPushButton*>(QLatin1String(name));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY2(edit->hasFocus(), name);
        QTest::keyClick(&window, Qt::Key_Tab);
        QVERIFY2(!button->hasFocus(), name);
    }
}

void TestSpeedMeter::drawGSensorLineOutsidePaintIsHarmless()
{
    USpeedMeter m;
    m.resize(460, 120);
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    m.DrawGSensorLine();
}

QTEST_MAIN(TestSpeedMeter)
#include "tst_speedmeter.moc"
