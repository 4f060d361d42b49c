// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "playback/uvlcwrapper.h"

#include <QTimer>

#include <chrono>
#include <cstdlib>

#include "platform/videooutput.h"
#include "playback/decoderthreads.h"
#include "playback/pluginpath.h"
#include "playback/transportstream.h"
#include "playback/vlcinstance.h"

namespace {
// The player that went before is stopped a moment after the next took over:
// libvlc_media_player_stop waits for its threads, and the window's raising
// of the new picture must reach the screen first.
constexpr int StopAfterSwitchMs = 100;
} // namespace

UVlcWrapper::UVlcWrapper(QObject *parent, const QStringList &extraArgs)
    : QObject(parent),
      Arguments(extraArgs)
{
    addWorkingDirPluginFolder();

    Instance = newVlcInstance(Arguments);
    for (int i = 0; i < 2; ++i) {
        Slots[i].Engine = this;
        Slots[i].Number = i;
        if (Instance)
            Slots[i].Player.reset(libvlc_media_player_new(Instance.get()));
        if (Slots[i].Player)
            AttachEvents(Slots[i]);
    }
}

UVlcWrapper::~UVlcWrapper()
{
    // Stop before releasing: the players' threads may still be rendering
    // into the video surface, which the window destroys right after us.
    for (Slot &slot : Slots) {
        if (!slot.Player)
            continue;
        libvlc_media_player_stop(slot.Player.get());
        DetachEvents(slot);
        slot.Media.reset();
        slot.Player.reset();
    }
    Instance.reset();
    Mirrored.reset();
}

libvlc_instance_t *UVlcWrapper::MirroredVlcInstance()
{
    // libVLC 3 gives a player's video output the filters of the player and
    // its instance only: ":video-filter" on a media is ignored. A second
    // instance in the process costs under a millisecond to start (the
    // plug-ins are loaded once).
    if (!Mirrored && Instance)
        Mirrored = newVlcInstance(
            Arguments
            + QStringList{QStringLiteral("--video-filter=transform"), QStringLiteral("--transform-type=hflip")});
    return Mirrored.get();
}

void UVlcWrapper::AttachEvents(Slot &slot)
{
    libvlc_event_manager_t *events = libvlc_media_player_event_manager(slot.Player.get());
    libvlc_event_attach(events, libvlc_MediaPlayerEncounteredError, &UVlcWrapper::onPlayerError, &slot);
    libvlc_event_attach(events, libvlc_MediaPlayerTimeChanged, &UVlcWrapper::onTimeChanged, &slot);
    libvlc_event_attach(events, libvlc_MediaPlayerEndReached, &UVlcWrapper::onEndReached, &slot);
    libvlc_event_attach(events, libvlc_MediaPlayerVout, &UVlcWrapper::onVout, &slot);
}

void UVlcWrapper::DetachEvents(Slot &slot)
{
    libvlc_event_manager_t *events = libvlc_media_player_event_manager(slot.Player.get());
    libvlc_event_detach(events, libvlc_MediaPlayerEncounteredError, &UVlcWrapper::onPlayerError, &slot);
    libvlc_event_detach(events, libvlc_MediaPlayerTimeChanged, &UVlcWrapper::onTimeChanged, &slot);
    libvlc_event_detach(events, libvlc_MediaPlayerEndReached, &UVlcWrapper::onEndReached, &slot);
    libvlc_event_detach(events, libvlc_MediaPlayerVout, &UVlcWrapper::onVout, &slot);
}

