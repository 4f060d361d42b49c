// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers

// The speed meter is checked by its pixels: it is rendered at the size the
// main window gives it (460 x 120) onto black, and the rows, columns and
// colours the chart and needle must have are looked up. Its unit is kept in
// settings, which the tests keep in a folder of their own.

#include "widgets/speedunit.h"
#include "widgets/uspeedmeter.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QVBoxLayout>
#include <QtMath>

#include <array>
#include <cmath>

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

void setSamples(USpeedMeter &m, double speed, const Samples &x, const Samples &y, const Samples &z)
{
    m.SetCarSpeed(speed, x.data(), y.data(), z.data());
}

// Renders onto black without the window background, so every non-black
// pixel was painted by the widget itself.
QImage render(USpeedMeter &m)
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

int countInBox(const QImage &img, const QRect &box, bool (*pred)(QRgb))
{
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            n += pred(img.pixel(x, y)) ? 1 : 0;
    return n;
}

// Where a face prints a reading at the given distance from the needle's pivot
// (97, 98): both faces spread their scale, 0 to fullScale, over the same arc
// from 1080/11 degrees left of straight up to as far right.
QPoint onFace(double reading, double fullScale, double radius)
{
    const double a = qDegreesToRadians(reading / fullScale * 2160.0 / 11.0 - 1080.0 / 11.0);
    return QPoint(int(std::floor(97.0 + radius * std::sin(a))), int(std::floor(98.0 - radius * std::cos(a))));
}

SpeedUnit unitNamed(const QString &word)
{
    return speedunit::fromKey(word).value_or(SpeedUnit::Kmh);
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// Dark grey pixels of row y between the chart's vertical grid columns.
int dashedPixelsInRow(const QImage &img, int y)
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
    void initTestCase();
    void init();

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

    void unitRules_data();
    void unitRules();
    void defaultUnit_data();
    void defaultUnit();
    void needleReadsOnFace_data();
    void needleReadsOnFace();
    void faceFollowsUnit();
    void firstRunUnit_data();
    void firstRunUnit();
    void storedChoiceWins_data();
    void storedChoiceWins();
    void clickOnUnitTextSwitches();
    void contextMenuOffersBothUnits();
    void unitMenuInRussian();

private:
    QTemporaryDir SettingsDir;
};

void TestSpeedMeter::initTestCase()
{
    // Never the user's own settings: the meter stores its unit through a
    // default QSettings, which now lands in the temporary folder.
    QVERIFY(SettingsDir.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, SettingsDir.path());
    QCoreApplication::setOrganizationName(QStringLiteral("Drovana"));
    QCoreApplication::setApplicationName(QStringLiteral("Drovana"));
    QVERIFY2(QSettings().fileName().startsWith(SettingsDir.path()), qPrintable(QSettings().fileName()));
}

void TestSpeedMeter::init()
{
    // Every test starts as a first run in a km/h country, whatever the
    // machine's own locale: the pixel tests below are worked out for km/h.
    QSettings().clear();
    QLocale::setDefault(QLocale::c());
}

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
    auto *minus = m.findChild<QPushButton *>(QStringLiteral("Minus"));
    auto *plus = m.findChild<QPushButton *>(QStringLiteral("Plus"));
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
    auto *m = new USpeedMeter(&window);
    m->setObjectName(QStringLiteral("CarSpeedMeter"));
    m->resize(460, 120);
    const QImage img = render(*m);
    QCOMPARE(img.pixel(150, 5), qRgb(10, 20, 200));
    QCOMPARE(img.pixel(230, 110), qRgb(10, 20, 200));
}

