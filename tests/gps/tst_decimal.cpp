// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
//
// The decimal reader and writer against Qt's own: every value must read and
// write bit for bit as QString::toDouble and QString::number do. This file is
// built twice, once as the program is and once with DROVANA_NO_INT128, which
// forces the 128-bit arithmetic of compilers without 128-bit integers.

#include "gps/decimal.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cmath>

class TestDecimal : public QObject
{
    Q_OBJECT
private slots:
    void wideArithmeticAsBuilt();
    void numbersAsQtReadsThem_data();
    void numbersAsQtReadsThem();
    void randomDecimalsAsQtReadsThem();
    void formattingAsQtWritesIt();
};

namespace {

bool sameNumber(double a, double b)
{
    return a == b && std::signbit(a) == std::signbit(b);
}

} // namespace

// The portable build is worth something only if it really takes the
// portable path.
void TestDecimal::wideArithmeticAsBuilt()
{
#if defined(DROVANA_NO_INT128)
    QCOMPARE(decimal::wideArithmetic(), "portable");
#elif defined(__SIZEOF_INT128__)
    QCOMPARE(decimal::wideArithmetic(), "int128");
#endif
    qInfo("exact rounding multiplies with: %s", decimal::wideArithmetic());
}

void TestDecimal::numbersAsQtReadsThem_data()
{
    QTest::addColumn<QString>("text");
    for (const char *t : {"12.5",
                          "-0.02",
                          "0",
                          "-0",
                          "0.0",
                          "-0.000",
                          "007.50",
                          "1e3",
                          "1E-2",
                          "+4",
                          ".5",
                          "5.",
                          " 5",
                          "5 ",
                          "1,5",
                          "--1",
                          "-",
                          ".",
                          "",
                          "inf",
                          "nan",
                          "0x10",
                          "12.5.6",
                          "123456789012345678901234567890",
                          "0.000000000000000000001",
                          "1e400",
                          "99999999999999999999.5"})
        QTest::newRow(t) << QString::fromLatin1(t);
}

// Text and bytes: the slots read decoded text, the loader the file's bytes.
void TestDecimal::numbersAsQtReadsThem()
{
    QFETCH(QString, text);
    const double expected = text.toDouble();
    const double got = decimal::toNumber(text);
    QCOMPARE(std::signbit(got), std::signbit(expected));
    QCOMPARE(got, expected);
    const QByteArray bytes = text.toLatin1();
    const double fromBytes = decimal::toNumber(bytes.constData(), bytes.size());
    QCOMPARE(std::signbit(fromBytes), std::signbit(expected));
    QCOMPARE(fromBytes, expected);
}

// Random plain decimals of every length around the fast path's limits
// (15 significant digits, 22 decimals) must read bit for bit as Qt reads them.
void TestDecimal::randomDecimalsAsQtReadsThem()
{
    QRandomGenerator rng(1512);
    for (int i = 0; i < 200000; ++i) {
        QString t;
        if (rng.bounded(4) == 0)
            t += QLatin1Char('-');
        const int before = 1 + int(rng.bounded(9));
        const int after = int(rng.bounded(i % 3 == 0 ? 25 : 9));
        for (int k = 0; k < before; ++k)
            t += QLatin1Char(char('0' + rng.bounded(k == 0 && i % 5 ? 3 : 10)));
        if (after > 0 || i % 11 == 0)
            t += QLatin1Char('.');
        for (int k = 0; k < after; ++k)
            t += QLatin1Char(char('0' + rng.bounded(10)));
        const double expected = t.toDouble();
        const double got = decimal::toNumber(t);
        const QByteArray bytes = t.toLatin1();
        const double fromBytes = decimal::toNumber(bytes.constData(), bytes.size());
        if (!sameNumber(got, expected) || !sameNumber(fromBytes, expected))
            QFAIL(qPrintable(QStringLiteral("%1 reads as %2 (bytes %3), Qt reads %4")
                                 .arg(t)
                                 .arg(got, 0, 'g', 17)
                                 .arg(fromBytes, 0, 'g', 17)
                                 .arg(expected, 0, 'g', 17)));
    }
}

// The formatter must write exactly what QString::number writes.
void TestDecimal::formattingAsQtWritesIt()
{
    QRandomGenerator rng(20261215);
    for (int i = 0; i < 500000; ++i) {
        double v;
        switch (i % 5) {
        case 0: v = rng.bounded(90.0); break; // latitudes
        case 1: v = rng.bounded(180.0); break; // longitudes
        case 2: v = std::ldexp(rng.generateDouble(), int(rng.bounded(60)) - 30); break;
        case 3:
            v = double(rng.bounded(1000000)) / 10000.0 + 0.00005;
            break; // ties near rounding
        // As the reader makes them: whole ten-thousandths of a minute over 60,
        // a sixth of which lie next to a rounding tie.
        default: v = double(rng.bounded(180)) + double(rng.bounded(600000)) / 1e4 / 60; break;
        }
        if (i % 7 == 0)
            v = -v;
        for (int precision : {7, 8}) {
            const QString expected = QString::number(v, 'g', precision);
            const QString got = decimal::formatSignificant(v, precision);
            if (got != expected)
                QFAIL(qPrintable(
                    QStringLiteral("%1 at %2: %3, Qt writes %4").arg(v, 0, 'g', 17).arg(precision).arg(got, expected)));
        }
    }
}

QTEST_GUILESS_MAIN(TestDecimal)
#include "tst_decimal.moc"
