// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers

// Fuzzes the catalogue's GPS log path rule. One input is a video path (UTF-8),
// e.g. /media/card/DCIM/100MEDIA/MOVI0001.MOV -> /media/card/gps/gps0001.log.
// Properties of the pure rule, for any text:
//  - the result is "" exactly when the path has fewer than three separators;
//  - otherwise it is the path without its last three parts, then "/gps/gps",
//    characters 5 to 8 of the last part (fewer when it is shorter), ".log".
// And of the rule as the catalogue calls it: when the input is a plain
// relative path, the video is created inside a temporary folder, and the
// rule on the existing file gives what the pure rule gives; a missing file
// gives "".

#include "catalogue/uvideoandgpsfiles.h"
#include "fuzzcheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> workDir;

QString plainRule(const QString &path)
{
    const QChar sep = QDir::separator();
    const QStringList parts = path.split(sep);
    if (parts.size() < 4)
        return QString();
    const QString name = parts.last();
    const QString folder = parts.mid(0, parts.size() - 3).join(sep);
    const QString chars = name.size() > 4 ? name.mid(4, 4) : QString();
    return folder + sep + QStringLiteral("gps") + sep + QStringLiteral("gps") + chars + QStringLiteral(".log");
}

// Parts that make a file below the work folder and nothing else: no empty,
// "." or ".." parts, no NUL, not too long for the file system.
bool plainRelative(const QString &path)
{
    // QDir takes ":name" for a resource path, an absolute one.
    if (path.isEmpty() || path.size() > 200 || path.contains(QChar(0)) || !QDir::isRelativePath(path))
        return false;
    for (const QString &part : path.split(QLatin1Char('/'))) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..") || part.toUtf8().size() > 100)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    workDir = std::make_unique<QTemporaryDir>();
    if (!workDir->isValid())
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    const QString rule = UVideoAndGpsfiles::GpsPathForExisting(path);
    const QString expected = plainRule(path);
    FUZZ_CHECK(rule == expected, QStringLiteral("'%1' gives '%2', expected '%3'").arg(path, rule, expected));
    if (!rule.isEmpty()) {
        FUZZ_CHECK(rule.endsWith(QLatin1String(".log")), rule);
        FUZZ_CHECK(rule.contains(QDir::separator() + QStringLiteral("gps") + QDir::separator() + QStringLiteral("gps")),
                   rule);
        FUZZ_CHECK(
            path.startsWith(rule.left(rule.lastIndexOf(QDir::separator() + QStringLiteral("gps") + QDir::separator()))),
            rule);
    }

    if (!plainRelative(path))
        return 0;
    // The first part is the top of what this input creates, removed again below.
    const QString top = workDir->filePath(path.section(QLatin1Char('/'), 0, 0));
    const QString video = workDir->filePath(path);
    FUZZ_CHECK(UVideoAndGpsfiles::GpsPathOf(video).isEmpty(), QStringLiteral("'%1' does not exist yet").arg(video));
    if (QDir().mkpath(QFileInfo(video).path())) {
        QFile file(video);
        if (file.open(QIODevice::WriteOnly)) {
            file.close();
            const QString got = UVideoAndGpsfiles::GpsPathOf(video);
            const QString pure = UVideoAndGpsfiles::GpsPathForExisting(QDir::toNativeSeparators(video));
            FUZZ_CHECK(got == pure, QStringLiteral("'%1' gives '%2', the rule gives '%3'").arg(video, got, pure));
            FUZZ_CHECK(!got.isEmpty(), video);
        }
    }
    if (QFileInfo(top).isDir())
        QDir(top).removeRecursively();
    else
        QFile::remove(top);
    return 0;
}
