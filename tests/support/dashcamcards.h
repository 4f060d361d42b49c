// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

// Memory cards of segmented recordings as each known camera lays them out:
// its folders, its names, two channels where it has them, and GPS where it
// writes it (the recorder's own log; an NMEA, BlackVue .gps or GPX file
// beside the others' videos). Every video is a coded clip (codedclips.h):
// each frame shows its own second of the segment. On Qt Core alone, for the
// trips test and for playback tests of whole trips.

#include "tests/support/codedclips.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace dashcamcards {

struct Options
{
    int segments = 3;
    int seconds = 4;
    int fps = 10;
    // The first segment's start on the camera's clock (UTC for the
    // recorder, whose log keeps UTC).
    QDateTime start = QDateTime(QDate(2024, 3, 15), QTime(14, 25, 1), Qt::UTC);
    // The rear camera starts its files this much after the front.
    int rearLagSeconds = 1;
    // Cameras a moment, for schemes with more than one: 2 front and rear,
    // 3 adds the interior (novatek, blackvue, thinkware, nextbase), 4 the
    // side cameras (tesla: front, back and both repeaters).
    int channels = 2;
    // Segments (0-based) whose rear file is left out.
    QList<int> rearMissing;
    // The rear files' length when shorter than the others (0: the same).
    int rearSeconds = 0;
};

struct Video
{
    QString path;
    QString channel; // "front", "rear", ...
    QDateTime start; // on the camera's clock
    int segment = 0;
};

struct Card
{
    QString root; // the folder the card's layout starts in
    QList<Video> videos; // in segment order, front before rear
};

// The schemes a card can be laid out in (the naming rules' names).
inline QStringList schemes()
{
    return {QStringLiteral("recorder"),  QStringLiteral("novatek"), QStringLiteral("blackvue"),
            QStringLiteral("thinkware"), QStringLiteral("70mai"),   QStringLiteral("tesla"),
            QStringLiteral("nextbase"),  QStringLiteral("garmin")};
}

