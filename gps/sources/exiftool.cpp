// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "gps/sources/exiftool.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTimeZone>

#include <cmath>
#include <optional>

namespace {

// ExifTool's "-f" writes "-" for a field the sample does not have.
std::optional<double> number(QByteArrayView field)
{
    field = field.trimmed();
    if (field.isEmpty() || field == "-")
        return std::nullopt;
    bool ok = false;
    const double v = field.toByteArray().toDouble(&ok);
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

// "2022:05:13 08:15:31.00Z", "2022:05:13 08:15:31", "2022:05:13 08:15:31+02:00"
QDateTime dateTimeOf(QByteArrayView field)
{
    const QString t = QString::fromLatin1(field.trimmed());
    if (t.size() < 19 || t == QLatin1String("-"))
        return QDateTime();
    QString iso = t.left(10);
    iso.replace(QLatin1Char(':'), QLatin1Char('-'));
    iso += QLatin1Char('T') + t.mid(11);
    QDateTime dt = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!dt.isValid())
        return QDateTime();
    // Without a zone it is the GPS's own time, which is UTC.
    if (dt.timeSpec() == Qt::LocalTime)
        dt.setTimeZone(QTimeZone::utc());
    return dt.toUTC();
}

struct Line
{
    std::optional<double> sampleTime;
    QDateTime utc;
    GpsSample sample;
};

std::optional<Line> lineOf(QByteArrayView text)
{
    QByteArrayView f[6];
    int n = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size() && n < 6; ++i)
        if (i == text.size() || text[i] == '|') {
            f[n++] = text.sliced(start, i - start);
            start = i + 1;
        }
    if (n < 4)
        return std::nullopt;
    const auto latitude = number(f[2]);
    const auto longitude = number(f[3]);
    if (!latitude || !longitude || std::fabs(*latitude) > 90 || std::fabs(*longitude) > 180)
        return std::nullopt;
    Line l;
    l.sampleTime = number(f[0]);
    l.utc = dateTimeOf(f[1]);
    l.sample.fix = true;
    l.sample.latitude = *latitude;
    l.sample.longitude = *longitude;
    l.sample.utc = l.utc;
    // With -n the speed is in the unit its reference names: K km/h, M mph,
    // N knots. ExifTool's video streams leave the reference out and give km/h.
    if (const auto speed = number(f[4]); speed && *speed >= 0) {
        const QByteArrayView ref = n > 5 ? f[5].trimmed() : QByteArrayView();
        const double factor = ref == "M" ? 1.609344 : ref == "N" ? 1.852 : 1.0;
        l.sample.speedKmh = *speed * factor;
    }
    return l;
}

} // namespace

QStringList exifToolArguments(const QString &videoPath)
{
    return {QStringLiteral("-ee"), QStringLiteral("-n"), QStringLiteral("-q"), QStringLiteral("-q"),
            QStringLiteral("-f"), QStringLiteral("-p"),
            QStringLiteral("$SampleTime|$GPSDateTime|$GPSLatitude|$GPSLongitude|$GPSSpeed|$GPSSpeedRef"),
            // "--" so that a video named "-x.mp4" is not taken for an option.
            QStringLiteral("--"), videoPath};
}

QList<GpsSample> parseExifToolGps(QByteArrayView output)
{
    QList<Line> lines;
    bool anySampleTime = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= output.size(); ++i) {
        if (i == output.size() || output[i] == '\n' || output[i] == '\r') {
            if (i > start)
                if (auto l = lineOf(output.sliced(start, i - start))) {
                    anySampleTime = anySampleTime || l->sampleTime.has_value();
                    lines.append(*l);
                }
            start = i + 1;
        }
    }
    QList<GpsSample> samples;
    QDateTime first;
    for (Line &l : lines) {
        if (anySampleTime) {
            if (!l.sampleTime)
                continue;
            l.sample.second = *l.sampleTime;
        } else {
            if (!l.utc.isValid())
                continue;
            if (!first.isValid())
                first = l.utc;
            l.sample.second = double(first.msecsTo(l.utc)) / 1000.0;
        }
        samples.append(l.sample);
    }
    return samples;
}

QList<GpsSample> readExifToolGps(const QString &videoPath, const ExifToolOptions &options)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Times without a zone are printed in the zone of the process.
    env.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    process.setProcessEnvironment(env);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(options.program, exifToolArguments(videoPath), QIODevice::ReadOnly);
    if (!process.waitForStarted(qMax(1000, options.timeoutMs)))
        return {};
    // Short waits, so that a cancel is seen soon; the output is read as it
    // comes, so a long one cannot fill the pipe and stall the program.
    QByteArray output;
    const QDeadlineTimer deadline(options.timeoutMs);
    while (process.state() != QProcess::NotRunning) {
        if (deadline.hasExpired() || (options.cancel && options.cancel->load())) {
            process.kill();
            process.waitForFinished(1000);
            return {};
        }
        // Once the program has closed its output, waitForReadyRead returns
        // at once: wait for its end instead of spinning.
        if (!process.waitForReadyRead(50) && process.state() != QProcess::NotRunning)
            process.waitForFinished(50);
        output += process.readAllStandardOutput();
        if (output.size() > 256 * 1024 * 1024) { // far beyond any day of samples
            process.kill();
            process.waitForFinished(1000);
            return {};
        }
    }
    output += process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit)
        return {};
    // ExifTool ends with 1 when one of its files had an error, yet prints
    // what it read; whatever it printed is used.
    return parseExifToolGps(output);
}
