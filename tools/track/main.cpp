// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
//
// drovana-track: writes the track of a recording's GPS log to stdout, as the
// player reads it. Given a video, the log is found by the catalogue's rule.

#include "catalogue/uvideoandgpsfiles.h"
#include "gps/gpslogdata.h"
#include "tools/track/trackexport.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

namespace {

constexpr int ExitUsage = 2;

int fail(const QString &message)
{
    std::fprintf(stderr, "drovana-track: %s\n", qPrintable(message));
    return ExitUsage;
}

void usage(FILE *to)
{
    std::fputs("usage: drovana-track LOG_OR_VIDEO [--format csv|gpx|geojson] [--rate]\n"
               "Writes the track of a GPS log (or of a video's log) to standard output.\n"
               "  --format  csv (default), gpx or geojson\n"
               "  --rate    print the log's status instead: Available, Unavailable or Not Exist\n",
               to);
}

bool isLog(const QString &path)
{
    return path.endsWith(QLatin1String(".log"), Qt::CaseInsensitive);
}

bool readable(const QString &path)
{
    QFile f(path);
    return QFileInfo(path).isFile() && f.open(QIODevice::ReadOnly);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);

    QString input;
    QString format = QStringLiteral("csv");
    bool rate = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            usage(stdout);
            return 0;
        } else if (a == QLatin1String("--rate")) {
            rate = true;
        } else if (a == QLatin1String("--format") || a.startsWith(QLatin1String("--format="))) {
            if (a.contains(QLatin1Char('=')))
                format = a.section(QLatin1Char('='), 1);
            else if (i + 1 < args.size())
                format = args.at(++i);
            else
                return fail(QStringLiteral("--format needs a value: csv, gpx or geojson"));
            if (format != QLatin1String("csv") && format != QLatin1String("gpx") && format != QLatin1String("geojson"))
                return fail(QStringLiteral("unknown format '%1': use csv, gpx or geojson").arg(format));
        } else if (a.startsWith(QLatin1Char('-')) && a != QLatin1String("-")) {
            return fail(QStringLiteral("unknown option '%1'").arg(a));
        } else if (input.isEmpty()) {
            input = a;
        } else {
            return fail(QStringLiteral("only one file can be given"));
        }
    }
    if (input.isEmpty()) {
        usage(stderr);
        return ExitUsage;
    }
    if (!readable(input))
        return fail(QStringLiteral("cannot read '%1'").arg(input));

    QString log = input;
    if (!isLog(input)) {
        log = UVideoAndGpsfiles::GpsPathOf(input);
        if (rate) {
            const bool exists = !log.isEmpty() && QFileInfo::exists(log);
            std::printf("%s\n", qPrintable(UVideoAndGpsfiles::StatusText(
                                   exists ? UVideoAndGpsfiles::RateGpsLog(log) : UVideoAndGpsfiles::GpsNotExist)));
            return 0;
        }
        if (log.isEmpty() || !readable(log))
            return fail(QStringLiteral("no GPS log for '%1' (looked for '%2')").arg(input, log));
    }
    if (rate) {
        std::printf("%s\n", qPrintable(UVideoAndGpsfiles::StatusText(UVideoAndGpsfiles::RateGpsLog(log))));
        return 0;
    }

    GpsLogData reader;
    reader.LoadGpsLog(log);
    const QString name = QFileInfo(input).completeBaseName();
    QByteArray out;
    if (format == QLatin1String("gpx"))
        out = trackexport::toGpx(reader.records(), name);
    else if (format == QLatin1String("geojson"))
        out = trackexport::toGeoJson(reader.records(), name);
    else
        out = trackexport::toCsv(reader.records());
    if (std::fwrite(out.constData(), 1, size_t(out.size()), stdout) != size_t(out.size()) || std::fflush(stdout) != 0)
        return fail(QStringLiteral("cannot write the output"));
    return 0;
}
