// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers

// The engine drawing real video into the surface's native X window, on a real
// X server (Xvfb), and mouse input still reaching the surface over the picture.

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

#include "playback/uvlcwrapper.h"
#include "widgets/udoubleclickedwidget.h"

namespace {

// A clip of one solid colour: wherever the video shows, the screen is magenta.
const QString magentaClip = QStringLiteral(DROVANA_SAMPLES_DIR "/card/DCIM/100MEDIA/MOVI0003.MP4");
constexpr int timeout = 20000;

bool isMagenta(const QColor &c)
{
    // YUV 4:2:0 round trip: close to (255, 0, 255), not exact.
    return c.red() > 200 && c.green() < 60 && c.blue() > 200;
}

// Share of magenta pixels in a rectangle of the screen, from the X server's
// own picture (the root window), where libVLC's output is composed in.
double magentaShare(const QRect &global)
{
    const QImage shot = QGuiApplication::primaryScreen()
                            ->grabWindow(0, global.x(), global.y(), global.width(), global.height())
                            .toImage();
    if (shot.isNull())
        return -1.0;
    qint64 hits = 0;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2)
            hits += isMagenta(shot.pixelColor(x, y)) ? 1 : 0;
    return double(hits) / double(((shot.width() + 1) / 2) * ((shot.height() + 1) / 2));
}

} // namespace

class TestVideoSurface : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void videoShowsInsideSurface();

private:
    QWidget window;
    UDoubleClickedWidget *surface = nullptr;
};

void TestVideoSurface::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(QFileInfo::exists(magentaClip));

    // Laid out as the main window does: the surface is a child of the window,
    // with a dark frame around it to tell inside from outside.
    window.setStyleSheet(QStringLiteral("QWidget#Frame { background: rgb(30, 30, 30); }"));
    window.setObjectName(QStringLiteral("Frame"));
    window.setGeometry(100, 100, 800, 500);
    surface = new UDoubleClickedWidget(&window);
    surface->setObjectName(QStringLiteral("VideoWindow"));
    surface->setGeometry(80, 60, 480, 270);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
}

void TestVideoSurface::videoShowsInsideSurface()
{
    const QRect inside(surface->mapToGlobal(QPoint(0, 0)), surface->size());
    const QRect rightOfIt(surface->mapToGlobal(QPoint(surface->width() + 20, 0)), QSize(100, surface->height()));
    QCOMPARE(magentaShare(inside), 0.0); // nothing of the clip before it plays

    // Real video output this time; only the sound goes nowhere.
    UVlcWrapper engine(nullptr, {QStringLiteral("--aout=dummy")});
    QVERIFY(engine.IsReady());
    engine.SetVideoWindow(surface->winId());
    engine.AddMedia(magentaClip);
    engine.SetIndex(0);
    QCOMPARE(engine.PlayAtIndex(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(engine.GetState(), libvlc_Playing, timeout);

    // 16:9 video in a 16:9 surface: the picture fills it, and stays inside it.
    QTRY_VERIFY_WITH_TIMEOUT(magentaShare(inside) > 0.95, timeout);
    QCOMPARE(magentaShare(rightOfIt), 0.0);

    // Real X input over the picture: the double-click still reaches the surface.
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xdotool.isEmpty())
        QSKIP("xdotool is not installed");
    QSignalSpy spy(surface, &UDoubleClickedWidget::doubleclicked);
    const QPoint centre = inside.center();
    QCOMPARE(QProcess::execute(xdotool,
                               {"mousemove", "--sync", QString::number(centre.x()), QString::number(centre.y()),
                                "click", "--repeat", "2", "--delay", "80", "1"}),
             0);
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, timeout);

    engine.Stop();
    QCOMPARE(engine.GetState(), libvlc_Error);
}

int main(int argc, char **argv)
{
    // As the program does: a native surface must not turn its siblings native.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QApplication app(argc, argv);
    TestVideoSurface test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_videosurface.moc"