namespace detail {

inline bool write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Second i of a drive (counted across its segments) north-east from 22.5 N 113 E at 36 km/h.
inline double latitude(int i)
{
    return 22.5 + i * 0.0001;
}
inline double longitude(int i)
{
    return 113.0 + i * 0.0001;
}

// "2230.0060" from 22.5001 degrees: the log's and NMEA's degrees-minutes.
inline QString degreesMinutes(double degrees, int width)
{
    const int whole = int(degrees);
    return QStringLiteral("%1%2")
        .arg(whole, width, 10, QLatin1Char('0'))
        .arg((degrees - whole) * 60.0, 7, 'f', 4, QLatin1Char('0'));
}

// The recorder's log, one line a second from the clip's first, in UTC:
//   A,150324,142501,2230.0000,N,11300.0000,E,19.44,0.00,0.00,1.00;
inline QByteArray recorderLog(const QDateTime &start, int seconds, int first = 0)
{
    QByteArray out;
    for (int i = 0; i < seconds; ++i) {
        const QDateTime t = start.addSecs(i);
        out += QStringLiteral("A,%1,%2,%3,N,%4,E,19.44,0.00,0.00,1.00;\r\n")
                   .arg(t.toString(QStringLiteral("ddMMyy")), t.toString(QStringLiteral("HHmmss")),
                        degreesMinutes(latitude(first + i), 2), degreesMinutes(longitude(first + i), 3))
                   .toLatin1();
    }
    return out;
}

inline QByteArray withChecksum(const QByteArray &sentence)
{
    uchar sum = 0;
    for (char c : sentence)
        sum ^= uchar(c);
    return "$" + sentence + "*" + QByteArray::number(sum, 16).rightJustified(2, '0').toUpper();
}

// RMC sentences a second, each line after a "[unix-ms]" prefix where asked
// (BlackVue's .gps).
inline QByteArray nmea(const QDateTime &utcStart, int seconds, bool prefixed, int first = 0)
{
    QByteArray out;
    for (int i = 0; i < seconds; ++i) {
        const QDateTime t = utcStart.addSecs(i);
        const QByteArray rmc
            = withChecksum(QStringLiteral("GPRMC,%1.00,A,%2,N,%3,E,10.50,45.0,%4,,,A")
                               .arg(t.toString(QStringLiteral("HHmmss")), degreesMinutes(latitude(first + i), 2),
                                    degreesMinutes(longitude(first + i), 3), t.toString(QStringLiteral("ddMMyy")))
                               .toLatin1());
        if (prefixed)
            out += "[" + QByteArray::number(t.toMSecsSinceEpoch()) + "]";
        out += rmc + "\r\n";
    }
    return out;
}

inline QByteArray gpx(const QDateTime &utcStart, int seconds, int first = 0)
{
    QByteArray out = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"test\" "
                     "xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg>\n";
    for (int i = 0; i < seconds; ++i)
        out += QStringLiteral("<trkpt lat=\"%1\" lon=\"%2\"><time>%3</time></trkpt>\n")
                   .arg(latitude(first + i), 0, 'f', 6)
                   .arg(longitude(first + i), 0, 'f', 6)
                   .arg(utcStart.addSecs(i).toString(Qt::ISODate))
                   .toLatin1();
    return out + "</trkseg></trk></gpx>\n";
}

// One coded clip per container, made once per process and copied: ffmpeg
// takes a while, a copy does not.
inline QString codedClip(const QString &extension, const Options &o)
{
    static QTemporaryDir dir;
    static QHash<QString, QString> made;
    const QString key = QStringLiteral("%1-%2-%3").arg(extension).arg(o.fps).arg(o.seconds);
    if (made.contains(key))
        return made.value(key);
    const QString path = dir.filePath(QStringLiteral("clip-%1.%2").arg(key, extension));
    if (!dir.isValid() || !syncclips::makeClip(path, QString(), o.fps, o.seconds))
        return QString();
    made.insert(key, path);
    return path;
}

// The clip at `to`; with its movie header's creation time set where `created`
// is valid (a copy of the streams, no encoding).
inline bool place(const QString &to, const Options &o, const QDateTime &created = {})
{
    const QString extension = QFileInfo(to).suffix().toLower();
    const QString clip = codedClip(extension, o);
    if (clip.isEmpty() || !QDir().mkpath(QFileInfo(to).absolutePath()))
        return false;
    QFile::remove(to);
    if (!created.isValid())
        return QFile::copy(clip, to);
    return QProcess::execute(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")),
                             {QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y"),
                              QStringLiteral("-i"), clip, QStringLiteral("-c"), QStringLiteral("copy"),
                              QStringLiteral("-metadata"),
                              QStringLiteral("creation_time=") + created.toString(Qt::ISODate), to})
        == 0;
}

} // namespace detail

