// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
//
// Window-wide keys. They are shortcuts of the window rather than keys of a
// focused widget: the buttons take no focus, and a player is driven from the
// keyboard wherever the mouse last clicked.

#include "mainwindow/drovana.h"

#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

namespace {
constexpr qint64 KeySeekMs = 5000;
} // namespace

void Drovana::SetUpShortcuts()
{
    const auto add = [this](const QKeySequence &keys, auto &&action) {
        auto *shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        // Held down, the arrows seek on; the play key should not flicker.
        shortcut->setAutoRepeat(keys == QKeySequence(Qt::Key_Left) || keys == QKeySequence(Qt::Key_Right));
        connect(shortcut, &QShortcut::activated, this, action);
    };
    // Through the button, so that its picture and the engine change together
    // exactly as for a click.
    add(QKeySequence(Qt::Key_Space), [this] { VideoPlay->click(); });
    add(QKeySequence(Qt::Key_Left), [this] { SeekBy(-KeySeekMs); });
    add(QKeySequence(Qt::Key_Right), [this] { SeekBy(KeySeekMs); });
    add(QKeySequence(Qt::Key_Escape), [this] { LeaveFullScreenVideo(); });
    add(QKeySequence(Qt::Key_F), [this] { fullscreen(); });
    add(QKeySequence(Qt::Key_PageUp), [this] { PlayPrevious(); });
    add(QKeySequence(Qt::Key_PageDown), [this] { PlayNext(); });
    add(QKeySequence::Open, [this] { OpenFiles(); });
}
