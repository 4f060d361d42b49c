// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "widgets/udoubleclickedwidget.h"

#include "widgets/channellayout.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

namespace {

// A window only libVLC paints: Qt neither fills nor flushes anything into it.
class PictureWindow : public QWidget
{
public:
    explicit PictureWindow(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_NativeWindow);
        setAttribute(Qt::WA_PaintOnScreen);
        setAttribute(Qt::WA_NoSystemBackground);
        setAttribute(Qt::WA_OpaquePaintEvent);
        // Double-clicks over the picture are the surface's.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QPaintEngine *paintEngine() const override { return nullptr; }

protected:
    void paintEvent(QPaintEvent *) override { }
};

} // namespace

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

QWidget *UDoubleClickedWidget::Picture(int i)
{
    while (Pictures.size() <= i) {
        // libVLC paints it, never Qt: no background of Qt's over the video,
        // and an X window without one keeps what is under it on the screen
        // until libVLC draws, so a change of pictures shows no flash.
        auto *picture = new PictureWindow(this);
        picture->setObjectName(QStringLiteral("VideoPicture%1").arg(Pictures.size()));
        picture->setGeometry(rect());
        // Another camera's picture shows once it has a place.
        picture->setVisible(PicturesShown && Pictures.size() < 2);
        Pictures.append(picture);
    }
    return Pictures.at(i);
}

void UDoubleClickedWidget::RaisePicture(int i)
{
    Picture(i)->raise();
    const int p = PictureOfWindow(i);
    while (Turns.size() <= p)
        Turns.append(0);
    Turns[p] = i - FirstWindowOf(p);
    // A large picture's turn must not cover the small pictures.
    Restack = true;
    PlaceChannels();
}

void UDoubleClickedWidget::ShowPictures(bool shown)
{
    PicturesShown = shown;
    PlaceChannels();
}

void UDoubleClickedWidget::resizeEvent(QResizeEvent *)
{
    PlaceChannels();
}

void UDoubleClickedWidget::mousePressEvent(QMouseEvent *event)
{
    if (Names.size() > 1) {
        const int p = channellayout::pictureAt(Places(), Grid ? -1 : Large, event->position().toPoint());
        if (p >= 0 && p != Large)
            emit pictureClicked(p);
    }
    QWidget::mousePressEvent(event);
}

void UDoubleClickedWidget::SetChannels(const QStringList &names, int large, bool grid)
{
    Names = names;
    Large = large >= 0 && large < names.size() ? large : 0;
    Grid = grid;
    while (Messages.size() < Names.size())
        Messages.append(QString());
    PlaceChannels();
}

void UDoubleClickedWidget::SetChannelTurn(int picture, int turn)
{
    if (picture < 0 || (turn != 0 && turn != 1))
        return;
    if (picture < Turns.size() ? Turns.at(picture) == turn : turn == 0)
        return;
    RaisePicture(FirstWindowOf(picture) + turn);
}

void UDoubleClickedWidget::SetChannelMessage(int picture, const QString &text)
{
    while (Messages.size() <= picture)
        Messages.append(QString());
    if (picture < 0 || Messages.at(picture) == text)
        return;
    Messages[picture] = text;
    PlaceChannels();
}

QList<QRect> UDoubleClickedWidget::Places() const
{
    const int count = qMax<int>(1, int(Names.size()));
    if (count == 1)
        return {rect()};
    return Grid ? channellayout::grid(size(), count) : channellayout::pictureInPicture(size(), count, Large);
}

QRect UDoubleClickedWidget::ChannelPlace(int picture) const
{
    const QList<QRect> places = Places();
    return picture >= 0 && picture < places.size() ? places.at(picture) : QRect();
}

QList<QWidget *> UDoubleClickedWidget::WindowsOf(int picture)
{
    // A camera's two players take turns: the one showing raised last.
    const int turn = picture < Turns.size() ? Turns.at(picture) : 0;
    const int first = FirstWindowOf(picture);
    return {Picture(first + 1 - turn), Picture(first + turn)};
}

void UDoubleClickedWidget::PlaceChannels()
{
    const QList<QRect> places = Places();
    const int count = int(places.size());
    const bool several = count > 1;
    // Pictures of cameras no longer there are hidden, not destroyed: their
    // players stay bound to them.
    for (int i = 0; i < Pictures.size(); ++i) {
        const int p = PictureOfWindow(i);
        const QRect place = p < count ? places.at(p) : QRect();
        const bool message = p < Messages.size() && !Messages.at(p).isEmpty() && several;
        Pictures.at(i)->setGeometry(place);
        Pictures.at(i)->setVisible(PicturesShown && !place.isEmpty() && !message);
    }
    // Raised only when the order changes: a native window's raise is a
    // request to the windowing system each time.
    const QList<int> stacking{count, Large, Grid ? 1 : 0, PicturesShown ? 1 : 0};
    const bool restack = several && (Restack || stacking != Stacking);
    Stacking = stacking;
    Restack = false;
    if (restack)
        for (int p = 0; p < count; ++p)
            if (p != Large || Grid)
                for (QWidget *w : WindowsOf(p))
                    w->raise();
    while (NameLabels.size() < count) {
        // Native, so that they lie over the pictures libVLC draws.
        auto *name = new QLabel(this);
        name->setObjectName(QStringLiteral("ChannelName%1").arg(NameLabels.size()));
        name->setAttribute(Qt::WA_NativeWindow);
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        name->setStyleSheet(QStringLiteral("background: rgba(0,0,0,160); color: white; padding: 1px 4px;"));
        NameLabels.append(name);
        auto *message = new QLabel(this);
        message->setObjectName(QStringLiteral("ChannelMessage%1").arg(MessageLabels.size()));
        message->setAttribute(Qt::WA_TransparentForMouseEvents);
        message->setAlignment(Qt::AlignCenter);
        message->setWordWrap(true);
        message->setStyleSheet(QStringLiteral("background: black; color: white;"));
        MessageLabels.append(message);
    }
    for (int p = 0; p < NameLabels.size(); ++p) {
        QLabel *name = NameLabels.at(p);
        QLabel *message = MessageLabels.at(p);
        const bool shown = several && p < count && !places.at(p).isEmpty();
        const QString text = shown && p < Messages.size() ? Messages.at(p) : QString();
        message->setText(text);
        message->setVisible(shown && !text.isEmpty());
        if (shown)
            message->setGeometry(places.at(p));
        name->setVisible(shown && PicturesShown);
        if (shown) {
            name->setText(Names.at(p));
            name->adjustSize();
            name->move(places.at(p).topLeft() + QPoint(4, 4));
            if (restack)
                name->raise();
        }
    }
}
