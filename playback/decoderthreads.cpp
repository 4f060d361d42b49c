// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "playback/decoderthreads.h"

#include "catalogue/containerinfo.h"

namespace {

// 1920 x 1088: H.264 codes 1080p in whole 16-pixel blocks.
constexpr qint64 FullHdPixels = qint64(1920) * 1088;

} // namespace

int decoderThreads(const QSize &picture, DecoderRole role)
{
    if (!picture.isValid() || picture.isEmpty() || qint64(picture.width()) * picture.height() > FullHdPixels)
        return 0;
    return role == DecoderRole::Main ? 3 : 2;
}

QString decoderThreadsOption(const QString &path, DecoderRole role)
{
    FileByteSource file(path);
    const int threads = decoderThreads(readMp4PictureSize(file), role);
    return threads > 0 ? QStringLiteral(":avcodec-threads=%1").arg(threads) : QString();
}
