// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The bytes of a GPS log, read with ordinary reads. Never a memory mapping:
// a card pulled out, or a file cut short while it is read, would raise SIGBUS
// through a mapping and end the process; a read just comes back short. A file
// that cannot be opened reads as empty: callers treat that as a log without
// lines.
QByteArray readLogFile(const QString &path);

// Splits log bytes into lines the way a text stream reads them: lines end at
// "\n" or "\r\n" (the break is not part of the line), a last line without a
// break still counts, and a UTF-8 byte-order mark at the start is skipped.
template <typename F>
void forEachLogLine(QByteArrayView data, F &&onLine)
{
    const char *p = data.data();
    const char *end = p + data.size();
    if (data.size() >= 3 && uchar(p[0]) == 0xEF && uchar(p[1]) == 0xBB && uchar(p[2]) == 0xBF)
        p += 3;
    while (p < end) {
        const char *nl = static_cast<const char *>(memchr(p, '\n', size_t(end - p)));
        const char *lineEnd = nl ? nl : end;
        const char *textEnd = (nl && lineEnd > p && lineEnd[-1] == '\r') ? lineEnd - 1 : lineEnd;
        onLine(QByteArrayView(p, textEnd - p));
        if (!nl)
            break;
        p = nl + 1;
    }
}
