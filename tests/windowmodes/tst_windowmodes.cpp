// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers

// The window modes of the real main window on a real X server: normal,
// maximised (the whole layout stretched over the screen) and full-screen
// video (the video surface alone over the screen). A bare Xvfb has no window
// manager, and without one a full-screen request only sets the state while
// the window keeps its size; so the test runs openbox on its display.

#include "mainwindow/drovana.h"
#include "tests/support/skin.h"
#include "widgets/framelesshelper.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtGui/QScreen>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

#include <memory>

namespace {

const QRect Screen(0, 0, 1920, 1080);
// 1115 x 670 centred on the 1920 x 1080 screen.
const QRect NormalPlace(402, 205, 1115, 670);
// Where the layout puts the video surface at 1115 x 670 and at 1920 x 1080.
const QRect VideoAtNormal(5, 55, 640, 360);
const QRect VideoAtScreen(5, 55, 1920 - 475, 1080 - 310);

enum class Mode {
    Normal,
    Maximised,
    VideoFullScreen
};

// Sends a mouse event the way a real pointer's would travel: to the child
// under the point (the title band strips, the video surface), from which Qt
// hands an unhandled event on to the window.
struct Target
{
    QWidget *widget;
    QPoint pos;
};

Target targetAt(QWidget *window, QPoint p)
{
    if (QWidget *child = window->childAt(p))
        return {child, child->mapFrom(window, p)};
    return {window, p};
}

} // namespace

class TestWindowModes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void maximiseAndRestoreByButton();
    void titleBandDoubleClick_data();
    void titleBandDoubleClick();
    void fullScreenVideo_data();
    void fullScreenVideo();
    void dragOnTitleBand_data();
    void dragOnTitleBand();

private:
    void verifyMode(Mode mode);
    void doubleClick(QWidget *target, QPoint pos, Qt::MouseButton button);
    void clickMaxButton();
    void enter(Mode mode);

    QProcess WindowManager;
    std::unique_ptr<Drovana> Window;
    QWidget *Video = nullptr;
    QPushButton *MaxButton = nullptr;
};

void TestWindowModes::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), Screen);

    // openbox inherits DISPLAY; it is up once it has announced itself on the
    // root window.
    WindowManager.setProgram(QStringLiteral("openbox"));
    WindowManager.setArguments({QStringLiteral("--sm-disable")});
    WindowManager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    WindowManager.start();
    QVERIFY2(WindowManager.waitForStarted(), qPrintable(WindowManager.errorString()));
    auto windowManagerUp = [] {
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        return xprop.waitForFinished(5000) && xprop.readAllStandardOutput().contains("window id");
    };
    QTRY_VERIFY_WITH_TIMEOUT(windowManagerUp(), 10000);

    // The window finds its pages and run-time button pictures under the
    // working directory, as the program does in its run folder.
    QVERIFY(QDir::setCurrent(QStringLiteral(DROVANA_RUN_DIR)));
    Window = std::make_unique<Drovana>(nullptr, DrovanaOptions{{"--vout=dummy", "--aout=dummy"}, {}});
    QVERIFY(applySkin(*Window));
    Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(Window.get()));

    Video = Window->findChild<QWidget *>(QStringLiteral("VideoWindow"));
    MaxButton = Window->findChild<QPushButton *>(QStringLiteral("WindowMax"));
    QVERIFY(Video);
    QVERIFY(MaxButton);
    verifyMode(Mode::Normal);
}

void TestWindowModes::cleanupTestCase()
{
    Window.reset();
    if (WindowManager.state() != QProcess::NotRunning) {
        WindowManager.terminate();
        if (!WindowManager.waitForFinished(5000))
            WindowManager.kill();
        WindowManager.waitForFinished(5000);
    }
}

// Every test starts from the normal window at its place.
void TestWindowModes::init()
{
    if (Window->isFullScreen()) {
        if (Window->windowStatus()->Maximized == 1)
            QMetaObject::invokeMethod(Window.get(), "MaxWindow");
        else
            QMetaObject::invokeMethod(Window.get(), "fullscreen");
    }
    // A move before the window manager has restored the normal size would
    // make the screen size the window's normal size.
    QTRY_COMPARE(Window->size(), NormalPlace.size());
    if (Window->pos() != NormalPlace.topLeft())
        Window->move(NormalPlace.topLeft());
    verifyMode(Mode::Normal);
}

