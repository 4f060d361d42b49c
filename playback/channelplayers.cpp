// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "playback/channelplayers.h"

#include "platform/videooutput.h"
#include "playback/decoderthreads.h"
#include "playback/transportstream.h"
#include "playback/uvlcwrapper.h"
#include "playback/vlcinstance.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <chrono>

namespace {

// A paused main player's time moving by more than this is a seek: the
// followers are put on it.
constexpr qint64 PausedSettleMs = 300;
// A camera's old player is stopped this long after its next took over: its
// last picture stays under the new one until that has drawn.
constexpr int StopAfterTurnMs = 100;
// A prepared player that has made no video output by the time it has played
// this far (a file without pictures) is paused anyway.
constexpr qint64 PrepareAtMostMs = 1500;

} // namespace

PictureStats pictureStatsOf(libvlc_media_t *media)
{
    PictureStats out;
    libvlc_media_stats_t stats{};
    if (media && libvlc_media_get_stats(media, &stats)) {
        out.decoded = stats.i_decoded_video;
        out.displayed = stats.i_displayed_pictures;
        out.lost = stats.i_lost_pictures;
    }
    return out;
}

struct ChannelPlayers::Slot
{
    VlcPlayerPtr Player;
    VlcMediaPtr Media;
    QString Path; // of its media
    WId Window = 0;
    bool Mirrored = false; // shown mirrored: the player is of the mirrored instance
    // Prepared: waiting for its turn, silent; Ready once it is paused on its
    // first picture.
    bool Prepared = false;
    bool Ready = false;
    // Held still for a moment by the steering (paused in libVLC, playing
    // for everything else), since HeldAtMs.
    bool Held = false;
    qint64 HeldAtMs = 0;
    // After a seek, a resume or a hold its time is not its own until libVLC
    // has told a step since (past SettleCount) other than the time asked:
    // it is not steered meanwhile, for at most ChannelSyncOptions::settleMs.
    bool AwaitingLanding = false;
    qint64 AwaitingSinceMs = 0;
    int SettleCount = 0;
    qint64 SettleAskedMs = -2;
    FrameClock Clock;
    ChannelSync Sync;
    double Rate = 1.0;
    bool Playing = false;
    qint64 AlignedMs = -1; // the main picture's time it was put on, paused
    // Written on libVLC's threads.
    std::atomic<bool> Failed{false};
    std::atomic<bool> Ended{false};
    std::atomic<bool> VoutMade{false};
    std::mutex StepLock;
    qint64 StepVlcMs = -1;
    qint64 StepAtMs = 0;
    int StepCount = 0;

    static void onTimeChanged(const libvlc_event_t *event, void *self)
    {
        auto *slot = static_cast<Slot *>(self);
        const std::lock_guard<std::mutex> lock(slot->StepLock);
        slot->StepVlcMs = event->u.media_player_time_changed.new_time;
        slot->StepAtMs = monotonicMs();
        ++slot->StepCount;
    }
    static void onError(const libvlc_event_t *, void *self) { static_cast<Slot *>(self)->Failed.store(true); }
    static void onEnd(const libvlc_event_t *, void *self) { static_cast<Slot *>(self)->Ended.store(true); }
    static void onVout(const libvlc_event_t *event, void *self)
    {
        if (event->u.media_player_vout.new_count > 0)
            static_cast<Slot *>(self)->VoutMade.store(true);
    }