void TestSpeedMeter::buttonsTakeNoFocus()
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    auto *m = new USpeedMeter(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(edit);
    layout->addWidget(m);
    m->setFixedSize(460, 120);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());

    for (const char *name : {"Minus", "Plus"}) {
        auto *button = m->findChild<QPushButton *>(QLatin1String(name));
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

void TestSpeedMeter::unitRules_data()
{
    QTest::addColumn<double>("kmh");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("reading");
    QTest::addColumn<double>("angle");

    QTest::newRow("km/h: 0 at the left end") << 0.0 << "kmh" << 0.0 << -98.1818;
    QTest::newRow("km/h: 100") << 100.0 << "kmh" << 100.0 << -16.3636;
    QTest::newRow("km/h: 120 straight up") << 120.0 << "kmh" << 120.0 << 0.0;
    QTest::newRow("km/h: 240 at the right end") << 240.0 << "kmh" << 240.0 << 98.1818;
    QTest::newRow("mph: 0 at the left end") << 0.0 << "mph" << 0.0 << -98.1818;
    QTest::newRow("mph: 100 km/h reads 62.14") << 100.0 << "mph" << 62.1371 << -16.8387;
    QTest::newRow("mph: 75 mph straight up") << 120.7008 << "mph" << 75.0 << 0.0;
    QTest::newRow("mph: 150 mph at the right end") << 241.4016 << "mph" << 150.0 << 98.1818;
    QTest::newRow("mph: past the end, not clamped") << 300.0 << "mph" << 186.4114 << 145.8476;
    QTest::newRow("mph: backwards, not clamped") << -16.09344 << "mph" << -10.0 << -111.2727;
}

void TestSpeedMeter::unitRules()
{
    QFETCH(double, kmh);
    QFETCH(QString, unit);
    QFETCH(double, reading);
    QFETCH(double, angle);

    const SpeedUnit u = unitNamed(unit);
    QVERIFY2(qAbs(speedunit::inUnit(kmh, u) - reading) < 1e-4, qPrintable(QString::number(speedunit::inUnit(kmh, u))));
    QVERIFY2(qAbs(speedunit::needleAngle(kmh, u) - angle) < 1e-4,
             qPrintable(QString::number(speedunit::needleAngle(kmh, u), 'f', 6)));
    QCOMPARE(speedunit::key(u), unit);
}

void TestSpeedMeter::defaultUnit_data()
{
    QTest::addColumn<QLocale::Territory>("territory");
    QTest::addColumn<QString>("unit");

    QTest::newRow("United States") << QLocale::UnitedStates << "mph";
    QTest::newRow("United Kingdom") << QLocale::UnitedKingdom << "mph";
    QTest::newRow("Liberia") << QLocale::Liberia << "mph";
    QTest::newRow("Myanmar") << QLocale::Myanmar << "mph";
    QTest::newRow("Germany") << QLocale::Germany << "kmh";
    QTest::newRow("Canada, beside the United States") << QLocale::Canada << "kmh";
    QTest::newRow("Ireland, beside the United Kingdom") << QLocale::Ireland << "kmh";
    QTest::newRow("no territory (C locale)") << QLocale::AnyTerritory << "kmh";
}

void TestSpeedMeter::defaultUnit()
{
    QFETCH(QLocale::Territory, territory);
    QFETCH(QString, unit);
    QCOMPARE(speedunit::key(speedunit::defaultFor(territory)), unit);
}

void TestSpeedMeter::needleReadsOnFace_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("kmh");
    QTest::addColumn<double>("reading");

    // The window hands km/h with and without a GPS fix alike; the face's
    // unit alone decides where the needle points.
    QTest::newRow("km/h face, with a fix: 100 reads 100") << "kmh" << 100.0 << 100.0;
    QTest::newRow("km/h face, without a fix: 100 reads 100") << "kmh" << 100.0 << 100.0;
    QTest::newRow("km/h face: 11 knots reads 20.4") << "kmh" << 11 * 1.852 << 20.372;
    QTest::newRow("mph face, with a fix: 100 km/h reads 62") << "mph" << 100.0 << 62.137;
    QTest::newRow("mph face, without a fix: 100 km/h reads 62") << "mph" << 100.0 << 62.137;
    QTest::newRow("mph face: 11 knots reads 12.7") << "mph" << 11 * 1.852 << 12.659;
    QTest::newRow("mph face: 75 mph straight up") << "mph" << 120.7008 << 75.0;
    QTest::newRow("mph face: 150 mph at the right end") << "mph" << 241.4016 << 150.0;
}

void TestSpeedMeter::needleReadsOnFace()
{
    QFETCH(QString, unit);
    QFETCH(double, kmh);
    QFETCH(double, reading);

    USpeedMeter m;
    m.resize(460, 120);
    m.SetUnit(unitNamed(unit));
    setSamples(m, kmh, filled(0), filled(0), filled(0));
    QCOMPARE(m.GetCarSpeed(), kmh);
    const QImage img = render(m);

    // Near the tip (84 px out) the needle is about 3 px wide. It lies on the
    // reading; a minor step of the face to either side (1/48 of the scale,
    // 5.6 px away) is clear of it.
    const double full = unit == QLatin1String("mph") ? 150.0 : 240.0;
    const double radius = 78.0;
    const QPoint on = onFace(reading, full, radius);
    QVERIFY2(isNeedle(img.pixel(on)), qPrintable(QStringLiteral("(%1, %2)").arg(on.x()).arg(on.y())));
    for (double beside : {reading - full / 48, reading + full / 48}) {
        const QPoint off = onFace(beside, full, radius);
        QVERIFY2(!isNeedle(img.pixel(off)),
                 qPrintable(QStringLiteral("%1 at (%2, %3)").arg(beside).arg(off.x()).arg(off.y())));
    }
    // Past the tip nothing is drawn.
    QVERIFY(!isNeedle(img.pixel(onFace(reading, full, 88.0))));
}