// What each mode means for the window, its video surface, the maximise
// button and the frameless helper.
void TestWindowModes::verifyMode(Mode mode)
{
    const bool filled = mode != Mode::Normal;
    if (filled)
        QTRY_COMPARE(Window->geometry(), Screen);
    else
        QTRY_COMPARE(Window->geometry(), NormalPlace);

    const QRect video = mode == Mode::VideoFullScreen ? QRect(QPoint(0, 0), Screen.size())
        : mode == Mode::Maximised                     ? VideoAtScreen
                                                      : VideoAtNormal;
    // The layout follows the resize that the window manager makes after the
    // state change, so it may come a moment after the window's own size.
    QTRY_COMPARE(Video->geometry(), video);
    if (mode == Mode::VideoFullScreen) {
        // Nothing of the rest of the window shows: the surface lies above
        // the title band, the window buttons and the tables.
        for (QPoint p : {QPoint(10, 10), QPoint(1900, 5), QPoint(960, 25), QPoint(200, 1000), QPoint(1900, 1070)})
            QCOMPARE(Window->childAt(p), Video);
    }

    const bool maximised = mode == Mode::Maximised;
    QCOMPARE(Window->windowStatus()->Maximized, maximised ? 1 : 0);
    QCOMPARE(Window->maxButtonIsMax(), maximised ? 0 : 1);
    QCOMPARE(MaxButton->objectName(), maximised ? QStringLiteral("WindowNormal") : QStringLiteral("WindowMax"));
    QCOMPARE(Window->frameless()->IsMovable(), !filled);
    QCOMPARE(Window->frameless()->IsResizable(), !filled);
}

// QTest's double-click leaves the button marked as held; the release ends
// the gesture as a real pointer would.
void TestWindowModes::doubleClick(QWidget *target, QPoint pos, Qt::MouseButton button)
{
    QTest::mouseDClick(target, button, {}, pos);
    QTest::mouseRelease(target, button, {}, pos);
}

void TestWindowModes::clickMaxButton()
{
    QVERIFY(MaxButton->isVisible());
    QTest::mouseClick(MaxButton, Qt::LeftButton);
}

void TestWindowModes::enter(Mode mode)
{
    if (mode == Mode::Maximised)
        clickMaxButton();
    else if (mode == Mode::VideoFullScreen)
        doubleClick(Video, Video->rect().center(), Qt::LeftButton);
    verifyMode(mode);
}

void TestWindowModes::maximiseAndRestoreByButton()
{
    clickMaxButton();
    verifyMode(Mode::Maximised);
    if (QTest::currentTestFailed())
        return;
    // The same button, now named "WindowNormal", at the new top right corner.
    QCOMPARE(MaxButton->geometry(), QRect(1920 - 45, 0, 20, 20));
    clickMaxButton();
    verifyMode(Mode::Normal);
    QCOMPARE(MaxButton->geometry(), QRect(1115 - 45, 0, 20, 20));
}

void TestWindowModes::titleBandDoubleClick_data()
{
    QTest::addColumn<bool>("fromMaximised");
    QTest::addColumn<QPoint>("point"); // in window coordinates
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("toggles");

    const int W = NormalPlace.width();
    QTest::newRow("band top left") << false << QPoint(6, 6) << int(Qt::LeftButton) << true;
    QTest::newRow("band middle") << false << QPoint(W / 2, 25) << int(Qt::LeftButton) << true;
    QTest::newRow("band bottom row") << false << QPoint(300, 49) << int(Qt::LeftButton) << true;
    QTest::newRow("band right end") << false << QPoint(W - 7, 25) << int(Qt::LeftButton) << true;
    QTest::newRow("below the band") << false << QPoint(300, 50) << int(Qt::LeftButton) << false;
    QTest::newRow("top edge") << false << QPoint(300, 5) << int(Qt::LeftButton) << false;
    QTest::newRow("left edge") << false << QPoint(5, 25) << int(Qt::LeftButton) << false;
    QTest::newRow("right edge") << false << QPoint(W - 6, 25) << int(Qt::LeftButton) << false;
    QTest::newRow("right button") << false << QPoint(W / 2, 25) << int(Qt::RightButton) << false;
    QTest::newRow("restores maximised") << true << QPoint(1920 / 2, 25) << int(Qt::LeftButton) << true;
    QTest::newRow("maximised right end") << true << QPoint(1920 - 7, 25) << int(Qt::LeftButton) << true;
    QTest::newRow("maximised below band") << true << QPoint(1920 / 2, 50) << int(Qt::LeftButton) << false;
}

