// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "widgets/framelesshelper.h"

#include "widgets/frameless_geometry.h"

#include <QEvent>
#include <QHash>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QRubberBand>
#include <QWidget>

using frameless::EdgeHit;

namespace {

int g_edgeWidth = 5;

// The helper's options. Every record points at them and reads them on each
// event, so a change takes effect at once.
struct HelperSettings
{
    bool movable = true;
    bool resizable = true;
    bool resizeOutline = false;
    bool moveOutline = false;
};

struct ManagedWindow;

} // namespace

struct FramelessHelper::Private : HelperSettings
{
    QHash<QWidget *, ManagedWindow *> windows;
};

namespace {

// What the helper keeps for one attached window.
struct ManagedWindow
{
    ManagedWindow(HelperSettings *settings, QWidget *window);
    // Gives the window back its flags; `windowAlive` is false when the window
    // is already being destroyed and must not be touched.
    void restore(bool windowAlive);

    void updateOutline();
    void handle(QEvent *event);
    void press(QMouseEvent *event);
    void releaseButton(QMouseEvent *event);
    void moveTo(QPoint global);
    void resizeTo(QPoint global);
    void updateCursor(QPoint global);

    HelperSettings *settings;
    QRubberBand *outline = nullptr;
    bool leftButtonPressed = false;
    QWidget *window;
    QPoint grabPosition;
    EdgeHit pressHit;
    EdgeHit hoverHit;
    bool cursorChanged = false;
    Qt::WindowFlags savedFlags;
    QMetaObject::Connection destroyedConnection;
};

} // namespace

ManagedWindow::ManagedWindow(HelperSettings *s, QWidget *w)
    : settings(s),
      window(w),
      savedFlags(w->windowFlags())
{
    const bool visible = window->isVisible();
    window->setAttribute(Qt::WA_MouseTracking, true);
    // The window type is kept: a parented dialog given only the two hints
    // would turn into an embedded child widget.
    window->setWindowFlags(window->windowType() | Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
    window->setAttribute(Qt::WA_Hover, true);
    updateOutline();
    // Changing the flags hides the window.
    window->setVisible(visible);
}

void ManagedWindow::restore(bool windowAlive)
{
    if (windowAlive) {
        const bool visible = window->isVisible();
        window->setAttribute(Qt::WA_MouseTracking, false);
        window->setWindowFlags(savedFlags);
        window->setAttribute(Qt::WA_Hover, false);
        window->setVisible(visible);
    }
    delete outline;
    outline = nullptr;
}

void ManagedWindow::updateOutline()
{
    if (settings->moveOutline || settings->resizeOutline) {
        // No parent: the band floats as a top-level of its own, so it can
        // reach outside the window it outlines.
        if (!outline)
            outline = new QRubberBand(QRubberBand::Rectangle);
    } else {
        delete outline;
        outline = nullptr;
    }
}

void ManagedWindow::handle(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: press(static_cast<QMouseEvent *>(event)); break;
    case QEvent::MouseButtonRelease: releaseButton(static_cast<QMouseEvent *>(event)); break;
    case QEvent::MouseMove: {
        const QPoint global = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        if (leftButtonPressed) {
            // The options are read on every move: switching them during a
            // drag takes effect at the next move.
            if (settings->resizable && pressHit.any)
                resizeTo(global);
            else if (settings->movable)
                moveTo(global);
        } else if (settings->resizable) {
            updateCursor(global);
        }
        break;
    }
    case QEvent::HoverMove:
        if (settings->resizable) {
            const QPoint local = static_cast<QHoverEvent *>(event)->position().toPoint();
            updateCursor(window->mapToGlobal(local));
        }
        break;
    case QEvent::Leave:
        if (!leftButtonPressed)
            window->unsetCursor();
        break;
    default: break;
    }
}

void ManagedWindow::press(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    leftButtonPressed = true;
    const QRect frame = window->frameGeometry();
    const QPoint global = event->globalPosition().toPoint();
    pressHit = frameless::HitEdges(global, frame, g_edgeWidth);
    grabPosition = global - frame.topLeft();
    if (outline && ((pressHit.any && settings->resizeOutline) || (!pressHit.any && settings->moveOutline))) {
        outline->setGeometry(frame);
        outline->show();
    }
}