void UVlcWrapper::onTimeChanged(const libvlc_event_t *event, void *slot)
{
    // The moment of libVLC's step is taken here, on its thread; the clock
    // itself lives on the GUI thread. A step queued before a seek or a new
    // media would anchor the clock to the old position: its generation
    // tells. A step of the prepared player is not the picture's.
    auto *s = static_cast<Slot *>(slot);
    UVlcWrapper *self = s->Engine;
    const int number = s->Number;
    const qint64 vlcMs = event->u.media_player_time_changed.new_time;
    const qint64 atMs = monotonicMs();
    const int generation = self->FrameGeneration.load();
    QMetaObject::invokeMethod(
        self,
        [self, number, vlcMs, atMs, generation] {
            if (number != self->Current || generation != self->FrameGeneration.load())
                return;
            self->Frame.observe(vlcMs, atMs);
            if (self->PauseAtFirstStep) {
                // On a busy machine the step may come a while after the
                // start time: back to it, paused.
                self->PauseAtFirstStep = false;
                libvlc_media_player_set_pause(self->Now().Player.get(), 1);
                if (std::abs(vlcMs - self->PauseAtMs) > 40)
                    self->SetTime(self->PauseAtMs);
            }
        },
        Qt::QueuedConnection);
}

void UVlcWrapper::onPlayerError(const libvlc_event_t *, void *slot)
{
    // Runs on a libVLC thread: only a flag, never a libVLC call (calling the
    // player from its own event deadlocks).
    static_cast<Slot *>(slot)->Failed.store(true);
}

void UVlcWrapper::onEndReached(const libvlc_event_t *, void *slot)
{
    auto *s = static_cast<Slot *>(slot);
    UVlcWrapper *self = s->Engine;
    const int number = s->Number;
    QMetaObject::invokeMethod(
        self, [self, number] { self->EndReached(number); }, Qt::QueuedConnection);
}

void UVlcWrapper::onVout(const libvlc_event_t *event, void *slot)
{
    if (event->u.media_player_vout.new_count < 1)
        return;
    auto *s = static_cast<Slot *>(slot);
    UVlcWrapper *self = s->Engine;
    const int number = s->Number;
    QMetaObject::invokeMethod(
        self, [self, number] { self->PreparedShows(number); }, Qt::QueuedConnection);
}

void UVlcWrapper::SetVideoWindow(WId window)
{
    SetVideoWindows(window, 0);
}

void UVlcWrapper::SetVideoWindows(WId first, WId second)
{
    bool bound = Slots[0].Player && platform::bindVideoOutput(Slots[0].Player.get(), first);
    // Without a window of its own, the second player would draw over the
    // current picture: then nothing is prepared. Headless (no window bound
    // at all, a dummy output) each draws into nothing and both may play.
    if (Slots[1].Player && second != 0 && platform::bindVideoOutput(Slots[1].Player.get(), second))
        SecondWindowMissing = false;
    else
        SecondWindowMissing = bound;
}

void UVlcWrapper::SetIndex(int Index)
{
    Items.setIndex(Index);
}

int UVlcWrapper::GetIndex() const
{
    return Items.index();
}

void UVlcWrapper::StartClock(int index)
{
    ResetShownTime();
    // libVLC runs ahead of a transport stream's pictures by the muxer's
    // delay; read from the file's first packets, 0 for anything else.
    Frame.setPictureLead(transportStreamLeadMs(Items.at(index)).value_or(0));
}

int UVlcWrapper::PlayAtIndex()
{
    return PlayAtIndexFrom(0, false);
}

int UVlcWrapper::PlayAtIndexFrom(qint64 ms, bool paused)
{
    const int index = Items.index();
    if (!IsReady() || index < 0 || index >= Items.size())
        return -1;
    DropPrepared();
    if (Now().Media)
        StopSlot(Now());

    // libvlc_media_new_path wants UTF-8 and turns the path into a file URI
    // itself, so spaces, quotes and non-ASCII names need no escaping here.
    Slot &slot = Now();
    slot.Media.reset(libvlc_media_new_path(Instance.get(), Items.at(index).toUtf8().constData()));
    if (!slot.Media)
        return 0; // reads as idle; the window treats it like a file that failed to open
    slot.Index = index;
    addMediaOption(slot.Media.get(), decoderThreadsOption(Items.at(index), DecoderRole::Main));
    // libVLC's own start options: no picture of the file's start shows
    // before the seek.
    if (ms > 0)
        libvlc_media_add_option(
            slot.Media.get(),
            QStringLiteral(":start-time=%1").arg(double(ms) / 1000.0, 0, 'f', 3).toUtf8().constData());
    // libVLC's own ":start-paused" holds the player before its clock has
    // reached the start time (it reads 0): it plays from the start time
    // instead, and pauses at its first step there.
    PauseAtFirstStep = paused;
    PauseAtMs = ms;
    libvlc_media_player_set_media(slot.Player.get(), slot.Media.get());
    libvlc_audio_set_mute(slot.Player.get(), Muted ? 1 : 0);
    slot.Failed.store(false);
    StartClock(index);
    libvlc_media_player_play(slot.Player.get());
    return 0;
}

