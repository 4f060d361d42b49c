// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers

// Fuzzes the reading of a transport stream's lead from a file's first bytes.
// The first input byte picks where the rest is cut in two.
// Properties:
//  - fed in two pieces, the scan answers what it answers fed whole;
//  - a lead is never negative nor above the limit.

#include "fuzzcheck.h"
#include "playback/transportstream.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    TransportStreamScan whole;
    whole.feed(bytes);
    const std::optional<qint64> lead = whole.leadMs();
    if (lead)
        FUZZ_CHECK(*lead >= 0 && *lead <= TransportStreamScan::MaxLeadMs, QString::number(*lead));

    const qsizetype cut = bytes.isEmpty() ? 0 : qsizetype(data[0]) * 7 % (bytes.size() + 1);
    TransportStreamScan pieces;
    pieces.feed(bytes.first(cut));
    pieces.feed(bytes.sliced(cut));
    FUZZ_CHECK(
        pieces.leadMs() == lead,
        QStringLiteral("cut at %1: %2 against %3").arg(cut).arg(pieces.leadMs().value_or(-1)).arg(lead.value_or(-1)));
    return 0;
}