void ManagedWindow::releaseButton(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    leftButtonPressed = false;
    pressHit = EdgeHit();
    if (outline && outline->isVisible()) {
        outline->hide();
        window->setGeometry(outline->geometry());
    }
}

void ManagedWindow::moveTo(QPoint global)
{
    const QPoint topLeft = global - grabPosition;
    if (settings->moveOutline && outline)
        outline->move(topLeft);
    else
        window->move(topLeft);
}

void ManagedWindow::resizeTo(QPoint global)
{
    const bool toOutline = settings->resizeOutline && outline;
    const QRect start = toOutline ? outline->frameGeometry() : window->frameGeometry();
    const auto target = frameless::ResizedGeometry(start, pressHit, global, window->minimumSize());
    if (!target)
        return;
    if (toOutline)
        outline->setGeometry(*target);
    else
        window->setGeometry(*target);
}

void ManagedWindow::updateCursor(QPoint global)
{
    // A window that fills the screen cannot be resized by its edges. The
    // mark stays set, so the cursor is unset again once the window is back.
    if (window->isFullScreen() || window->isMaximized()) {
        if (cursorChanged)
            window->unsetCursor();
        return;
    }
    hoverHit = frameless::HitEdges(global, window->frameGeometry(), g_edgeWidth);
    if (const auto shape = frameless::ResizeCursor(hoverHit)) {
        window->setCursor(*shape);
        cursorChanged = true;
    } else if (cursorChanged) {
        window->unsetCursor();
        cursorChanged = false;
    }
}

FramelessHelper::FramelessHelper(QObject *parent)
    : QObject(parent),
      d(std::make_unique<Private>())
{ }

FramelessHelper::~FramelessHelper()
{
    for (ManagedWindow *record : std::as_const(d->windows)) {
        QObject::disconnect(record->destroyedConnection);
        record->window->removeEventFilter(this);
        record->restore(true);
        delete record;
    }
    d->windows.clear();
}

void FramelessHelper::Attach(QWidget *window)
{
    if (!window || d->windows.contains(window))
        return;
    auto *record = new ManagedWindow(d.get(), window);
    d->windows.insert(window, record);
    window->installEventFilter(this);
    // A window may die before the helper (the helper outlives the main window
    // at exit). Forget it then, so that nothing later touches a dead widget
    // and a new widget at the same address is not taken for it.
    record->destroyedConnection = connect(window, &QObject::destroyed, this, [this, window] {
        if (ManagedWindow *gone = d->windows.take(window)) {
            gone->restore(false);
            delete gone;
        }
    });
}

void FramelessHelper::Detach(QWidget *window)
{
    ManagedWindow *record = d->windows.take(window);
    if (!record)
        return;
    QObject::disconnect(record->destroyedConnection);
    window->removeEventFilter(this);
    record->restore(true);
    delete record;
}

void FramelessHelper::SetMovable(bool movable)
{
    d->movable = movable;
}

bool FramelessHelper::IsMovable() const
{
    return d->movable;
}

void FramelessHelper::SetResizable(bool resizable)
{
    d->resizable = resizable;
}

bool FramelessHelper::IsResizable() const
{
    return d->resizable;
}

void FramelessHelper::SetMoveOutline(bool outline)
{
    d->moveOutline = outline;
    for (ManagedWindow *record : std::as_const(d->windows))
        record->updateOutline();
}

bool FramelessHelper::HasMoveOutline() const
{
    return d->moveOutline;
}

void FramelessHelper::SetResizeOutline(bool outline)
{
    d->resizeOutline = outline;
    for (ManagedWindow *record : std::as_const(d->windows))
        record->updateOutline();
}

bool FramelessHelper::HasResizeOutline() const
{
    return d->resizeOutline;
}

void FramelessHelper::SetEdgeWidth(int width)
{
    if (width >= 0)
        g_edgeWidth = width;
}

int FramelessHelper::EdgeWidth()
{
    return g_edgeWidth;
}

bool FramelessHelper::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Leave:
    case QEvent::HoverMove:
        if (!d->windows.isEmpty()) {
            if (ManagedWindow *record = d->windows.value(qobject_cast<QWidget *>(watched)))
                record->handle(event);
        }
        break;
    default: break;
    }
    // Watching only: the window and its children still get every event.
    return false;
}