    void attach(bool on)
    {
        libvlc_event_manager_t *events = libvlc_media_player_event_manager(Player.get());
        const std::pair<libvlc_event_e, libvlc_callback_t> calls[] = {
            {libvlc_MediaPlayerTimeChanged, &Slot::onTimeChanged},
            {libvlc_MediaPlayerEncounteredError, &Slot::onError},
            {libvlc_MediaPlayerEndReached, &Slot::onEnd},
            {libvlc_MediaPlayerVout, &Slot::onVout},
        };
        for (const auto &[event, call] : calls) {
            if (on)
                libvlc_event_attach(events, event, call, this);
            else
                libvlc_event_detach(events, event, call, this);
        }
    }
    // A player of the instance that shows its pictures mirrored or not, in
    // the slot's window; the one there is kept if it is of that instance.
    void makePlayer(libvlc_instance_t *instance, bool mirrored)
    {
        if (Player && Mirrored == mirrored)
            return;
        if (Player) {
            attach(false);
            Player.reset();
        }
        Mirrored = mirrored;
        if (instance)
            Player.reset(libvlc_media_player_new(instance));
        if (Player) {
            attach(true);
            if (Window)
                platform::bindVideoOutput(Player.get(), Window);
        }
    }
    qint64 shown(bool playing) { return Clock.shownTime(observedTime(), monotonicMs(), playing); }
    // Playing, the time its picture is at, as the main one's is read for
    // the steering (FrameClock::pictureTime): after its own seek the shown
    // time stands ahead of the picture for a while.
    qint64 picture() { return Clock.pictureTime(observedTime(), monotonicMs(), true); }
    // libVLC's time now, its last step given to the clock first.
    qint64 observedTime()
    {
        {
            const std::lock_guard<std::mutex> lock(StepLock);
            if (StepVlcMs >= 0)
                Clock.observe(StepVlcMs, StepAtMs);
        }
        return Player ? qint64(libvlc_media_player_get_time(Player.get())) : -1;
    }
    void forgetSteps()
    {
        const std::lock_guard<std::mutex> lock(StepLock);
        StepVlcMs = -1;
        Clock.reset();
    }
    // Held still for ms: its time stood still meanwhile, as libVLC's clock
    // did, and is carried on from its last step that much later.
    void shiftSteps(qint64 ms)
    {
        const std::lock_guard<std::mutex> lock(StepLock);
        if (StepVlcMs >= 0)
            StepAtMs += ms;
        Clock.reset();
    }
    // Its time is not trusted until a step other than askedVlcMs (-2: any).
    void awaitLanding(qint64 askedVlcMs)
    {
        const std::lock_guard<std::mutex> lock(StepLock);
        AwaitingLanding = true;
        AwaitingSinceMs = monotonicMs();
        SettleCount = StepCount;
        SettleAskedMs = askedVlcMs;
    }
    bool hasLanded()
    {
        const std::lock_guard<std::mutex> lock(StepLock);
        return StepCount > SettleCount && StepVlcMs >= 0 && StepVlcMs != SettleAskedMs;
    }
    // Prepared, and the file could be opened: it may take its turn.
    bool waiting() const { return Prepared && Media && !Failed.load(); }
    qint64 lastStep()
    {
        const std::lock_guard<std::mutex> lock(StepLock);
        return StepVlcMs;
    }
};

// One camera: two players taking turns, the current one shown.
struct ChannelPlayers::Camera
{
    Channel Kind = Channel::Rear;
    Slot Turns[2];
    int Current = 0;

    Slot &now() { return Turns[Current]; }
    const Slot &now() const { return Turns[Current]; }
    Slot &spare() { return Turns[1 - Current]; }
    const Slot &spare() const { return Turns[1 - Current]; }
};

bool ChannelPlayers::Mirrors(const Camera &camera) const
{
    return MirrorRear && camera.Kind == Channel::Rear;
}

ChannelPlayers::ChannelPlayers(UVlcWrapper *main, QObject *parent)
    : QObject(parent),
      Main(main),
      Timer(new QTimer(this))
{
    Timer->setInterval(FollowMs);
    Timer->setTimerType(Qt::PreciseTimer);
    connect(Timer, &QTimer::timeout, this, &ChannelPlayers::Follow);
    connect(Main, &UVlcWrapper::Seeked, this, &ChannelPlayers::SeekWithMain);
}

ChannelPlayers::~ChannelPlayers()
{
    // Stopped before the window's pictures they draw into go.
    for (auto &camera : Cameras) {
        for (Slot &slot : camera->Turns) {
            if (!slot.Player)
                continue;
            libvlc_media_player_stop(slot.Player.get());
            slot.attach(false);
            slot.Media.reset();
            slot.Player.reset();
        }
    }
}