// Lays out a card of `scheme` in root and says what is on it; false when a
// clip could not be made (no ffmpeg) or a file written.
//   recorder   DCIM/100MEDIA/MOVI0001.MOV, .TS, .MP4 in turn; gps/gps0001.log
//   novatek    DCIM/Movie/2024_0315_142501_001F.MP4 and _002R; NAME.nmea
//   blackvue   Record/20240315_142501_NF.mp4 and _NR; NAME.gps
//   thinkware  cont_rec/REC_2024_03_15_14_25_01_F.MP4 and _R; NAME.nmea
//   70mai      Normal/NO20240315-142501-000001F.MP4 and B; NAME.nmea
//   tesla      TeslaCam/RecentClips/2024-03-15_14-25-01-front.mp4 and -back
//   nextbase   DCIM/240315_142501_001_FH.MP4 and _RH; NAME.gpx
//   garmin     DCIM/104UNSVD/GRMN0001.MP4, its time in the movie header; NAME.gpx
inline bool makeCard(const QString &scheme, const QString &root, Card *card, const Options &o = {})
{
    using detail::write;
    card->root = root;
    card->videos.clear();
    const bool twoChannels = scheme != QLatin1String("recorder") && scheme != QLatin1String("garmin");
    const int channels = twoChannels ? o.channels : 1;
    // Each camera's code in the scheme's names, by channel: front, rear,
    // interior, then the side cameras.
    const bool tesla = scheme == QLatin1String("tesla");
    const bool seventy = scheme == QLatin1String("70mai");
    const QStringList codes = tesla ? QStringList{"front", "back", "left_repeater", "right_repeater"}
        : seventy                   ? QStringList{"F", "B"}
                                    : QStringList{"F", "R", "I"};
    const QStringList names = tesla ? QStringList{"front", "rear", "left", "right"}
                                    : QStringList{"front", "rear", "interior"};
    if (channels > codes.size())
        return false;
    int number = 0;
    for (int s = 0; s < o.segments; ++s) {
        for (int c = 0; c < channels; ++c) {
            const bool rear = c == 1;
            if (rear && o.rearMissing.contains(s))
                continue;
            const QString code = codes.at(c);
            const QDateTime t = o.start.addSecs(qint64(s) * o.seconds + (rear ? o.rearLagSeconds : 0));
            ++number;
            const auto stamp = [&](const char *format) { return t.toString(QLatin1String(format)); };
            const QString n3 = QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
            const QString n4 = QStringLiteral("%1").arg(s + 1, 4, 10, QLatin1Char('0'));
            QString relative, sidecar;
            QByteArray gps;
            QDateTime created;
            if (scheme == QLatin1String("recorder")) {
                const char *extensions[] = {"MOV", "TS", "MP4"};
                relative = QStringLiteral("DCIM/100MEDIA/MOVI%1.%2").arg(n4, QLatin1String(extensions[s % 3]));
                if (!write(root + QStringLiteral("/gps/gps%1.log").arg(n4), detail::recorderLog(t, o.seconds, s * o.seconds)))
                    return false;
            } else if (scheme == QLatin1String("novatek")) {
                relative = QStringLiteral("DCIM/Movie/%1_%2%3.MP4")
                               .arg(stamp("yyyy_MMdd_HHmmss"), n3, code);
                sidecar = QStringLiteral(".nmea");
                gps = detail::nmea(t, o.seconds, false, s * o.seconds);
            } else if (scheme == QLatin1String("blackvue")) {
                relative = QStringLiteral("Record/%1_N%2.mp4")
                               .arg(stamp("yyyyMMdd_HHmmss"), code);
                sidecar = QStringLiteral(".gps");
                gps = detail::nmea(t, o.seconds, true, s * o.seconds);
            } else if (scheme == QLatin1String("thinkware")) {
                relative = QStringLiteral("cont_rec/REC_%1_%2.MP4")
                               .arg(stamp("yyyy_MM_dd_HH_mm_ss"), code);
                sidecar = QStringLiteral(".nmea");
                gps = detail::nmea(t, o.seconds, false, s * o.seconds);
            } else if (scheme == QLatin1String("70mai")) {
                relative = QStringLiteral("Normal/NO%1-%2%3.MP4")
                               .arg(stamp("yyyyMMdd-HHmmss"), QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0')),
                                    code);
                sidecar = QStringLiteral(".nmea");
                gps = detail::nmea(t, o.seconds, false, s * o.seconds);
            } else if (scheme == QLatin1String("tesla")) {
                relative
                    = QStringLiteral("TeslaCam/RecentClips/%1-%2.mp4")
                          .arg(stamp("yyyy-MM-dd_HH-mm-ss"), code);
            } else if (scheme == QLatin1String("nextbase")) {
                relative = QStringLiteral("DCIM/%1_%2_%3H.MP4")
                               .arg(stamp("yyMMdd_HHmmss"), n3, code);
                sidecar = QStringLiteral(".gpx");
                gps = detail::gpx(t, o.seconds, s * o.seconds);
            } else if (scheme == QLatin1String("garmin")) {
                relative = QStringLiteral("DCIM/104UNSVD/GRMN%1.MP4").arg(n4);
                created = t;
                sidecar = QStringLiteral(".gpx");
                gps = detail::gpx(t, o.seconds, s * o.seconds);
            } else {
                return false;
            }
            const QString path = root + QLatin1Char('/') + relative;
            Options clip = o;
            if (rear && o.rearSeconds > 0)
                clip.seconds = o.rearSeconds;
            if (!detail::place(path, clip, created))
                return false;
            if (!sidecar.isEmpty()
                && !write(QFileInfo(path).path() + QLatin1Char('/') + QFileInfo(path).completeBaseName() + sidecar,
                          gps))
                return false;
            card->videos.append({path, names.at(c), t, s});
        }
    }
    return true;
}

} // namespace dashcamcards