void TestWindowModes::titleBandDoubleClick()
{
    QFETCH(bool, fromMaximised);
    QFETCH(QPoint, point);
    QFETCH(int, button);
    QFETCH(bool, toggles);

    const Mode before = fromMaximised ? Mode::Maximised : Mode::Normal;
    const Mode toggled = fromMaximised ? Mode::Normal : Mode::Maximised;
    enter(before);
    if (QTest::currentTestFailed())
        return;

    const Target t = targetAt(Window.get(), point);
    // The band's strips and the empty gap below them hand the event on to
    // the window; a button there would keep it.
    QVERIFY2(!qobject_cast<QPushButton *>(t.widget), qPrintable(t.widget->objectName()));
    doubleClick(t.widget, t.pos, Qt::MouseButton(button));
    // A toggle changes the maximised flag at once; the window follows.
    QCOMPARE(Window->windowStatus()->Maximized, (toggles ? toggled : before) == Mode::Maximised ? 1 : 0);
    verifyMode(toggles ? toggled : before);
}

void TestWindowModes::fullScreenVideo_data()
{
    QTest::addColumn<bool>("fromMaximised");
    QTest::addColumn<int>("button");

    QTest::newRow("from normal") << false << int(Qt::LeftButton);
    QTest::newRow("from maximised") << true << int(Qt::LeftButton);
    QTest::newRow("right button") << false << int(Qt::RightButton);
}

void TestWindowModes::fullScreenVideo()
{
    QFETCH(bool, fromMaximised);
    QFETCH(int, button);

    enter(fromMaximised ? Mode::Maximised : Mode::Normal);
    if (QTest::currentTestFailed())
        return;

    doubleClick(Video, Video->rect().center(), Qt::MouseButton(button));
    // Entering from the maximised window restores it first: the maximise
    // button shows its maximise picture again.
    verifyMode(Mode::VideoFullScreen);
    if (QTest::currentTestFailed())
        return;

    // Back by a double-click anywhere on the surface, here on what was the
    // title band; always to the normal window at its old place.
    doubleClick(Video, QPoint(960, 25), Qt::MouseButton(button));
    verifyMode(Mode::Normal);
}

void TestWindowModes::dragOnTitleBand_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("moves");

    QTest::newRow("normal") << int(Mode::Normal) << true;
    QTest::newRow("maximised") << int(Mode::Maximised) << false;
    QTest::newRow("full-screen video") << int(Mode::VideoFullScreen) << false;
}

void TestWindowModes::dragOnTitleBand()
{
    QFETCH(int, mode);
    QFETCH(bool, moves);

    enter(Mode(mode));
    if (QTest::currentTestFailed())
        return;

    const QRect before = Window->geometry();
    const QPoint from(500, 25);
    const QPoint by(100, 40);
    const Target t = targetAt(Window.get(), from);
    QTest::mousePress(t.widget, Qt::LeftButton, {}, t.pos);
    QTest::mouseMove(t.widget, t.pos + by);
    QTest::mouseRelease(t.widget, Qt::LeftButton, {}, t.pos + by);

    if (moves) {
        QTRY_COMPARE(Window->geometry(), before.translated(by));
    } else {
        // Give a move that should not happen the time it would need to
        // reach the window manager and come back.
        QTest::qWait(300);
        QCOMPARE(Window->geometry(), before);
        verifyMode(Mode(mode));
    }
}

int main(int argc, char *argv[])
{
    // As the program does: only the video surface gets a native window.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QApplication app(argc, argv);
    TestWindowModes test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowmodes.moc"