ChannelPlayers::Camera *ChannelPlayers::MakeCamera(int k)
{
    while (int(Cameras.size()) <= k) {
        auto camera = std::make_unique<Camera>();
        // Its players are made as they are first opened: of the mirrored
        // instance or not.
        if (WindowFor)
            for (int turn = 0; turn < 2; ++turn)
                camera->Turns[turn].Window = WindowFor(2 * int(Cameras.size()) + turn);
        Cameras.push_back(std::move(camera));
    }
    return Cameras.at(size_t(k)).get();
}

Channel ChannelPlayers::channel(int k) const
{
    return k >= 0 && k < Active ? Cameras.at(size_t(k))->Kind : Channel::Front;
}

QString ChannelPlayers::path(int k) const
{
    return k >= 0 && k < Active ? Cameras.at(size_t(k))->now().Path : QString();
}

QString ChannelPlayers::preparedPath(int k) const
{
    if (k < 0 || k >= Active)
        return QString();
    const Slot &spare = Cameras.at(size_t(k))->spare();
    return spare.waiting() ? spare.Path : QString();
}

int ChannelPlayers::turn(int k) const
{
    return k >= 0 && k < Active ? Cameras.at(size_t(k))->Current : 0;
}

PictureStats ChannelPlayers::pictureStats(int k) const
{
    return k >= 0 && k < Active ? pictureStatsOf(Cameras.at(size_t(k))->now().Media.get()) : PictureStats{};
}

bool ChannelPlayers::Unplayable(const Slot &slot) const
{
    if (slot.Path.isEmpty() || !slot.Player || !slot.Media || slot.Failed.load())
        return true;
    // Ended while the main picture goes on: a shorter file.
    return slot.Ended.load() && Main->GetState() != libvlc_Ended;
}

bool ChannelPlayers::unplayable(int k) const
{
    return k < 0 || k >= Active || Unplayable(Cameras.at(size_t(k))->now());
}

qint64 ChannelPlayers::shownTime(int k) const
{
    if (unplayable(k))
        return -1;
    Slot &slot = Cameras.at(size_t(k))->now();
    return slot.shown(slot.Playing);
}

void ChannelPlayers::StopSlot(Slot &slot)
{
    if (slot.Player && slot.Media)
        libvlc_media_player_stop(slot.Player.get());
    slot.Media.reset();
    slot.Path.clear();
    slot.Playing = false;
    slot.Prepared = false;
    slot.Ready = false;
    slot.Held = false;
    slot.AwaitingLanding = false;
    slot.AlignedMs = -1;
    slot.Failed.store(false);
    slot.Ended.store(false);
    slot.VoutMade.store(false);
    slot.forgetSteps();
}

void ChannelPlayers::LoadSlot(Slot &slot, const QString &file, bool mirrored, qint64 atMs)
{
    const QString path = file; // file may be the slot's own, cleared by the stop
    StopSlot(slot);
    slot.Path = path;
    if (path.isEmpty())
        return;
    // libVLC 3 gives a player's video output the filters of its instance:
    // a media's own ":video-filter" is ignored.
    libvlc_instance_t *instance = mirrored ? Main->MirroredVlcInstance() : Main->VlcInstance();
    slot.makePlayer(instance, mirrored);
    if (!slot.Player)
        return;
    slot.Media.reset(libvlc_media_new_path(instance, path.toUtf8().constData()));
    if (!slot.Media)
        return;
    if (atMs > 0)
        libvlc_media_add_option(
            slot.Media.get(),
            QStringLiteral(":start-time=%1").arg(double(atMs) / 1000.0, 0, 'f', 3).toUtf8().constData());
    addMediaOption(slot.Media.get(), decoderThreadsOption(path, DecoderRole::Beside));
    slot.Clock.setPictureLead(transportStreamLeadMs(path).value_or(0));
    libvlc_media_player_set_media(slot.Player.get(), slot.Media.get());
    slot.Rate = 1.0;
    slot.Sync.settle(monotonicMs());
    slot.awaitLanding(atMs > 0 ? atMs + slot.Clock.pictureLead() : -2);
    // Opened playing even when it is to be still: libVLC makes its video
    // output only once it plays. Follow pauses it on its picture.
    libvlc_media_player_play(slot.Player.get());
    slot.Playing = true;
}

