// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
//
// Window modes (normal, maximised, full-screen video) and the transport
// buttons: play/pause, stop, previous, next and the snapshot.

#include "mainwindow/drovana.h"

#include "catalogue/uvideoandgpsfiles.h"
#include "mainwindow/mapcalls.h"
#include "mainwindow/synctext.h"
#include "playback/channelplayers.h"
#include "playback/playbacksession.h"
#include "playback/uvlcwrapper.h"
#include "widgets/framelesshelper.h"
#include "widgets/udoubleclickedwidget.h"
#include "widgets/uspeedmeter.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QWebEngineView>

void Drovana::takeShot()
{
    VlcPlayer->takeShot();
    // The other cameras' pictures beside the main one's, named alike.
    const QString folder = QDir::current().absoluteFilePath(QStringLiteral("VideoShots"));
    if (Channels->count() > 0 && QFileInfo(folder).isDir())
        Channels->takeShots(
            folder,
            QStringLiteral("vlcsnap-")
                + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HH'h'mm'm'ss's'zzz")));
}

void Drovana::MaxWindow()
{
    if (WindowStatus->Maximized != 0) {
        WindowStatus->Maximized = 0;
        showNormal();
        Frameless->SetMovable(true);
        Frameless->SetResizable(true);
    } else {
        WindowStatus->Maximized = 1;
        Frameless->SetMovable(false);
        Frameless->SetResizable(false);
        showFullScreen();
    }
    RestyleMaxButton();
}

void Drovana::RestyleMaxButton()
{
    // The name changes first, so that setting the style sheet makes the
    // button read its rules under the new name.
    if (MaxButtonIsMax == 1) {
        WindowMax->setObjectName(QStringLiteral("WindowNormal"));
        WindowMax->setStyleSheet(
            QStringLiteral("#WindowNormal          {border-image:url(./images/Window_Normal.png); border-radius: 8px;}"
                           "#WindowNormal:hover    {border-image:url(./images/Window_Normal_Hover.png);}"
                           "#WindowNormal:pressed  {border-image:url(./images/Window_Normal_Pressed.png);}"));
        MaxButtonIsMax = 0;
    } else {
        WindowMax->setObjectName(QStringLiteral("WindowMax"));
        WindowMax->setStyleSheet(
            QStringLiteral("#WindowMax          {border-image:url(./images/Window_Max.png); border-radius: 8px;}"
                           "#WindowMax:hover    {border-image:url(./images/Window_Max_Hover.png);}"
                           "#WindowMax:pressed  {border-image:url(./images/Window_Max_Pressed.png);}"));
        MaxButtonIsMax = 1;
    }
}

void Drovana::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint global = event->globalPosition().toPoint();
    const int dx = global.x() - frameGeometry().x();
    const int dy = global.y() - frameGeometry().y();
    // The title band: more than 5 px inside both side edges, 6 to 49 px down.
    if (dx > 5 && dx < width() - 6 && dy > 5 && dy < 50)
        MaxWindow();
    event->accept();
}

void Drovana::resizeEvent(QResizeEvent *)
{
    ApplyLayout();
    // Under X11 the window manager gives the full-screen window its new size
    // only after showFullScreen() has returned; the video surface must cover
    // the window at that size too, not just at the size it had before.
    if (VideoFullScreen)
        VideoWindow->setGeometry(0, 0, width(), height());
    VideoMessage->setGeometry(VideoWindow->rect().adjusted(20, 20, -20, -20));
}

void Drovana::fullscreen()
{
    if (VideoFullScreen) {
        showNormal();
        ApplyLayout();
        Frameless->SetMovable(true);
        Frameless->SetResizable(true);
        VideoFullScreen = false;
    } else {
        if (WindowStatus->Maximized == 1)
            MaxWindow();
        Frameless->SetMovable(false);
        Frameless->SetResizable(false);
        showFullScreen();
        VideoWindow->setGeometry(0, 0, width(), height());
        VideoFullScreen = true;
    }
    // Full-screen video shows every camera in a grid.
    ShowChannels();
}

void Drovana::SwitchPlaybuttonAndPausebutton()
{
    if (PlayButtonIsPlay == 1) {
        VideoPlay->setObjectName(QStringLiteral("VideoPause"));
        VideoPlay->setStyleSheet(
            QStringLiteral("#VideoPause         {border-image:url(./images/Video_Pause.png); border-radius: 8px;}"
                           "#VideoPause:hover   {border-image:url(./images/Video_Pause_Hover.png);}"
                           "#VideoPause:pressed {border-image:url(./images/Video_Pause_Pressed.png);}"));
        PlayButtonIsPlay = 0;
    } else {
        VideoPlay->setObjectName(QStringLiteral("VideoPlay"));
        VideoPlay->setStyleSheet(
            QStringLiteral("#VideoPlay          {border-image:url(./images/Video_Play.png); border-radius: 8px;}"
                           "#VideoPlay:hover    {border-image:url(./images/Video_Play_Hover.png);}"
                           "#VideoPlay:pressed  {border-image:url(./images/Video_Play_Pressed.png);}"));
        PlayButtonIsPlay = 1;
    }
    RunMapCalls(MapCalls().setLocation());
}

