// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers

// The frameless window helper on a real top-level window of an X server
// (Xvfb, no window manager: a top-level's move() takes effect as asked).
// Drags are sent as mouse events with explicit global positions, so every
// step is exact; hovering goes through the window system like a real mouse.

#include "widgets/framelesshelper.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRubberBand>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// A window that counts the mouse events that reach it.
class Window : public QWidget
{
public:
    int presses = 0;
    int moves = 0;
    int releases = 0;

protected:
    void mousePressEvent(QMouseEvent *e) override
    {
        ++presses;
        QWidget::mousePressEvent(e);
    }
    void mouseMoveEvent(QMouseEvent *e) override
    {
        ++moves;
        QWidget::mouseMoveEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        ++releases;
        QWidget::mouseReleaseEvent(e);
    }
};

// A helper that counts how often its filter runs.
class CountingHelper : public FramelessHelper
{
public:
    int filtered = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove)
            ++filtered;
        return FramelessHelper::eventFilter(watched, event);
    }
};

// Window at left 200, top 150, right 799, bottom 549.
const QRect Home(200, 150, 600, 400);
const QSize Minimum(200, 150);

void send(QWidget *target, QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons held)
{
    const QPointF local = target->mapFromGlobal(QPointF(global));
    QMouseEvent event(type, local, local, QPointF(global), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Press at `from`, move through `path` and release at its end.
void drag(QWidget *target, QPoint from, const QList<QPoint> &path, Qt::MouseButton button = Qt::LeftButton)
{
    send(target, QEvent::MouseButtonPress, from, button, button);
    for (const QPoint &p : path)
        send(target, QEvent::MouseMove, p, Qt::NoButton, button);
    send(target, QEvent::MouseButtonRelease, path.isEmpty() ? from : path.last(), button, Qt::NoButton);
}

// Moves the X server's pointer, which then reports the motion like a real
// mouse: mouse moves (the window tracks the mouse) and hover moves.
void hover(const QWidget &w, QPoint local)
{
    QCursor::setPos(w.mapToGlobal(local));
}

// Unsetting a top-level's cursor leaves it an arrow (WA_SetCursor stays on
// for windows), so the shape is what tells.
bool hasResizeCursor(const QWidget &w)
{
    switch (w.cursor().shape()) {
    case Qt::SizeHorCursor:
    case Qt::SizeVerCursor:
    case Qt::SizeFDiagCursor:
    case Qt::SizeBDiagCursor: return true;
    default: return false;
    }
}

} // namespace

class TestFramelessWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dragInsideMoves();
    void dragCornerOrEdgeResizes_data();
    void dragCornerOrEdgeResizes();
    void dragBelowMinimumKeepsPreviousSize();
    void notResizableMovesInstead();
    void neitherMovableNorResizable();
    void rightButtonDoesNothing();
    void hoverShowsResizeCursor_data();
    void hoverShowsResizeCursor();
    void noResizeCursorWhenFillingScreen_data();
    void noResizeCursorWhenFillingScreen();
    void dragByChildThatIgnoresMouse();
    void outline_data();
    void outline();
    void attachTwiceKeepsOneRecordAndFilter();
    void detachRestoresFlagsAndVisibility_data();
    void detachRestoresFlagsAndVisibility();
    void windowDestroyedBeforeHelper();
    void parentedDialogStaysAWindow();

private:
    bool showAtHome();

    std::unique_ptr<FramelessHelper> helper;
    std::unique_ptr<Window> window;
};

bool TestFramelessWindow::showAtHome()
{
    // The pointer starts away from the window, so that hovering into it
    // brings an enter event and real motion, as a user's mouse would.
    const QPoint away(1800, 1000);
    QCursor::setPos(away);
    if (!QTest::qWaitFor([&] { return QCursor::pos() == away; }))
        return false;
    window->setMinimumSize(Minimum);
    window->setGeometry(Home);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return false;
    window->setGeometry(Home);
    return QTest::qWaitFor([&] { return window->frameGeometry() == Home; });
}

void TestFramelessWindow::init()
{
    FramelessHelper::SetEdgeWidth(5);
    helper = std::make_unique<FramelessHelper>();
    window = std::make_unique<Window>();
    helper->Attach(window.get());
}

void TestFramelessWindow::cleanup()
{
    // Let pending pointer motion reach the window it was meant for.
    QTest::qWait(20);
    window.reset();
    helper.reset();
}