bool ChannelPlayers::TakeTurn(Camera &camera)
{
    Slot &next = camera.spare();
    if (!next.waiting())
        return false;
    Slot &old = camera.now();
    camera.Current = 1 - camera.Current;
    next.Prepared = false;
    next.Ready = false;
    // From its first picture, where the main one starts too: steered from
    // its first step on, with nothing to settle.
    next.Sync = ChannelSync();
    next.forgetSteps();
    next.AlignedMs = -1;
    // Its last picture stays under the new one until that has drawn.
    libvlc_media_t *oldMedia = old.Media.get();
    QTimer::singleShot(StopAfterTurnMs, this, [this, slot = &old, oldMedia] {
        if (slot->Media.get() == oldMedia && !slot->Prepared)
            StopSlot(*slot);
    });
    return true;
}

void ChannelPlayers::Open(const QList<Channel> &channels, const QStringList &paths)
{
    const int before = Active;
    Active = int(qMin(channels.size(), paths.size()));
    for (int k = Active; k < before; ++k) {
        StopSlot(Cameras.at(size_t(k))->Turns[0]);
        StopSlot(Cameras.at(size_t(k))->Turns[1]);
    }
    const qint64 at = qMax<qint64>(0, Main->GetShownTime());
    for (int k = 0; k < Active; ++k) {
        Camera &camera = *MakeCamera(k);
        Slot &now = camera.now();
        const bool sameCamera = camera.Kind == channels.at(k);
        camera.Kind = channels.at(k);
        const bool mirrored = Mirrors(camera);
        if (sameCamera && now.Media && now.Path == paths.at(k) && !now.Failed.load() && !now.Ended.load())
            continue;
        if (sameCamera && camera.spare().Path == paths.at(k) && camera.spare().Mirrored == mirrored && TakeTurn(camera))
            continue;
        StopSlot(camera.spare());
        LoadSlot(camera.now(), paths.at(k), mirrored, at);
    }
    EnginePrepared = -1;
    if (Large > Active)
        Large = 0;
    ApplyAudio();
    if (Active > 0)
        Timer->start();
    else
        Timer->stop();
    LastUnplayable.clear();
    emit Changed();
}

void ChannelPlayers::Clear()
{
    Open({}, {});
}

void ChannelPlayers::Prepare(const QStringList &paths)
{
    for (int k = 0; k < Active && k < paths.size(); ++k) {
        Camera &camera = *Cameras.at(size_t(k));
        Slot &spare = camera.spare();
        const QString &path = paths.at(k);
        const bool mirrored = Mirrors(camera);
        if (path.isEmpty() || path == camera.now().Path)
            continue;
        if (spare.waiting() && spare.Path == path && spare.Mirrored == mirrored)
            continue;
        LoadSlot(spare, path, mirrored, 0);
        spare.Prepared = true;
        if (spare.Player)
            libvlc_audio_set_mute(spare.Player.get(), 1);
    }
}

void ChannelPlayers::setLarge(int picture)
{
    const int p = picture >= 0 && picture <= Active ? picture : 0;
    if (p == Large)
        return;
    Large = p;
    ApplyAudio();
    emit Changed();
}

void ChannelPlayers::ApplyAudio()
{
    Main->SetMuted(Large != 0);
    for (int k = 0; k < int(Cameras.size()); ++k) {
        Camera &camera = *Cameras.at(size_t(k));
        for (Slot &slot : camera.Turns) {
            if (!slot.Player)
                continue;
            const bool heard = k < Active && Large == k + 1 && &slot == &camera.now();
            libvlc_audio_set_mute(slot.Player.get(), heard ? 0 : 1);
            if (heard && Main->GetVolume() >= 0)
                libvlc_audio_set_volume(slot.Player.get(), Main->GetVolume());
        }
    }
}

