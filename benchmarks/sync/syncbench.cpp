// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
//
// drovana-syncbench --make-clips DIR [--seconds S] [--fps 10,25,30]
//                   [--containers MOV,MP4,TS]
//   writes a card of clips whose every frame shows its own second, with a
//   GPS log whose record i names second i (tests/support/syncclips.h).
//   Clip n (1-based, frame rate outer, container inner) is
//   DIR/card/DCIM/100MEDIA/MOVI000n.<ext>, its log DIR/card/gps/gps000n.log.
//
// drovana-syncbench [--sample-ms N] [--dump DIR] [--seek S MS] [libVLC option...] FILE...
//   plays FILE... through the real window, one after another, as the
//   user's double-click would, and measures how well the displays keep in
//   step with the picture.
//
// Every N ms on average (20 by default, each gap drawn between N/2 and
// 3N/2) one sample, in one turn of the event loop: a strip of the video
// surface's X window is grabbed (the pixels libVLC drew, read back from the
// X server), its blocks decoded, and the time label, the coordinate label,
// the needle and the current G-sensor sample read. A thread of its own polls
// libVLC's time every millisecond to see when it steps.
//
// Per clip it prints: the share of samples where every display shows the
// picture's second, the same for each display and for libVLC's own time,
// the worst difference, the lag from each change of the picture's second to
// the labels' change, how far libVLC's time, carried on from its last step,
// is from the picture's time at each change of the picture, and the first
// samples that missed.
//
// --seek S MS seeks by MS milliseconds, as the arrow keys do, once in each
// clip where its picture shows second S, and prints where the picture landed.
//
// --dump DIR writes each clip's samples and libVLC's steps there as CSV
// (NAME.samples.csv, NAME.steps.csv), to study a clock offline.
//
// libVLC options ("--aout=dummy") go to the engine; the program passes none.
// Exits 0 when every clip played and was sampled, 3 otherwise.
//
// drovana-syncbench --make-card DIR [--channels N] [--minutes M]
//                   [--segment-seconds S]
//   writes DIR/card: a drive of M minutes (3 by default) in segments of S
//   seconds (60), each segment a file per camera: 2 cameras (the default)
//   or 3 named as a Novatek camera names them (front 25 fps 640x360, rear
//   30 fps 480x270, interior 24 fps 320x180, NMEA beside each), 4 as a
//   Tesla does (front, back, both repeaters; the last 20 fps). Every frame
//   codes its second of the drive and its frame in that second
//   (benchmarks/sync/cameracard.h).
//
// drovana-syncbench --cameras [--grid] [--events-every S] [--sample-ms N]
//                   [--dump FILE] [libVLC option...] DIR/card
//   imports the card, plays its drive from the first segment to the end
//   (picture in picture; --grid: full-screen video, every camera in a
//   grid) and, about every N ms (20), grabs the video surface's X window
//   once and reads every camera's picture out of its place. Every S seconds
//   (20; 0: never) of play, in turn: five seconds on and five back as the
//   arrow keys seek, and a pause of a second. Prints, per camera, the share
//   of steady samples within one frame of the main picture (steady: not
//   within 2 s of a seek, from a pause to 2 s after its resume, nor in the
//   first 2 s), the worst and mean difference, the same near the cuts, the
//   mean difference in the drive's first and last minute (drift), and the
//   time from each seek and resume until every camera is within a frame of
//   the main picture for five samples in a row. --dump writes every
//   sample: each picture's time and each player's own clock.

#include "benchmarks/sync/camerabench.h"
#include "benchmarks/sync/cameracard.h"
#include "catalogue/uvideoandgpsfiles.h"
#include "mainwindow/drovana.h"
#include "playback/uvlcwrapper.h"
#include "widgets/uspeedmeter.h"

#include "tests/support/skin.h"
#include "tests/support/syncclips.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace syncclips;

struct Step
{
    qint64 us;
    qint64 vlcMs;
};

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return NAN;
    std::sort(v.begin(), v.end());
    return v[size_t(std::min<double>(double(v.size() - 1), std::floor(p * double(v.size() - 1) + 0.5)))];
}