void Drovana::PauseButtonPlay()
{
    const libvlc_state_t state = Clock->GetState();
    const int index = Clock->GetIndex();
    if (state == libvlc_Ended || (state == libvlc_Error && Clock->GetFailed())) {
        // libVLC cannot pause a finished media: play it again from its start.
        PathShown = 0;
        LoadMapToPlay(index);
    } else if (state != libvlc_Error) {
        // Playing, the button now shows "play": keep it so for a few ticks
        // while libVLC pauses.
        if (state == libvlc_Playing)
            PauseAsked = PauseGraceTicks;
        VlcPlayer->Pause();
        RefreshPausedDisplays(false);
    } else {
        LoadMapToPlay(index);
    }
    // The button has already turned to "pause"; with nothing to play it
    // turns back.
    if (index < 0 || index >= Catalogue->GetCount()) {
        if (PlayButtonIsPlay != 1)
            SwitchPlaybuttonAndPausebutton();
    }
}

void Drovana::SeekBy(qint64 deltaMs)
{
    const libvlc_state_t state = Clock->GetState();
    if (state != libvlc_Playing && state != libvlc_Paused)
        return;
    qint64 target = qMax<qint64>(0, Clock->GetShownTime() + deltaMs);
    const qint64 length = Clock->GetLength();
    if (length > 0)
        target = qMin(target, length - 1);
    VlcPlayer->SetTime(target);
    RefreshPausedDisplays(true);
}

void Drovana::LeaveFullScreenVideo()
{
    if (VideoFullScreen)
        fullscreen();
}

void Drovana::ShowPlaybackFailure()
{
    // The word is drawn on the surface itself, under the pictures.
    VideoWindow->ShowPictures(false);
    VideoMessage->setText(tr("This recording cannot be played: %1").arg(Catalogue->GetFileName(Clock->GetIndex())));
    VideoMessage->setGeometry(VideoWindow->rect().adjusted(20, 20, -20, -20));
    VideoMessage->show();
    if (PlayButtonIsPlay != 1)
        SwitchPlaybuttonAndPausebutton();
    FailedTimer->start(FailedAdvanceMs);
}

void Drovana::HidePlaybackFailure()
{
    FailedHandled = 0;
    FailedTimer->stop();
    VideoMessage->hide();
    VideoMessage->clear();
}

void Drovana::ClearGUI()
{
    // Whatever was on its way (a page, a GPS read, ExifTool) is given up
    // with the displays: a recording must not start under the start page.
    Session->Cancel();
    Channels->Clear();
    VideoWindow->ShowPictures(false);
    // It guarded the load of a page that is no longer wanted.
    NotConnectedTimer->stop();
    HidePlaybackFailure();
    ClearEvents();
    ShowTrip();
    VideoTimeSlider->SetClipRange(-1, -1);
    CarPositionNumber->setText(QString());
    VideoTime->setText(QStringLiteral("00:00:00/00:00:00"));
    VideoTimeSlider->setValue(0);
    double zeros[21] = {};
    CarSpeedMeter->SetCarSpeed(0, zeros, zeros, zeros);
    VideoName->setText(QString());
    PlayButtonIsPlay = 0;
    SwitchPlaybuttonAndPausebutton();
    PathShown = 0;
    WindowStatus->MapState = MapStartup;
    LoadPage(QStringLiteral("startupp.html"));
}

// Previous and next go by the list's rows: the other cameras of a moment
// play beside its main recording, never on their own. With nothing chosen
// (row -1) next starts the first row.
void Drovana::PlayPrevious()
{
    const int row = Catalogue->GetRows().rowOf(Clock->GetIndex());
    if (row > 0) {
        PathShown = 0;
        LoadMapToPlay(IndexOfRow(row - 1));
        TurnListToRowOf(IndexOfRow(row - 1));
    }
}

void Drovana::PlayNext()
{
    const int row = Catalogue->GetRows().rowOf(Clock->GetIndex());
    if (row + 1 < Catalogue->GetRows().count()) {
        PathShown = 0;
        LoadMapToPlay(IndexOfRow(row + 1));
        TurnListToRowOf(IndexOfRow(row + 1));
    }
}