void TestSpeedMeter::faceFollowsUnit()
{
    // The real skin on a window, as the program sets it up.
    QFile qss(QStringLiteral(":/qss/Drovana.qss"));
    QVERIFY(qss.open(QIODevice::ReadOnly));
    QWidget window;
    window.setObjectName(QStringLiteral("Drovana"));
    window.setStyleSheet(QString::fromLatin1(qss.readAll()));
    auto *m = new USpeedMeter(&window);
    m->setObjectName(QStringLiteral("CarSpeedMeter"));
    m->setGeometry(0, 0, 460, 120);
    window.resize(460, 120);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Right of the needle's tail at speed 0 and left of the legend, the
    // widget shows the face picture itself.
    const QRect clear(112, 0, 69, 120);
    const auto showsFace = [&](const QString &picture) {
        const QImage face = QImage(QStringLiteral(":/images/") + picture).convertToFormat(QImage::Format_RGB32);
        const QImage shown = render(*m);
        for (int y = clear.top(); y <= clear.bottom(); ++y)
            for (int x = clear.left(); x <= clear.right(); ++x)
                if (shown.pixel(x, y) != face.pixel(x, y))
                    return false;
        return true;
    };
    QVERIFY(showsFace(QStringLiteral("SpeedMeter.png")));
    QVERIFY(!showsFace(QStringLiteral("SpeedMeter_mph.png")));

    // The switch paints at once, as a tick does, with the other face.
    PaintCounter paints;
    m->installEventFilter(&paints);
    m->SetUnit(SpeedUnit::Mph);
    QCOMPARE(paints.count, 1);
    QCOMPARE(m->property("unit").toString(), QStringLiteral("mph"));
    QVERIFY(showsFace(QStringLiteral("SpeedMeter_mph.png")));

    m->SetUnit(SpeedUnit::Kmh);
    QVERIFY(showsFace(QStringLiteral("SpeedMeter.png")));
}

void TestSpeedMeter::firstRunUnit_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("unit");

    QTest::newRow("en_US") << "en_US"
                           << "mph";
    QTest::newRow("de_DE") << "de_DE"
                           << "kmh";
    QTest::newRow("en_GB") << "en_GB"
                           << "mph";
    QTest::newRow("my_MM") << "my_MM"
                           << "mph";
    QTest::newRow("en_IE") << "en_IE"
                           << "kmh";
    QTest::newRow("C") << "C"
                       << "kmh";
}

void TestSpeedMeter::firstRunUnit()
{
    QFETCH(QString, locale);
    QFETCH(QString, unit);

    QLocale::setDefault(QLocale(locale));
    USpeedMeter m;
    QCOMPARE(speedunit::key(m.GetUnit()), unit);
    QCOMPARE(m.property("unit").toString(), unit);
    // Nothing is stored until the user chooses: a later run in another
    // locale follows that locale.
    QVERIFY(!QSettings().contains(QLatin1String(USpeedMeter::SettingsKey)));
}

void TestSpeedMeter::storedChoiceWins_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("unit");

    QTest::newRow("km/h stored, en_US") << "en_US"
                                        << "kmh"
                                        << "kmh";
    QTest::newRow("mph stored, de_DE") << "de_DE"
                                       << "mph"
                                       << "mph";
    QTest::newRow("mph stored, en_GB") << "en_GB"
                                       << "mph"
                                       << "mph";
    QTest::newRow("no unit stored, en_US: the locale") << "en_US"
                                                       << "furlongs"
                                                       << "mph";
    QTest::newRow("no unit stored, de_DE: the locale") << "de_DE"
                                                       << ""
                                                       << "kmh";
}

void TestSpeedMeter::storedChoiceWins()
{
    QFETCH(QString, locale);
    QFETCH(QString, stored);
    QFETCH(QString, unit);

    QLocale::setDefault(QLocale(locale));
    QSettings().setValue(QLatin1String(USpeedMeter::SettingsKey), stored);
    USpeedMeter m;
    QCOMPARE(speedunit::key(m.GetUnit()), unit);
}

