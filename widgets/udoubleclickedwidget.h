// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include <QWidget>

// The video surface: libVLC renders into its native window. It paints itself
// through the style so that the skin's background for "VideoWindow" shows
// while no video covers it, and reports double-clicks (any mouse button).
class UDoubleClickedWidget : public QWidget
{
    Q_OBJECT

public:
    explicit UDoubleClickedWidget(QWidget *parent = nullptr);

signals:
    void doubleclicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
