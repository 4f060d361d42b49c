// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers

// The video surface on its own: double-clicks and how it paints its background.

#include <QApplication>
#include <QSignalSpy>
#include <QStyleHints>
#include <QtTest>

#include "widgets/udoubleclickedwidget.h"

class TestSurfaceWidget : public QObject
{
    Q_OBJECT

private slots:
    void doubleClickAnyButton_data();
    void doubleClickAnyButton();
    void singleClicksAreNoDoubleClick();
    void paintsBackground_data();
    void paintsBackground();
};

void TestSurfaceWidget::doubleClickAnyButton_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void TestSurfaceWidget::doubleClickAnyButton()
{
    QFETCH(Qt::MouseButton, button);
    UDoubleClickedWidget surface;
    surface.resize(320, 180);
    surface.show();
    QVERIFY(QTest::qWaitForWindowExposed(&surface));
    QSignalSpy spy(&surface, &UDoubleClickedWidget::doubleclicked);

    // Through the window, so Qt itself turns the second press into a double-click.
    QTest::mouseDClick(surface.windowHandle(), button, Qt::NoModifier, QPoint(30, 150));
    QCOMPARE(spy.count(), 1);
    QTest::mouseDClick(surface.windowHandle(), button, Qt::NoModifier, QPoint(300, 10));
    QCOMPARE(spy.count(), 2);
}

void TestSurfaceWidget::singleClicksAreNoDoubleClick()
{
    UDoubleClickedWidget surface;
    surface.resize(320, 180);
    surface.show();
    QVERIFY(QTest::qWaitForWindowExposed(&surface));
    QSignalSpy spy(&surface, &UDoubleClickedWidget::doubleclicked);

    QTest::mouseClick(surface.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    // Far enough apart in time that Qt cannot pair them into a double-click.
    QTest::mouseClick(surface.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100),
                      QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
    QCOMPARE(spy.count(), 0);
}

void TestSurfaceWidget::paintsBackground_data()
{
    QTest::addColumn<QString>("styleSheet");
    QTest::addColumn<QColor>("expected");
    // The skin gives "VideoWindow" its background by object name; a plain
    // QWidget subclass shows it only if it paints through the style.
    QTest::newRow("skin background by object name")
        << "#VideoWindow { background-color: rgb(200, 20, 40); }" << QColor(200, 20, 40);
    QTest::newRow("skin background image")
        << "#VideoWindow { background-image: url(:/tst/green.png); }" << QColor(0, 160, 0);
    QTest::newRow("no skin: palette background") << "" << QColor(10, 90, 170);
}

void TestSurfaceWidget::paintsBackground()
{
    QFETCH(QString, styleSheet);
    QFETCH(QColor, expected);

    QWidget window;
    window.resize(400, 300);
    auto *surface = new UDoubleClickedWidget(&window);
    surface->setObjectName(QStringLiteral("VideoWindow"));
    surface->setGeometry(50, 50, 200, 120);
    QPalette palette = surface->palette();
    palette.setColor(QPalette::Window, QColor(10, 90, 170));
    surface->setPalette(palette);
    window.setStyleSheet(styleSheet);

    QTemporaryDir dir;
    if (styleSheet.contains(QLatin1String(":/tst/green.png"))) {
        // A real image file behind the url, as the skin's compiled-in splash is.
        QImage green(8, 8, QImage::Format_RGB32);
        green.fill(QColor(0, 160, 0));
        QVERIFY(green.save(dir.filePath(QStringLiteral("green.png"))));
        window.setStyleSheet(
            QString(styleSheet).replace(QLatin1String(":/tst/green.png"), dir.filePath(QStringLiteral("green.png"))));
    }

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage shot = surface->grab().toImage();
    QCOMPARE(shot.pixelColor(shot.width() / 2, shot.height() / 2), expected);
    QCOMPARE(shot.pixelColor(2, 2), expected);
}

QTEST_MAIN(TestSurfaceWidget)
#include "tst_surfacewidget.moc"