int UVlcWrapper::PrepareNext(int index)
{
    if (!IsReady() || SecondWindowMissing || index < 0 || index >= Items.size())
        return -1;
    Slot &slot = Other();
    if (slot.Media && slot.Index == index && !slot.Failed.load())
        return 0;
    StopSlot(slot);
    slot.Media.reset(libvlc_media_new_path(Instance.get(), Items.at(index).toUtf8().constData()));
    if (!slot.Media)
        return -1;
    slot.Index = index;
    addMediaOption(slot.Media.get(), decoderThreadsOption(Items.at(index), DecoderRole::Main));
    libvlc_media_player_set_media(slot.Player.get(), slot.Media.get());
    slot.Failed.store(false);
    slot.Ready = false;
    // It plays until its first picture is out (its video output is made
    // then, which takes a few hundred milliseconds), and is paused there:
    // silent meanwhile. Paused from the start, libVLC would make its output
    // only when it resumes, half a second late.
    libvlc_audio_set_mute(slot.Player.get(), 1);
    libvlc_media_player_play(slot.Player.get());
    return 0;
}

void UVlcWrapper::PreparedShows(int number)
{
    Slot &slot = Slots[number];
    if (number == Current || !slot.Media || slot.Ready || slot.Failed.load())
        return;
    libvlc_media_player_set_pause(slot.Player.get(), 1);
    libvlc_media_player_set_time(slot.Player.get(), 0);
    slot.Ready = true;
}

int UVlcWrapper::PreparedIndex() const
{
    const Slot &slot = Other();
    return slot.Media && !slot.Failed.load() ? slot.Index : -1;
}

bool UVlcWrapper::NextReady() const
{
    return PreparedIndex() >= 0 && Other().Ready;
}

void UVlcWrapper::DropPrepared()
{
    if (Other().Media)
        StopSlot(Other());
}

void UVlcWrapper::EndReached(int number)
{
    if (number != Current || !NextReady())
        return;
    // The next takes over where the current one ends: its first picture is
    // already in its window, and the window raises that now.
    Slot &next = Other();
    const int old = Current;
    libvlc_media_player_t *oldPlayer = Now().Player.get();
    libvlc_media_t *oldMedia = Now().Media.get();
    libvlc_audio_set_mute(next.Player.get(), Muted ? 1 : 0);
    if (Volume >= 0)
        libvlc_audio_set_volume(next.Player.get(), Volume);
    libvlc_media_player_set_pause(next.Player.get(), 0);
    next.Ready = false;
    Current = 1 - Current;
    Items.setIndex(next.Index);
    StartClock(next.Index);
    emit Continued(next.Index);
    Q_UNUSED(oldPlayer);
    QTimer::singleShot(StopAfterSwitchMs, this, [this, old, oldMedia] {
        if (old != Current && Slots[old].Media.get() == oldMedia)
            StopSlot(Slots[old]);
    });
}

void UVlcWrapper::Pause()
{
    if (Now().Player)
        libvlc_media_player_pause(Now().Player.get());
    ResetShownTime();
}