void TestFramelessWindow::dragInsideMoves()
{
    QVERIFY(showAtHome());
    drag(window.get(), QPoint(500, 350), {QPoint(520, 360), QPoint(540, 380), QPoint(590, 400)});
    QTRY_COMPARE(window->frameGeometry(), Home.translated(90, 50));

    // The helper only watches: the window saw every event.
    QCOMPARE(window->presses, 1);
    QCOMPARE(window->moves, 3);
    QCOMPARE(window->releases, 1);

    // After the release, moving no longer drags.
    send(window.get(), QEvent::MouseMove, QPoint(100, 100), Qt::NoButton, Qt::NoButton);
    QTest::qWait(50);
    QCOMPARE(window->frameGeometry(), Home.translated(90, 50));
}

void TestFramelessWindow::dragCornerOrEdgeResizes_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QRect>("expected");

    auto edges = [](int l, int t, int r, int b) { return QRect(QPoint(l, t), QPoint(r, b)); };
    QTest::newRow("top-left") << QPoint(202, 152) << QPoint(150, 100) << edges(150, 100, 799, 549);
    QTest::newRow("top-right") << QPoint(797, 152) << QPoint(850, 100) << edges(200, 100, 850, 549);
    QTest::newRow("bottom-left") << QPoint(202, 547) << QPoint(150, 600) << edges(150, 150, 799, 600);
    QTest::newRow("bottom-right") << QPoint(797, 547) << QPoint(850, 600) << edges(200, 150, 850, 600);
    QTest::newRow("right edge, inwards") << QPoint(797, 350) << QPoint(700, 300) << edges(200, 150, 700, 549);
    QTest::newRow("top edge") << QPoint(500, 153) << QPoint(400, 200) << edges(200, 200, 799, 549);
}

void TestFramelessWindow::dragCornerOrEdgeResizes()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, to);
    QFETCH(QRect, expected);

    QVERIFY(showAtHome());
    // Two steps: the second starts from the geometry the first gave.
    const QPoint halfway = (press + to) / 2;
    drag(window.get(), press, {halfway, to});
    QTRY_COMPARE(window->frameGeometry(), expected);
    QCOMPARE(window->presses, 1);
    QCOMPARE(window->moves, 2);
    QCOMPARE(window->releases, 1);
}