void ChannelPlayers::setMirrorRear(bool mirrored)
{
    if (mirrored == MirrorRear)
        return;
    MirrorRear = mirrored;
    const qint64 at = qMax<qint64>(0, Main->GetShownTime());
    for (int k = 0; k < Active; ++k) {
        Camera &camera = *Cameras.at(size_t(k));
        if (camera.Kind != Channel::Rear)
            continue;
        StopSlot(camera.spare());
        if (camera.now().Media)
            LoadSlot(camera.now(), camera.now().Path, MirrorRear, at);
    }
    EnginePrepared = -1; // prepared again, the new way
    ApplyAudio();
}

void ChannelPlayers::Follow()
{
    // The time before the state: a pause that lands between the two reads
    // as paused, never as a playing picture at libVLC's paused time, which
    // is its last step, up to half a second back (every camera would seem
    // that far ahead).
    const qint64 mainMs = Main->GetPictureTime();
    const libvlc_state_t state = Main->GetState();
    const bool playing = state == libvlc_Playing;
    const qint64 now = monotonicMs();
    const double rate = Main->GetRate();
    if (playing && !MainPlaying)
        MainAskedVlcMs = Main->GetTime();
    MainPlaying = playing;

    // Only once the engine's next is ready: just after a cut its old player
    // reads as prepared until it is stopped.
    const int prepared = Main->NextReady() ? Main->PreparedIndex() : -1;
    if (prepared != EnginePrepared) {
        EnginePrepared = prepared;
        if (prepared >= 0 && FilesOf)
            Prepare(FilesOf(prepared));
    }

    QList<bool> gone;
    for (int k = 0; k < Active; ++k) {
        Camera &camera = *Cameras.at(size_t(k));
        FollowPrepared(camera.spare());
        Slot &slot = camera.now();
        gone.append(Unplayable(slot));
        if (gone.last())
            continue;
        if (playing) {
            slot.AlignedMs = -1;
            if (!slot.Playing) {
                // Resumed together, the two start their clocks a moment
                // apart: the steering takes that up.
                libvlc_media_player_set_pause(slot.Player.get(), 0);
                slot.Playing = true;
                slot.forgetSteps();
                // Until its first step, its time is the paused one carried on.
                slot.awaitLanding(-2);
            }
            if (slot.Held)
                continue;
            if (slot.AwaitingLanding) {
                if (slot.hasLanded() && MainLanded()) {
                    // Its own time at last. The clock is not started
                    // afresh from that step: on a busy machine libVLC may
                    // tell a step well after its moment, and the time
                    // carried on from it would fall back by as much.
                    slot.AwaitingLanding = false;
                    slot.Sync.landed(now);
                } else if (now - slot.AwaitingSinceMs < slot.Sync.options().settleMs) {
                    continue;
                } else {
                    slot.AwaitingLanding = false;
                }
            }
            const qint64 followerMs = slot.picture();
            const ChannelSync::Step step = slot.Sync.steer(mainMs, followerMs, rate, now);
            if (step.holdMs > 0) {
                Hold(slot, step.holdMs);
                continue;
            }
            if (step.seek) {
                const qint64 asked = step.seekToMs + slot.Clock.pictureLead();
                libvlc_media_player_set_time(slot.Player.get(), libvlc_time_t(asked));
                slot.forgetSteps();
                slot.awaitLanding(asked);
            }
            if (qAbs(step.rate - slot.Rate) >= slot.Sync.options().rateStep) {
                libvlc_media_player_set_rate(slot.Player.get(), float(step.rate));
                slot.Clock.changeRate(step.rate, now);
                slot.Rate = step.rate;
            }
            continue;
        }
        // Not playing: held. A follower opened meanwhile plays until libVLC
        // has made its picture, then stops there.
        if (slot.Playing && libvlc_media_player_get_state(slot.Player.get()) == libvlc_Playing) {
            // Paused in step, it shows what the main picture shows: the
            // main player's paused time is libVLC's last step, up to a
            // quarter of a second before its picture, and putting the
            // follower there would put it that far behind on resume.
            if (state == libvlc_Paused && !slot.Sync.settling(now) && mainMs >= 0)
                slot.AlignedMs = mainMs;
            libvlc_media_player_set_pause(slot.Player.get(), 1);
            slot.Playing = false;
            slot.forgetSteps();
        }
        // Paused, it shows the main picture's time: once for each place the
        // main one stops at (a seek while paused moves it again; the paused
        // time settling after the pause does not).
        if (!slot.Playing && state == libvlc_Paused && mainMs >= 0
            && (slot.AlignedMs < 0 || qAbs(mainMs - slot.AlignedMs) > PausedSettleMs)) {
            libvlc_media_player_set_time(slot.Player.get(), libvlc_time_t(mainMs + slot.Clock.pictureLead()));
            slot.AlignedMs = mainMs;
        }
    }
    if (gone != LastUnplayable) {
        LastUnplayable = gone;
        emit Changed();
    }
}

