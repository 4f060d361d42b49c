// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include <QObject>

#include <memory>

class QWidget;

// Gives a frameless top-level widget back what the window manager's frame
// did: drag its inside to move it, drag an edge or corner to resize it, and
// see a resize cursor over the edges. It only watches (through an event
// filter) and never consumes an event, so the window and its children see
// every event as before.
class FramelessHelper : public QObject
{
public:
    explicit FramelessHelper(QObject *parent = nullptr);
    ~FramelessHelper() override;

    // Removes the frame and starts managing the widget; a second Attach of
    // the same widget does nothing.
    void Attach(QWidget *window);
    // Gives the widget back its flags and visibility; ignored if not attached.
    void Detach(QWidget *window);

    void SetMovable(bool movable);
    bool IsMovable() const;
    void SetResizable(bool resizable);
    bool IsResizable() const;
    // With an outline option on, a rubber band shows the new geometry during
    // the drag and the window takes it only on release.
    void SetMoveOutline(bool outline);
    bool HasMoveOutline() const;
    void SetResizeOutline(bool outline);
    bool HasResizeOutline() const;

    // Width of the edge bands in pixels, shared by every helper of the
    // process (default 5). Negative values are ignored.
    static void SetEdgeWidth(int width);
    static int EdgeWidth();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
