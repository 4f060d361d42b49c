// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include <QWidget>

#include <QList>
#include <QStringList>

// The video surface. It paints itself through the style so that the skin's
// background for "VideoWindow" shows while no video covers it, and reports
// double-clicks (any mouse button). libVLC draws into its pictures: native
// child windows, one a player, shown while something plays. Two players
// take turns on one picture place (the segments of a drive: the next one
// waits, paused on its first picture, under the current one).
class UDoubleClickedWidget : public QWidget
{
    Q_OBJECT

public:
    explicit UDoubleClickedWidget(QWidget *parent = nullptr);

    // The native window of picture i, made on first use; it fills the
    // surface. Its window id is what a player is bound to.
    QWidget *Picture(int i);
    // Picture i on top of the others: its player's is the picture shown.
    void RaisePicture(int i);
    // Shows or hides every picture (hidden, the skin's background shows).
    void ShowPictures(bool shown);

    // The cameras of what plays, by picture: 0 the main one (its two
    // players take turns in pictures 0 and 1), p >= 1 another camera's
    // (its two take turns in Picture(2p) and Picture(2p + 1)). With more
    // than one, each shows its
    // name; the large one fills the surface and the others lie small over
    // it, or all share a grid. One name (or none): the main picture alone.
    void SetChannels(const QStringList &names, int large, bool grid);
    // Which of camera picture p's two windows shows it (0 the first): the
    // other waits under it with the next segment.
    void SetChannelTurn(int picture, int turn);
    // A camera's picture replaced by a word ("" shows the picture again).
    void SetChannelMessage(int picture, const QString &text);
    // Where picture p is now (an empty rectangle when it is not shown).
    QRect ChannelPlace(int picture) const;
    int ChannelCount() const { return int(Names.size()); }

signals:
    void doubleclicked();
    // A click on a camera's picture other than the large one.
    void pictureClicked(int picture);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void PlaceChannels();
    QList<QRect> Places() const;
    QList<QWidget *> WindowsOf(int picture);
    static int FirstWindowOf(int picture) { return picture == 0 ? 0 : 2 * picture; }
    static int PictureOfWindow(int i) { return i < 2 ? 0 : i / 2; }

    QList<QWidget *> Pictures;
    bool PicturesShown = false;
    QStringList Names;
    int Large = 0;
    bool Grid = false;
    QList<int> Stacking; // what the pictures were last raised for
    bool Restack = false;
    QList<int> Turns; // by picture: which of its two windows shows it
    QList<QString> Messages; // by picture
    QList<class QLabel *> NameLabels; // by picture
    QList<class QLabel *> MessageLabels; // by picture
};