void TestFramelessWindow::dragBelowMinimumKeepsPreviousSize()
{
    QVERIFY(showAtHome());
    const QPoint press(202, 350);
    send(window.get(), QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    send(window.get(), QEvent::MouseMove, QPoint(500, 350), Qt::NoButton, Qt::LeftButton);
    const QRect before(QPoint(500, 150), QPoint(799, 549)); // 300 wide
    QTRY_COMPARE(window->frameGeometry(), before);

    // 700..799 would be 100 wide, under the minimum of 200: the left edge
    // stays where the previous move put it, the right edge stays put.
    send(window.get(), QEvent::MouseMove, QPoint(700, 350), Qt::NoButton, Qt::LeftButton);
    QTest::qWait(50);
    QCOMPARE(window->frameGeometry(), before);

    // Back above the minimum, the edge follows again.
    send(window.get(), QEvent::MouseMove, QPoint(550, 350), Qt::NoButton, Qt::LeftButton);
    QTRY_COMPARE(window->frameGeometry(), QRect(QPoint(550, 150), QPoint(799, 549)));
    send(window.get(), QEvent::MouseButtonRelease, QPoint(550, 350), Qt::LeftButton, Qt::NoButton);
}

void TestFramelessWindow::notResizableMovesInstead()
{
    helper->SetResizable(false);
    QVERIFY(showAtHome());

    // A press on the left edge now grabs the window to move it.
    drag(window.get(), QPoint(202, 350), {QPoint(180, 340), QPoint(150, 330)});
    QTRY_COMPARE(window->frameGeometry(), Home.translated(-52, -20));

    hover(*window, QPoint(2, 200));
    QTest::qWait(50);
    QVERIFY(!hasResizeCursor(*window));
}

void TestFramelessWindow::neitherMovableNorResizable()
{
    helper->SetResizable(false);
    helper->SetMovable(false);
    QVERIFY(showAtHome());

    drag(window.get(), QPoint(500, 350), {QPoint(600, 400)});
    drag(window.get(), QPoint(797, 547), {QPoint(900, 650)});
    QTest::qWait(50);
    QCOMPARE(window->frameGeometry(), Home);
    QCOMPARE(window->presses, 2);

    hover(*window, QPoint(597, 397));
    QTest::qWait(50);
    QVERIFY(!hasResizeCursor(*window));
}

void TestFramelessWindow::rightButtonDoesNothing()
{
    QVERIFY(showAtHome());
    drag(window.get(), QPoint(500, 350), {QPoint(600, 400)}, Qt::RightButton);
    drag(window.get(), QPoint(797, 547), {QPoint(900, 650)}, Qt::RightButton);
    QTest::qWait(50);
    QCOMPARE(window->frameGeometry(), Home);
    QCOMPARE(window->presses, 2);
    QCOMPARE(window->releases, 2);

    // A right release does not end a left drag either.
    send(window.get(), QEvent::MouseButtonPress, QPoint(500, 350), Qt::LeftButton, Qt::LeftButton);
    send(window.get(), QEvent::MouseButtonRelease, QPoint(500, 350), Qt::RightButton, Qt::LeftButton);
    send(window.get(), QEvent::MouseMove, QPoint(510, 360), Qt::NoButton, Qt::LeftButton);
    QTRY_COMPARE(window->frameGeometry(), Home.translated(10, 10));
    send(window.get(), QEvent::MouseButtonRelease, QPoint(510, 360), Qt::LeftButton, Qt::NoButton);
}

void TestFramelessWindow::hoverShowsResizeCursor_data()
{
    QTest::addColumn<QPoint>("local");
    QTest::addColumn<int>("shape"); // -1: no cursor of the helper's

    QTest::newRow("top-left") << QPoint(1, 2) << int(Qt::SizeFDiagCursor);
    QTest::newRow("bottom-right") << QPoint(598, 398) << int(Qt::SizeFDiagCursor);
    QTest::newRow("top-right") << QPoint(598, 2) << int(Qt::SizeBDiagCursor);
    QTest::newRow("bottom-left") << QPoint(1, 398) << int(Qt::SizeBDiagCursor);
    QTest::newRow("left") << QPoint(3, 200) << int(Qt::SizeHorCursor);
    QTest::newRow("right") << QPoint(597, 200) << int(Qt::SizeHorCursor);
    QTest::newRow("top") << QPoint(300, 4) << int(Qt::SizeVerCursor);
    QTest::newRow("bottom") << QPoint(300, 397) << int(Qt::SizeVerCursor);
    QTest::newRow("inside") << QPoint(300, 200) << -1;
}

void TestFramelessWindow::hoverShowsResizeCursor()
{
    QFETCH(QPoint, local);
    QFETCH(int, shape);

    QVERIFY(showAtHome());
    // First over an edge, then to the point of the row.
    hover(*window, QPoint(3, 100));
    QTRY_VERIFY(hasResizeCursor(*window));
    hover(*window, local);
    if (shape < 0) {
        QTRY_VERIFY(!hasResizeCursor(*window));
    } else {
        QTRY_COMPARE(int(window->cursor().shape()), shape);
        QVERIFY(hasResizeCursor(*window));
    }
}

void TestFramelessWindow::noResizeCursorWhenFillingScreen_data()
{
    QTest::addColumn<bool>("fullScreen");
    QTest::newRow("maximised") << false;
    QTest::newRow("full screen") << true;
}

void TestFramelessWindow::noResizeCursorWhenFillingScreen()
{
    QFETCH(bool, fullScreen);

    QVERIFY(showAtHome());
    hover(*window, QPoint(3, 200));
    QTRY_VERIFY(hasResizeCursor(*window));

    // Without a window manager the state is set but the window keeps its
    // place, so the same pixel is still on the left edge of its frame.
    if (fullScreen)
        window->showFullScreen();
    else
        window->showMaximized();
    QTRY_VERIFY(fullScreen ? window->isFullScreen() : window->isMaximized());
    QCOMPARE(window->frameGeometry(), Home);

    hover(*window, QPoint(2, 210));
    QTRY_VERIFY(!hasResizeCursor(*window));
    hover(*window, QPoint(597, 397));
    QTest::qWait(50);
    QVERIFY(!hasResizeCursor(*window));

    // Back to normal, the edges work again.
    window->showNormal();
    QTRY_VERIFY(!window->isMaximized() && !window->isFullScreen());
    hover(*window, QPoint(597, 200));
    QTRY_COMPARE(window->cursor().shape(), Qt::SizeHorCursor);
}

void TestFramelessWindow::dragByChildThatIgnoresMouse()
{
    // A label ignores mouse presses, so they go on to the window: the main
    // window is dragged by its labels and bands. A button keeps its clicks.
    auto *label = new QLabel(QStringLiteral("title"), window.get());
    label->setGeometry(100, 100, 200, 40);
    auto *button = new QPushButton(QStringLiteral("ok"), window.get());
    button->setGeometry(100, 200, 100, 40);
    QSignalSpy clicked(button, &QPushButton::clicked);
    QVERIFY(showAtHome());

    drag(label, QPoint(350, 270), {QPoint(360, 290)});
    QTRY_COMPARE(window->frameGeometry(), Home.translated(10, 20));
    QCOMPARE(window->presses, 1);

    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(window->presses, 1);
    QCOMPARE(window->frameGeometry(), Home.translated(10, 20));
}

void TestFramelessWindow::outline_data()
{
    QTest::addColumn<bool>("resizeOutline");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QRect>("expected");

    QTest::newRow("move outline") << false << QPoint(500, 350) << Home.translated(40, 30);
    QTest::newRow("resize outline") << true << QPoint(797, 547) << QRect(QPoint(200, 150), QPoint(837, 577));
}

void TestFramelessWindow::outline()
{
    QFETCH(bool, resizeOutline);
    QFETCH(QPoint, press);
    QFETCH(QRect, expected);

    if (resizeOutline)
        helper->SetResizeOutline(true);
    else
        helper->SetMoveOutline(true);
    QVERIFY(showAtHome());

    send(window.get(), QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    send(window.get(), QEvent::MouseMove, press + QPoint(20, 15), Qt::NoButton, Qt::LeftButton);
    send(window.get(), QEvent::MouseMove, press + QPoint(40, 30), Qt::NoButton, Qt::LeftButton);

    QRubberBand *band = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *b = qobject_cast<QRubberBand *>(w))
            band = b;
    QVERIFY(band);
    QVERIFY(band->isVisible());
    QTRY_COMPARE(band->frameGeometry(), expected);
    QCOMPARE(window->frameGeometry(), Home); // the window waits for the release

    send(window.get(), QEvent::MouseButtonRelease, press + QPoint(40, 30), Qt::LeftButton, Qt::NoButton);
    QVERIFY(!band->isVisible());
    QTRY_COMPARE(window->frameGeometry(), expected);

    // Both options off: the band goes away.
    QPointer<QRubberBand> gone(band);
    helper->SetMoveOutline(false);
    helper->SetResizeOutline(false);
    QVERIFY(gone.isNull());
}

void TestFramelessWindow::attachTwiceKeepsOneRecordAndFilter()
{
    Window other;
    other.setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    const Qt::WindowFlags original = other.windowFlags();
    CountingHelper counting;
    counting.Attach(&other);
    counting.Attach(&other);

    send(&other, QEvent::MouseMove, QPoint(10, 10), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(counting.filtered, 1);
    QCOMPARE(other.moves, 1);

    // A second record would have saved the frameless flags as "original".
    counting.Detach(&other);
    QCOMPARE(other.windowFlags(), original);
    send(&other, QEvent::MouseMove, QPoint(10, 10), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(counting.filtered, 1);
    QCOMPARE(other.moves, 2);
}

void TestFramelessWindow::detachRestoresFlagsAndVisibility_data()
{
    QTest::addColumn<bool>("visible");
    QTest::newRow("shown") << true;
    QTest::newRow("hidden") << false;
}

void TestFramelessWindow::detachRestoresFlagsAndVisibility()
{
    QFETCH(bool, visible);

    Window other;
    other.setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    const Qt::WindowFlags original = other.windowFlags();
    other.setGeometry(Home);
    if (visible) {
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
    }

    FramelessHelper local;
    local.Attach(&other);
    QCOMPARE(other.windowFlags(), Qt::Window | Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
    QCOMPARE(other.isVisible(), visible);
    QVERIFY(other.testAttribute(Qt::WA_Hover));
    QVERIFY(other.hasMouseTracking());

    local.Detach(&other);
    QCOMPARE(other.windowFlags(), original);
    QCOMPARE(other.isVisible(), visible);
    QVERIFY(!other.testAttribute(Qt::WA_Hover));
    QVERIFY(!other.hasMouseTracking());

    // No longer managed: a drag does nothing; a second Detach is ignored.
    if (visible) {
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        const QRect before = other.frameGeometry();
        drag(&other, before.center(), {before.center() + QPoint(30, 30)});
        QTest::qWait(50);
        QCOMPARE(other.frameGeometry(), before);
    }
    local.Detach(&other);
    QCOMPARE(other.windowFlags(), original);
}

void TestFramelessWindow::windowDestroyedBeforeHelper()
{
    // The helper outlives the main window at exit; it must not touch the
    // dead window then, nor take a new widget for it.
    auto doomed = std::make_unique<Window>();
    helper->Attach(doomed.get());
    doomed.reset();
    Window next;
    const Qt::WindowFlags original = next.windowFlags();
    helper->Attach(&next);
    QVERIFY(next.windowFlags() & Qt::FramelessWindowHint);
    helper.reset();
    QCOMPARE(next.windowFlags(), original);
}

void TestFramelessWindow::parentedDialogStaysAWindow()
{
    // Given only the two frame hints, a widget with a parent would become an
    // embedded child; the helper keeps the window type.
    QWidget owner;
    QDialog dialog(&owner);
    FramelessHelper local;
    local.Attach(&dialog);
    QVERIFY(dialog.isWindow());
    QCOMPARE(dialog.windowType(), Qt::Dialog);
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
}

QTEST_MAIN(TestFramelessWindow)
#include "tst_frameless_window.moc"