QString distribution(const std::vector<double> &v)
{
    if (v.empty())
        return QStringLiteral("none");
    return QStringLiteral("min %1, p10 %2, median %3, p90 %4, max %5 (n %6)")
        .arg(percentile(v, 0), 0, 'f', 0)
        .arg(percentile(v, 0.1), 0, 'f', 0)
        .arg(percentile(v, 0.5), 0, 'f', 0)
        .arg(percentile(v, 0.9), 0, 'f', 0)
        .arg(percentile(v, 1), 0, 'f', 0)
        .arg(v.size());
}

// Where `value` reaches `second`, having been exactly one less in the sample
// before (a clean change): halfway between the two samples.
template <typename F>
qint64 changeAt(const std::vector<Sample> &s, size_t from, int second, F value)
{
    for (size_t i = std::max<size_t>(from, 1); i < s.size(); ++i) {
        if (value(s[i]) >= second)
            return value(s[i]) == second && value(s[i - 1]) == second - 1 ? (s[i - 1].us + s[i].us) / 2 : -1;
    }
    return -1;
}

bool report(const QString &name, const std::vector<Sample> &all, const std::vector<Step> &steps, qint64 leadMs)
{
    int undecoded = 0, beforeFirstUpdate = 0;
    const std::vector<Sample> s = fromFirstUpdate(all, &undecoded, &beforeFirstUpdate);
    if (s.size() < 10) {
        printf("%s: %zu samples, nothing to measure\n", qPrintable(name), s.size());
        return false;
    }
    int exact = 0, timeOk = 0, coordOk = 0, needleOk = 0, curveOk = 0, vlcOk = 0;
    int worstBehind = 0, worstAhead = 0;
    for (const Sample &x : s) {
        const int shows[] = {x.timeLabel, x.coordinate, x.needle, x.curve};
        bool all = true;
        for (int v : shows) {
            all = all && v == x.picture;
            if (v != Unknown) {
                worstBehind = std::max(worstBehind, x.picture - v);
                worstAhead = std::max(worstAhead, v - x.picture);
            }
        }
        exact += all;
        timeOk += x.timeLabel == x.picture;
        coordOk += x.coordinate == x.picture;
        needleOk += x.needle == x.picture;
        curveOk += x.curve == x.picture;
        vlcOk += int(x.vlcMs / 1000) == x.picture;
    }
    // Lag from the picture's change to the labels' (time and coordinates,
    // which the loop writes together), one figure a second of the clip.
    std::vector<double> lags, offsets;
    const int first = s.front().picture, last = s.back().picture;
    const auto pic = [](const Sample &x) { return x.picture; };
    const auto lab = [](const Sample &x) { return std::min(x.timeLabel, x.coordinate); };
    for (int second = first + 1; second <= last; ++second) {
        const qint64 p = changeAt(s, 0, second, pic);
        const qint64 l = changeAt(s, 0, second, lab);
        if (p >= 0 && l >= 0)
            lags.push_back(double(l - p) / 1000.0);
        // libVLC's time carried on from its last step before the change,
        // against the picture's.
        if (p < 0)
            continue;
        const qint64 at = p;
        auto step
            = std::upper_bound(steps.begin(), steps.end(), at, [](qint64 t, const Step &st) { return t < st.us; });
        if (step == steps.begin())
            continue;
        --step;
        if (at - step->us > 1500000)
            continue;
        offsets.push_back(double(step->vlcMs) + double(at - step->us) / 1000.0 - second * 1000.0);
    }
    std::vector<double> stepGaps;
    for (size_t i = 1; i < steps.size(); ++i)
        if (steps[i].us >= s.front().us && steps[i].us <= s.back().us && steps[i].vlcMs > steps[i - 1].vlcMs)
            stepGaps.push_back(double(steps[i].us - steps[i - 1].us) / 1000.0);
    const double n = double(s.size());
    const int within50 = int(std::count_if(lags.begin(), lags.end(), [](double l) { return std::abs(l) <= 50.0; }));
    printf("%s: %zu samples over %.1f s (%d undecoded, %d before the window's first update); picture lead %lld ms\n",
           qPrintable(name), s.size(), double(s.back().us - s.front().us) / 1e6, undecoded, beforeFirstUpdate, leadMs);
    int differences[5] = {};
    for (const Sample &x : s)
        if (x.coordinate != Unknown)
            ++differences[std::clamp(x.coordinate - x.picture, -2, 2) + 2];
    printf("  coordinates minus picture, s: -2 or less %d, -1 %d, 0 %d, +1 %d, +2 or more %d\n", differences[0],
           differences[1], differences[2], differences[3], differences[4]);
    printf("  all displays = picture: %d/%zu = %.2f %%; time label %.2f %%, coordinates %.2f %%, needle %.2f %%, "
           "curve %.2f %%; libVLC time alone %.2f %%\n",
           exact, s.size(), 100.0 * exact / n, 100.0 * timeOk / n, 100.0 * coordOk / n, 100.0 * needleOk / n,
           100.0 * curveOk / n, 100.0 * vlcOk / n);
    printf("  worst difference: %d s behind, %d s ahead\n", worstBehind, worstAhead);
    printf("  lag picture -> labels, ms: %s; within 50 ms: %d/%zu\n", qPrintable(distribution(lags)), within50,
           lags.size());
    printf("  libVLC time carried on from its last step minus picture time at its change, ms: %s\n",
           qPrintable(distribution(offsets)));
    printf("  libVLC time steps every, ms: %s\n", qPrintable(distribution(stepGaps)));
    // Where the misses are (the start, the end, around a change) tells
    // what to look at.
    int listed = 0;
    for (const Sample &x : s) {
        if (x.allShowPicture())
            continue;
        if (++listed > 8)
            break;
        printf("  miss at %+.3f s: picture %d, time label %d, coordinates %d, needle %d, curve %d, libVLC %lld ms\n",
               double(x.us - s.front().us) / 1e6, x.picture, x.timeLabel, x.coordinate, x.needle, x.curve, x.vlcMs);
    }
    fflush(stdout);
    return true;
}

