// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "playback/uvlcwrapper.h"

#include <chrono>
#include <vector>

#include "platform/videooutput.h"
#include "playback/pluginpath.h"
#include "playback/transportstream.h"

namespace {
qint64 monotonicMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

UVlcWrapper::UVlcWrapper(QObject *parent, const QStringList &extraArgs)
    : QObject(parent)
{
    addWorkingDirPluginFolder();

    // libVLC keeps no pointer to its arguments past libvlc_new, so the
    // strings only have to live through the call.
    std::vector<QByteArray> storage;
    storage.reserve(size_t(extraArgs.size()));
    std::vector<const char *> argv;
    for (const QString &arg : extraArgs) {
        storage.push_back(arg.toUtf8());
        argv.push_back(storage.back().constData());
    }
    Instance.reset(libvlc_new(int(argv.size()), argv.empty() ? nullptr : argv.data()));
    if (Instance)
        Player.reset(libvlc_media_player_new(Instance.get()));
    if (Player) {
        libvlc_event_manager_t *events = libvlc_media_player_event_manager(Player.get());
        libvlc_event_attach(events, libvlc_MediaPlayerEncounteredError, &UVlcWrapper::onPlayerError, this);
        libvlc_event_attach(events, libvlc_MediaPlayerTimeChanged, &UVlcWrapper::onTimeChanged, this);
    }
}

void UVlcWrapper::onTimeChanged(const libvlc_event_t *event, void *engine)
{
    // The moment of libVLC's step is taken here, on its thread; the clock
    // itself lives on the GUI thread. A step queued before a seek or a new
    // media would anchor the clock to the old position: its generation tells.
    auto *self = static_cast<UVlcWrapper *>(engine);
    const qint64 vlcMs = event->u.media_player_time_changed.new_time;
    const qint64 atMs = monotonicMs();
    const int generation = self->FrameGeneration.load();
    QMetaObject::invokeMethod(
        self,
        [self, vlcMs, atMs, generation] {
            if (generation == self->FrameGeneration.load())
                self->Frame.observe(vlcMs, atMs);
        },
        Qt::QueuedConnection);
}

void UVlcWrapper::ResetShownTime()
{
    ++FrameGeneration;
    Frame.reset();
}

void UVlcWrapper::onPlayerError(const libvlc_event_t *, void *engine)
{
    // Runs on a libVLC thread: only a flag, never a libVLC call (calling the
    // player from its own event deadlocks).
    static_cast<UVlcWrapper *>(engine)->MediaFailed.store(true);
}

UVlcWrapper::~UVlcWrapper()
{
    // Stop before releasing: the player's threads may still be rendering into
    // the video surface, which the window destroys right after us.
    if (Player) {
        libvlc_media_player_stop(Player.get());
        libvlc_event_manager_t *events = libvlc_media_player_event_manager(Player.get());
        libvlc_event_detach(events, libvlc_MediaPlayerEncounteredError, &UVlcWrapper::onPlayerError, this);
        libvlc_event_detach(events, libvlc_MediaPlayerTimeChanged, &UVlcWrapper::onTimeChanged, this);
    }
    Media.reset();
    Player.reset();
    Instance.reset();
}

void UVlcWrapper::SetVideoWindow(WId window)
{
    if (Player)
        platform::bindVideoOutput(Player.get(), window);
}

void UVlcWrapper::SetIndex(int Index)
{
    Items.setIndex(Index);
}

int UVlcWrapper::GetIndex() const
{
    return Items.index();
}

int UVlcWrapper::PlayAtIndex()
{
    const int index = Items.index();
    if (!IsReady() || index < 0 || index >= Items.size())
        return -1;
    if (Media)
        Stop();

    // libvlc_media_new_path wants UTF-8 and turns the path into a file URI
    // itself, so spaces, quotes and non-ASCII names need no escaping here.
    Media.reset(libvlc_media_new_path(Instance.get(), Items.at(index).toUtf8().constData()));
    if (!Media)
        return 0; // reads as idle; the window treats it like a file that failed to open
    libvlc_media_player_set_media(Player.get(), Media.get());
    MediaFailed.store(false);
    ResetShownTime();
    // libVLC runs ahead of a transport stream's pictures by the muxer's
    // delay; read from the file's first packets, 0 for anything else.
    Frame.setPictureLead(transportStreamLeadMs(Items.at(index)).value_or(0));
    libvlc_media_player_play(Player.get());
    return 0;
}

void UVlcWrapper::Pause()
{
    if (Player)
        libvlc_media_player_pause(Player.get());
    ResetShownTime();
}

void UVlcWrapper::Stop()
{
    // libvlc_media_player_stop waits for the input thread, so no error of the
    // old media can arrive after the flag is cleared below.
    if (Player)
        libvlc_media_player_stop(Player.get());
    Media.reset();
    MediaFailed.store(false);
    ResetShownTime();
}

int UVlcWrapper::PlayNext()
{
    if (Items.stepForward() < 0)
        return -1;
    PlayAtIndex();
    return 0;
}

int UVlcWrapper::PlayPrevious()
{
    if (Items.stepBack() < 0)
        return -1;
    PlayAtIndex();
    return 0;
}

void UVlcWrapper::AddMedia(QString filepath)
{
    Items.add(filepath);
}

int UVlcWrapper::RemoveMedia(int Index)
{
    // The player and its media are left alone: a recording whose entry is
    // removed keeps playing until it is stopped.
    return Items.remove(Index);
}

int UVlcWrapper::SetVolume(int volume)
{
    if (!Player)
        return -1;
    return libvlc_audio_set_volume(Player.get(), volume) == 0 ? 0 : -1;
}

void UVlcWrapper::SetPosition(int pos)
{
    if (Player)
        libvlc_media_player_set_position(Player.get(), float(double(pos) / 1000.0));
    ResetShownTime();
}

void UVlcWrapper::SetTime(qint64 ms)
{
    if (Player)
        libvlc_media_player_set_time(Player.get(), libvlc_time_t(qMax<qint64>(0, ms)));
    ResetShownTime();
}

libvlc_state_t UVlcWrapper::GetState() const
{
    // The media's state, not the player's: no media means nothing is loaded,
    // and the window reads libvlc_Error as exactly that.
    if (!Media || MediaFailed.load())
        return libvlc_Error;
    return libvlc_media_get_state(Media.get());
}

bool UVlcWrapper::GetFailed() const
{
    return Media && MediaFailed.load();
}

qint64 UVlcWrapper::GetTime() const
{
    return Player ? qint64(libvlc_media_player_get_time(Player.get())) : -1;
}

qint64 UVlcWrapper::GetShownTime() const
{
    return Frame.shownTime(GetTime(), monotonicMs(), GetState() == libvlc_Playing);
}

qint64 UVlcWrapper::GetLength() const
{
    return Player ? qint64(libvlc_media_player_get_length(Player.get())) : -1;
}

int UVlcWrapper::GetVolume() const
{
    return Player ? libvlc_audio_get_volume(Player.get()) : -1;
}

void UVlcWrapper::ToggleFullscreen()
{
    if (Player)
        libvlc_toggle_fullscreen(Player.get());
}

int UVlcWrapper::SetRate(float rate)
{
    if (!Player)
        return -1;
    if (libvlc_media_player_set_rate(Player.get(), rate) != 0)
        return -1;
    ++FrameGeneration;
    Frame.setRate(double(rate));
    return 0;
}
