// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "widgets/udoubleclickedwidget.h"

#include <QPainter>
#include <QStyleOption>

UDoubleClickedWidget::UDoubleClickedWidget(QWidget *parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
}

void UDoubleClickedWidget::mouseDoubleClickEvent(QMouseEvent *)
{
    // Any button toggles full screen; the base class is skipped on purpose.
    emit doubleclicked();
}

void UDoubleClickedWidget::paintEvent(QPaintEvent *)
{
    // A plain QWidget subclass ignores style sheet backgrounds unless it draws
    // PE_Widget itself; this is what makes the skin's splash picture appear.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