void dump(const QString &prefix, const std::vector<Sample> &samples, const std::vector<Step> &steps)
{
    QFile out(prefix + QStringLiteral(".samples.csv"));
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        out.write("us,picture,timeLabel,coordinate,needle,curve,vlcMs\n");
        for (const Sample &x : samples)
            out.write(QStringLiteral("%1,%2,%3,%4,%5,%6,%7\n")
                          .arg(x.us)
                          .arg(x.picture)
                          .arg(x.timeLabel)
                          .arg(x.coordinate)
                          .arg(x.needle)
                          .arg(x.curve)
                          .arg(x.vlcMs)
                          .toLatin1());
    }
    QFile st(prefix + QStringLiteral(".steps.csv"));
    if (st.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        st.write("us,vlcMs\n");
        for (const Step &x : steps)
            st.write(QStringLiteral("%1,%2\n").arg(x.us).arg(x.vlcMs).toLatin1());
    }
}

} // namespace

int makeClips(const QString &dir, int seconds, const QStringList &rates, const QStringList &containers)
{
    int n = 0;
    for (const QString &fps : rates) {
        for (const QString &container : containers) {
            ++n;
            const QString name = QStringLiteral("MOVI%1").arg(n, 4, 10, QLatin1Char('0'));
            const QString video = dir + QStringLiteral("/card/DCIM/100MEDIA/") + name + QLatin1Char('.') + container;
            const QString log = dir + QStringLiteral("/card/gps/gps%1.log").arg(n, 4, 10, QLatin1Char('0'));
            if (!makeClip(video, log, fps.toInt(), seconds)) {
                fprintf(stderr, "cannot make %s (is ffmpeg with libx264 installed?)\n", qPrintable(video));
                return 1;
            }
            printf("%s.%s: %s fps, %d s\n", qPrintable(name), qPrintable(container), qPrintable(fps), seconds);
        }
    }
    return 0;
}