void UVlcWrapper::StopSlot(Slot &slot)
{
    // libvlc_media_player_stop waits for the input thread, so no error of the
    // old media can arrive after the flag is cleared below.
    if (slot.Player)
        libvlc_media_player_stop(slot.Player.get());
    slot.Media.reset();
    slot.Index = -1;
    slot.Ready = false;
    slot.Failed.store(false);
}

void UVlcWrapper::Stop()
{
    PauseAtFirstStep = false;
    DropPrepared();
    StopSlot(Now());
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
    // removed keeps playing until it is stopped. A prepared one is of no use.
    const int prepared = PreparedIndex();
    if (prepared >= 0 && prepared >= Index)
        DropPrepared();
    const int result = Items.remove(Index);
    if (result == 0 && Now().Index > Index)
        --Now().Index;
    return result;
}

int UVlcWrapper::SetVolume(int volume)
{
    if (!Now().Player)
        return -1;
    Volume = volume;
    return libvlc_audio_set_volume(Now().Player.get(), volume) == 0 ? 0 : -1;
}

void UVlcWrapper::SetPosition(int pos)
{
    if (!Now().Player) {
        ResetShownTime();
        return;
    }
    const qint64 length = GetLength();
    libvlc_media_player_set_position(Now().Player.get(), float(double(pos) / 1000.0));
    ResetShownTime();
    if (length > 0)
        emit Seeked(qint64(double(length) * double(pos) / 1000.0), -1);
}

void UVlcWrapper::SetTime(qint64 ms)
{
    if (!Now().Player) {
        ResetShownTime();
        return;
    }
    libvlc_media_player_set_time(Now().Player.get(), libvlc_time_t(qMax<qint64>(0, ms)));
    ResetShownTime();
    emit Seeked(qMax<qint64>(0, ms), qMax<qint64>(0, ms));
}

void UVlcWrapper::ResetShownTime()
{
    ++FrameGeneration;
    Frame.reset();
}

libvlc_state_t UVlcWrapper::GetState() const
{
    // The media's state, not the player's: no media means nothing is loaded,
    // and the window reads libvlc_Error as exactly that.
    const Slot &slot = Now();
    if (!slot.Media || slot.Failed.load())
        return libvlc_Error;
    return libvlc_media_get_state(slot.Media.get());
}

bool UVlcWrapper::GetFailed() const
{
    return Now().Media && Now().Failed.load();
}

qint64 UVlcWrapper::GetTime() const
{
    return Now().Player ? qint64(libvlc_media_player_get_time(Now().Player.get())) : -1;
}

qint64 UVlcWrapper::GetShownTime() const
{
    return Frame.shownTime(GetTime(), monotonicMs(), GetState() == libvlc_Playing);
}

qint64 UVlcWrapper::GetPictureTime() const
{
    return Frame.pictureTime(GetTime(), monotonicMs(), GetState() == libvlc_Playing);
}

qint64 UVlcWrapper::GetLength() const
{
    return Now().Player ? qint64(libvlc_media_player_get_length(Now().Player.get())) : -1;
}

int UVlcWrapper::GetVolume() const
{
    return Now().Player ? libvlc_audio_get_volume(Now().Player.get()) : -1;
}

void UVlcWrapper::ToggleFullscreen()
{
    if (Now().Player)
        libvlc_toggle_fullscreen(Now().Player.get());
}

int UVlcWrapper::SetRate(float rate)
{
    if (!Now().Player)
        return -1;
    if (libvlc_media_player_set_rate(Now().Player.get(), rate) != 0)
        return -1;
    ++FrameGeneration;
    Frame.setRate(double(rate));
    return 0;
}

double UVlcWrapper::GetRate() const
{
    const double rate = Now().Player && Now().Media ? double(libvlc_media_player_get_rate(Now().Player.get())) : 1.0;
    return rate > 0 ? rate : 1.0;
}

void UVlcWrapper::SetMuted(bool muted)
{
    Muted = muted;
    if (Now().Player)
        libvlc_audio_set_mute(Now().Player.get(), muted ? 1 : 0);
}
