// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "playback/vlcinstance.h"

#include <QByteArray>

#include <vector>

VlcInstancePtr newVlcInstance(const QStringList &arguments)
{
    // libVLC keeps no pointer to its arguments past libvlc_new, so the
    // strings only have to live through the call.
    std::vector<QByteArray> storage;
    storage.reserve(size_t(arguments.size()));
    std::vector<const char *> argv;
    for (const QString &arg : arguments) {
        storage.push_back(arg.toUtf8());
        argv.push_back(storage.back().constData());
    }
    return VlcInstancePtr(libvlc_new(int(argv.size()), argv.empty() ? nullptr : argv.data()));
}

void addMediaOption(libvlc_media_t *media, const QString &option)
{
    if (media && !option.isEmpty())
        libvlc_media_add_option(media, option.toUtf8().constData());
}