int main(int argc, char *argv[])
{
    if (argc > 2 && qstrcmp(argv[1], "--make-clips") == 0) {
        QCoreApplication app(argc, argv);
        int seconds = 62;
        QStringList rates{"10", "25", "30"}, containers{"MOV", "MP4", "TS"};
        for (int i = 3; i + 1 < argc; i += 2) {
            const QByteArray option = argv[i];
            const QString value = QString::fromLocal8Bit(argv[i + 1]);
            if (option == "--seconds")
                seconds = value.toInt();
            else if (option == "--fps")
                rates = value.split(QLatin1Char(','));
            else if (option == "--containers")
                containers = value.split(QLatin1Char(','));
        }
        return makeClips(QString::fromLocal8Bit(argv[2]), seconds, rates, containers);
    }
    if (argc > 2 && qstrcmp(argv[1], "--make-card") == 0) {
        QCoreApplication app(argc, argv);
        int channels = 2, minutes = 3, segmentSeconds = 60;
        for (int i = 3; i + 1 < argc; i += 2) {
            const QByteArray option = argv[i];
            const int value = QByteArray(argv[i + 1]).toInt();
            if (option == "--channels")
                channels = value;
            else if (option == "--minutes")
                minutes = value;
            else if (option == "--segment-seconds")
                segmentSeconds = value;
        }
        if (channels < 2 || channels > 4 || minutes < 1 || segmentSeconds < 5) {
            fprintf(stderr, "--channels 2 to 4, --minutes 1 or more, --segment-seconds 5 or more\n");
            return 2;
        }
        const QString card = cameracard::makeCard(QString::fromLocal8Bit(argv[2]), channels, minutes, segmentSeconds);
        return card.isEmpty() ? 1 : 0;
    }

    QStringList files, vlcArgs;
    int sampleMs = 20;
    int seekAt = -1, seekBy = 0;
    QString dumpDir;
    bool cameras = false;
    camerabench::Options cameraOptions;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--cameras"))
            cameras = true;
        else if (a == QLatin1String("--grid"))
            cameraOptions.grid = true;
        else if (a == QLatin1String("--events-every") && i + 1 < argc)
            cameraOptions.eventsEverySeconds = QString::fromLocal8Bit(argv[++i]).toInt();
        else if (a == QLatin1String("--sample-ms") && i + 1 < argc)
            sampleMs = QString::fromLocal8Bit(argv[++i]).toInt();
        else if (a == QLatin1String("--dump") && i + 1 < argc)
            dumpDir = QString::fromLocal8Bit(argv[++i]);
        else if (a == QLatin1String("--seek") && i + 2 < argc) {
            seekAt = QString::fromLocal8Bit(argv[++i]).toInt();
            seekBy = QString::fromLocal8Bit(argv[++i]).toInt();
        } else if (a.startsWith(QLatin1String("--")))
            vlcArgs << a;
        else
            files << QFileInfo(a).absoluteFilePath();
    }

    // As the program starts (app/startup.cpp), with the engine's options the
    // only difference.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    QApplication app(argc, argv);
    if (cameras) {
        if (files.size() != 1) {
            fprintf(stderr, "--cameras plays one card: DIR/card\n");
            return 2;
        }
        cameraOptions.card = files.first();
        cameraOptions.sampleMs = sampleMs;
        cameraOptions.dump = dumpDir;
        cameraOptions.vlcArguments = vlcArgs;
        return camerabench::run(cameraOptions);
    }
    DrovanaOptions options;
    options.vlcArguments = vlcArgs;
    Drovana window(nullptr, options);
    applySkin(window);
    window.show();

    window.catalogue()->AddVideoAndGpsfiles(files);
    QMetaObject::invokeMethod(&window, "ListTableUpdate");
    QMetaObject::invokeMethod(&window, "LoadMapToPlay", Q_ARG(int, 0));

    UVlcWrapper *engine = window.engine();

    std::mutex lock;
    std::vector<Step> steps;
    std::atomic<bool> done{false};
    std::thread poller([&] {
        qint64 last = -2;
        while (!done.load()) {
            const qint64 t = engine->GetTime();
            if (t != last) {
                std::lock_guard<std::mutex> g(lock);
                steps.push_back({nowUs(), t});
                last = t;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });

    std::vector<std::vector<Sample>> clips(size_t(files.size()));
    std::vector<qint64> leads(size_t(files.size()), -1);
    // The keys' own seek, once a clip, where the picture shows second
    // seekAt; where the picture lands is printed 2 s later.
    enum class Seek {
        Waiting,
        Asked,
        Reported
    };
    std::vector<Seek> seeks(size_t(files.size()), Seek::Waiting);
    Sample atSeek;
    int mapOnline = 1;
    QTimer sampler;
    sampler.setTimerType(Qt::PreciseTimer);
    QObject::connect(&sampler, &QTimer::timeout, &window, [&] {
        const int index = engine->GetIndex();
        const libvlc_state_t state = engine->GetState();
        if (state == libvlc_Playing && index >= 0 && index < int(clips.size())) {
            const Sample x = sample(window);
            clips[size_t(index)].push_back(x);
            Seek &seek = seeks[size_t(index)];
            if (seekAt >= 0 && seek == Seek::Waiting && x.picture == seekAt) {
                seek = Seek::Asked;
                atSeek = x;
                QMetaObject::invokeMethod(&window, "SeekBy", Q_ARG(qint64, qint64(seekBy)));
            } else if (seek == Seek::Asked && x.us - atSeek.us > 2000000 && x.picture != Unknown) {
                seek = Seek::Reported;
                printf("clip %d: seek by %+d ms at picture second %d (labels %d, libVLC %lld ms); 2 s later the "
                       "picture shows second %d, the labels %d\n",
                       index + 1, seekBy, atSeek.picture, atSeek.timeLabel, atSeek.vlcMs, x.picture, x.timeLabel);
            }
            leads[size_t(index)] = engine->GetPictureLead();
            mapOnline = mapOnline && window.windowStatus()->MapState == Drovana::MapOnline;
        }
        static qint64 lastWord = 0;
        if (nowUs() - lastWord > 5000000) {
            lastWord = nowUs();
            fprintf(stderr, "syncbench: clip %d of %zu, state %d, map state %d\n", index + 1, clips.size(), int(state),
                    window.windowStatus()->MapState);
        }
        const bool lastClip = index == int(clips.size()) - 1;
        if (lastClip && (state == libvlc_Ended || engine->GetFailed()))
            QCoreApplication::exit(0);
    });
    // Samples N ms apart on average, each gap drawn between N/2 and 3N/2: at a
    // steady period that divides a second, every sample would fall at the
    // same phase of each second, and a display a few milliseconds off would
    // read as always right or always wrong depending on that phase alone.
    QRandomGenerator jitter(20261216);
    QObject::connect(&sampler, &QTimer::timeout, &window,
                     [&] { sampler.start(sampleMs / 2 + int(jitter.bounded(sampleMs + 1))); });
    sampler.setSingleShot(true);
    sampler.start(sampleMs);
    const int loop = QApplication::exec();
    done.store(true);
    poller.join();

    bool ok = loop == 0 && mapOnline;
    printf("sampled every %d ms on average (jittered); libVLC options: %s; map %s\n", sampleMs,
           qPrintable(vlcArgs.join(' ')), mapOnline ? "online" : "NOT online");
    for (size_t i = 0; i < clips.size(); ++i) {
        std::vector<Step> clipSteps;
        {
            std::lock_guard<std::mutex> g(lock);
            if (!clips[i].empty())
                for (const Step &st : steps)
                    if (st.us >= clips[i].front().us - 2000000 && st.us <= clips[i].back().us)
                        clipSteps.push_back(st);
        }
        ok = report(QFileInfo(files[int(i)]).fileName(), clips[i], clipSteps, leads[i]) && ok;
        if (!dumpDir.isEmpty())
            dump(dumpDir + QLatin1Char('/') + QFileInfo(files[int(i)]).fileName(), clips[i], clipSteps);
    }
    return ok ? 0 : 3;
}
