// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "benchmarks/sync/cameracard.h"

#include "tests/support/codedclips.h"
#include "tests/support/dashcamcards.h"

#include <QDateTime>
#include <QDir>

#include <cstdio>

namespace cameracard {

QList<Camera> cameras(int channels)
{
    // Frame rates that are not multiples of one another and sizes that
    // scale by other factors into the same places: a follower's picture
    // may be a frame apart from the main one only through the steering.
    if (channels == 4)
        return {{QStringLiteral("front"), 25, {640, 360}, false},
                {QStringLiteral("back"), 30, {480, 270}, true},
                {QStringLiteral("left_repeater"), 24, {320, 180}, false},
                {QStringLiteral("right_repeater"), 20, {640, 360}, false}};
    QList<Camera> out{{QStringLiteral("F"), 25, {640, 360}, false}, {QStringLiteral("R"), 30, {480, 270}, true}};
    if (channels >= 3)
        out.append({QStringLiteral("I"), 24, {320, 180}, false});
    return out;
}

QString makeCard(const QString &dir, int channels, int minutes, int segmentSeconds)
{
    const QString root = QDir(dir).filePath(QStringLiteral("card"));
    const bool tesla = channels == 4;
    const QList<Camera> list = cameras(channels);
    const QDateTime start(QDate(2024, 3, 15), QTime(14, 25, 1), Qt::UTC);
    const int segments = qMax(1, minutes * 60 / segmentSeconds);
    int number = 0;
    for (int s = 0; s < segments; ++s) {
        for (int c = 0; c < list.size(); ++c) {
            const Camera &camera = list.at(c);
            // Novatek's rear file is named a second after the front one, as
            // real cameras do; the player takes them as starting together.
            const QDateTime t = start.addSecs(qint64(s) * segmentSeconds + (!tesla && c == 1 ? 1 : 0));
            ++number;
            const QString path = tesla ? root
                    + QStringLiteral("/TeslaCam/RecentClips/%1-%2.mp4")
                          .arg(t.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")), camera.code)
                                       : root
                    + QStringLiteral("/DCIM/Movie/%1_%2%3.MP4")
                          .arg(t.toString(QStringLiteral("yyyy_MMdd_HHmmss")))
                          .arg(number, 3, 10, QLatin1Char('0'))
                          .arg(camera.code);
            QStringList scale;
            if (camera.size != QSize(syncclips::Width, syncclips::Height))
                scale = {QStringLiteral("-vf"),
                         QStringLiteral("scale=%1:%2").arg(camera.size.width()).arg(camera.size.height())};
            if (!syncclips::makeClip(path, QString(), camera.fps, segmentSeconds, scale, s * segmentSeconds, true))
                return QString();
            // Novatek's GPS beside each file, so that the window does its
            // whole work (map, instruments) while the cameras play.
            if (!tesla
                && !dashcamcards::detail::write(
                    QFileInfo(path).path() + QLatin1Char('/') + QFileInfo(path).completeBaseName()
                        + QStringLiteral(".nmea"),
                    dashcamcards::detail::nmea(t, segmentSeconds, false, s * segmentSeconds)))
                return QString();
            printf("%s: %d fps, %dx%d, seconds %d-%d\n", qPrintable(QFileInfo(path).fileName()), camera.fps,
                   camera.size.width(), camera.size.height(), s * segmentSeconds, (s + 1) * segmentSeconds - 1);
            fflush(stdout);
        }
    }
    return root;
}

} // namespace cameracard