void ChannelPlayers::SeekWithMain(qint64 ms, qint64 vlcMs)
{
    MainAskedVlcMs = vlcMs;
    const qint64 now = monotonicMs();
    for (int k = 0; k < Active; ++k) {
        Camera &camera = *Cameras.at(size_t(k));
        Slot &slot = camera.now();
        if (slot.Path.isEmpty() || !slot.Player || !slot.Media || slot.Failed.load())
            continue;
        if (slot.Ended.load()) {
            // A shorter file sought back into: it plays again from there.
            LoadSlot(slot, slot.Path, Mirrors(camera), ms);
            continue;
        }
        if (slot.Held)
            EndHold(slot);
        const qint64 asked = ms + slot.Clock.pictureLead();
        libvlc_media_player_set_time(slot.Player.get(), libvlc_time_t(asked));
        slot.forgetSteps();
        slot.Sync.settle(now);
        slot.awaitLanding(asked);
        if (!slot.Playing)
            slot.AlignedMs = ms;
    }
}

bool ChannelPlayers::MainLanded()
{
    if (MainAskedVlcMs >= 0 && Main->GetTime() == MainAskedVlcMs)
        return false;
    MainAskedVlcMs = -1;
    return true;
}

void ChannelPlayers::Hold(Slot &slot, qint64 ms)
{
    libvlc_media_player_set_pause(slot.Player.get(), 1);
    slot.Held = true;
    slot.HeldAtMs = monotonicMs();
    QTimer::singleShot(int(ms), Qt::PreciseTimer, this, [this, held = &slot, media = slot.Media.get()] {
        if (held->Held && held->Media.get() == media)
            EndHold(*held);
    });
}

void ChannelPlayers::EndHold(Slot &slot)
{
    slot.Held = false;
    slot.shiftSteps(monotonicMs() - slot.HeldAtMs);
    slot.awaitLanding(-2);
    // Paused meanwhile with the main picture: it stays so, where it is (the
    // main one's paused time is its last step, behind its picture), and
    // resumes with it.
    if (Main->GetState() == libvlc_Playing) {
        libvlc_media_player_set_pause(slot.Player.get(), 0);
    } else {
        slot.Playing = false;
        slot.AlignedMs = Main->GetShownTime();
    }
}

void ChannelPlayers::FollowPrepared(Slot &slot)
{
    if (!slot.Prepared || slot.Ready || !slot.Media || slot.Failed.load())
        return;
    if (!slot.VoutMade.load() && slot.lastStep() < PrepareAtMostMs)
        return;
    // Its picture is out: it waits there, on its first picture.
    libvlc_media_player_set_pause(slot.Player.get(), 1);
    libvlc_media_player_set_time(slot.Player.get(), libvlc_time_t(slot.Clock.pictureLead()));
    slot.Playing = false;
    slot.Ready = true;
    slot.forgetSteps();
}

int ChannelPlayers::takeShots(const QString &folder, const QString &stem)
{
    int asked = 0;
    for (int k = 0; k < Active; ++k) {
        Slot &slot = Cameras.at(size_t(k))->now();
        unsigned width = 0;
        unsigned height = 0;
        if (Unplayable(slot) || libvlc_video_get_size(slot.Player.get(), 0, &width, &height) != 0)
            continue;
        const QString file = QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(stem, channelName(k)));
        if (libvlc_video_take_snapshot(slot.Player.get(), 0, QDir::toNativeSeparators(file).toUtf8().constData(), width,
                                       height)
            == 0)
            ++asked;
    }
    return asked;
}