void TestSpeedMeter::clickOnUnitTextSwitches()
{
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    USpeedMeter m;
    m.resize(460, 120);
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    QSignalSpy changed(&m, &USpeedMeter::UnitChanged);
    const QPoint unitText = USpeedMeter::UnitTextArea().center();
    // The face prints its unit 45 px above the pivot, centred on it.
    QVERIFY(USpeedMeter::UnitTextArea().contains(QPoint(97, 59)));

    // Elsewhere on the dial, on the legend or with the right button: no switch.
    for (const QPoint at : {QPoint(40, 90), QPoint(97, 30), QPoint(97, 80), QPoint(200, 10)})
        QTest::mouseClick(&m, Qt::LeftButton, {}, at);
    QTest::mouseClick(&m, Qt::RightButton, {}, unitText);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(m.GetUnit(), SpeedUnit::Kmh);

    QTest::mouseClick(&m, Qt::LeftButton, {}, unitText);
    QCOMPARE(m.GetUnit(), SpeedUnit::Mph);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<SpeedUnit>(), SpeedUnit::Mph);
    QCOMPARE(QSettings().value(QLatin1String(USpeedMeter::SettingsKey)).toString(), QStringLiteral("mph"));
    // The next run keeps the choice over the locale's km/h.
    QCOMPARE(USpeedMeter().GetUnit(), SpeedUnit::Mph);

    // The needle follows at once: 100 km/h now reads 62 mph.
    setSamples(m, 100, filled(0), filled(0), filled(0));
    QVERIFY(isNeedle(render(m).pixel(onFace(62.137, 150, 78))));

    QTest::mouseClick(&m, Qt::LeftButton, {}, unitText);
    QCOMPARE(m.GetUnit(), SpeedUnit::Kmh);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(QSettings().value(QLatin1String(USpeedMeter::SettingsKey)).toString(), QStringLiteral("kmh"));
    QCOMPARE(m.GetCarSpeed(), 100.0);
}

void TestSpeedMeter::contextMenuOffersBothUnits()
{
    USpeedMeter m;
    m.resize(460, 120);
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    QSignalSpy changed(&m, &USpeedMeter::UnitChanged);

    const auto openMenu = [&]() -> QMenu * {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(60, 60), m.mapToGlobal(QPoint(60, 60)));
        QCoreApplication::sendEvent(&m, &event);
        auto *menu = m.findChild<QMenu *>();
        return menu && menu->isVisible() ? menu : nullptr;
    };

    QMenu *menu = openMenu();
    QVERIFY(menu);
    const QList<QAction *> actions = menu->actions();
    QCOMPARE(actions.size(), 2);
    QCOMPARE(actions[0]->text(), QStringLiteral("Speed in km/h"));
    QCOMPARE(actions[1]->text(), QStringLiteral("Speed in mph"));
    QVERIFY(actions[0]->isChecked());
    QVERIFY(!actions[1]->isChecked());

    // Chosen with the keyboard, as from any menu: down to mph, Return.
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(!menu->isVisible());
    QCOMPARE(m.GetUnit(), SpeedUnit::Mph);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(QSettings().value(QLatin1String(USpeedMeter::SettingsKey)).toString(), QStringLiteral("mph"));

    // Opened again, it shows the unit now in use; the same menu is reused.
    QCOMPARE(openMenu(), menu);
    QVERIFY(!actions[0]->isChecked());
    QVERIFY(actions[1]->isChecked());
    actions[0]->trigger();
    menu->close();
    QCOMPARE(m.GetUnit(), SpeedUnit::Kmh);
    QCOMPARE(m.findChildren<QMenu *>().size(), 1);
}

void TestSpeedMeter::unitMenuInRussian()
{
    // The program installs this translation at start-up.
    QTranslator russian;
    QVERIFY(russian.load(QStringLiteral(DROVANA_RUN_DIR "/drovana_ru.qm")));
    QCoreApplication::installTranslator(&russian);
    USpeedMeter m;
    m.resize(460, 120);
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(60, 60), m.mapToGlobal(QPoint(60, 60)));
    QCoreApplication::sendEvent(&m, &event);
    auto *menu = m.findChild<QMenu *>();
    QVERIFY(menu);
    QCoreApplication::removeTranslator(&russian);
    QCOMPARE(menu->actions().size(), 2);
    QCOMPARE(menu->actions()[0]->text(), QStringLiteral("Скорость в км/ч"));
    QCOMPARE(menu->actions()[1]->text(), QStringLiteral("Скорость в милях в час"));
    menu->close();
}

QTEST_MAIN(TestSpeedMeter)
#include "tst_speedmeter.moc"
