// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
//
// The other cameras of a moment (rear, interior, ...) beside the main
// picture: which files play with the segment that plays, where their
// pictures go, which one is large and heard, and the rear one mirrored.

#include "mainwindow/drovana.h"

#include "catalogue/uvideoandgpsfiles.h"
#include "platform/videooutput.h"
#include "playback/channelplayers.h"
#include "playback/playbacksession.h"
#include "playback/uvlcwrapper.h"
#include "widgets/udoubleclickedwidget.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QSettings>

namespace {

const char *const MirrorRearKey = "video/mirrorRear";

QString channelTitle(Channel channel)
{
    switch (channel) {
    case Channel::Front: return Drovana::tr("Front");
    case Channel::Rear: return Drovana::tr("Rear");
    case Channel::Interior: return Drovana::tr("Interior");
    case Channel::Left: return Drovana::tr("Left");
    case Channel::Right: return Drovana::tr("Right");
    case Channel::LeftPillar: return Drovana::tr("Left pillar");
    case Channel::RightPillar: return Drovana::tr("Right pillar");
    }
    return QString();
}

} // namespace

void Drovana::SetUpChannels()
{
    // Only a windowing system libVLC can draw into gets the pictures'
    // native windows (as for the main picture).
    if (QGuiApplication::platformName() == platform::videoWindowPlatform())
        Channels->SetWindowProvider([this](int w) { return VideoWindow->Picture(w + 2)->winId(); });
    Channels->SetFilesProvider([this](int index) { return ChannelFiles(index); });
    Channels->setMirrorRear(QSettings().value(QLatin1String(MirrorRearKey), true).toBool());
    connect(Channels, &ChannelPlayers::Changed, this, &Drovana::ShowChannels);
    connect(VideoWindow, &UDoubleClickedWidget::pictureClicked, Channels, &ChannelPlayers::setLarge);
}

QStringList Drovana::ChannelFiles(int index) const
{
    const TripPlan &plan = Session->trip();
    const int segment = plan.segmentOf(index);
    QStringList paths;
    if (segment >= 0)
        for (int k = 0; k < plan.channels.size(); ++k)
            paths << Catalogue->GetVideoPath(plan.segments.at(segment).channelRecording(k));
    return paths;
}

void Drovana::OpenChannels()
{
    const int index = Clock->GetIndex();
    const bool inPlan = Session->trip().segmentOf(index) >= 0;
    Channels->Open(inPlan ? Session->trip().channels : QList<Channel>(), ChannelFiles(index));
}

void Drovana::ShowChannels()
{
    const int count = Channels->count();
    QStringList names;
    if (count > 0) {
        names << channelTitle(Catalogue->GetRecording(Clock->GetIndex()).channel);
        for (int k = 0; k < count; ++k)
            names << channelTitle(Channels->channel(k));
    }
    VideoWindow->SetChannels(names, Channels->large(), VideoFullScreen);
    for (int k = 0; k < count; ++k) {
        VideoWindow->SetChannelTurn(k + 1, Channels->turn(k));
        // The design's word for a file that cannot be played, in that
        // camera's own picture: the others play on.
        const QString path = Channels->path(k);
        const QString what = path.isEmpty() ? channelTitle(Channels->channel(k)) : QFileInfo(path).fileName();
        VideoWindow->SetChannelMessage(
            k + 1, Channels->unplayable(k) ? tr("This recording cannot be played: %1").arg(what) : QString());
    }
}

void Drovana::ToggleMirrorRear()
{
    Channels->setMirrorRear(!Channels->mirrorRear());
    QSettings().setValue(QLatin1String(MirrorRearKey), Channels->mirrorRear());
}
