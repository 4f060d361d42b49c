// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers

// Fuzzes the GPS log loader and the catalogue's rating of a log. One input is
// the whole content of a log file. It is written into a memory file (memfd)
// and loaded through its /proc path, so the loader opens, maps and reads a
// real file without touching the disk.
// Properties:
//  - one record per line, lines counted by a plain rule of their own;
//  - record i is what the line parser gives for line i;
//  - loading again appends the same records once more;
//  - the rating follows the share of lines that begin with "A".

#include "catalogue/uvideoandgpsfiles.h"
#include "fuzzcheck.h"
#include "gps/gpsline.h"
#include "gps/gpslogdata.h"

#include <QString>

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

int memoryFile = -1;
QString memoryFilePath;

// Lines of a log as the loader is meant to see them: a UTF-8 byte-order mark
// at the start is not part of the text; every "\n" ends a line, and a "\r"
// right before it belongs to the break; text after the last "\n" is one more
// line (its "\r", with no "\n" after it, stays); an empty text has no lines.
std::vector<std::string> plainLines(const std::string &file)
{
    std::string text = file;
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.erase(0, 3);
    std::vector<std::string> lines;
    std::string current;
    for (char ch : text) {
        if (ch == '\n') {
            if (!current.empty() && current.back() == '\r')
                current.pop_back();
            lines.push_back(current);
            current.clear();
        } else {
            current += ch;
        }
    }
    if (!text.empty() && text.back() != '\n')
        lines.push_back(current);
    return lines;
}

void writeMemoryFile(const uint8_t *data, size_t size)
{
    if (ftruncate(memoryFile, 0) != 0)
        std::abort();
    size_t done = 0;
    while (done < size) {
        const ssize_t n = pwrite(memoryFile, data + done, size - done, off_t(done));
        if (n <= 0)
            std::abort();
        done += size_t(n);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    memoryFile = memfd_create("drovana-fuzz-gps.log", 0);
    if (memoryFile < 0) {
        std::perror("memfd_create");
        std::abort();
    }
    memoryFilePath = QStringLiteral("/proc/self/fd/%1").arg(memoryFile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    writeMemoryFile(data, size);
    const std::vector<std::string> lines = plainLines(std::string(reinterpret_cast<const char *>(data), size));
    const qsizetype count = qsizetype(lines.size());

    GpsLogData log;
    log.LoadGpsLog(memoryFilePath);
    FUZZ_CHECK(log.GetLastIndex() + 1 == count,
               QStringLiteral("%1 records for %2 lines").arg(log.GetLastIndex() + 1).arg(count));
    for (qsizetype i = 0; i < count; ++i) {
        const GpsRecord expected = gpsline::parse(QString::fromUtf8(lines[size_t(i)]));
        FUZZ_CHECK(sameRecord(log.records().at(i), expected),
                   QStringLiteral("line %1\n").arg(i) + twoRecords(log.records().at(i), expected));
    }

    // Without ClearRecords in between the list doubles, and the second half
    // (parsed with the first half's last record at hand) is the first again.
    log.LoadGpsLog(memoryFilePath);
    FUZZ_CHECK(log.GetLastIndex() + 1 == 2 * count,
               QStringLiteral("%1 records after loading %2 lines twice").arg(log.GetLastIndex() + 1).arg(count));
    for (qsizetype i = 0; i < count; ++i)
        FUZZ_CHECK(sameRecord(log.records().at(count + i), log.records().at(i)),
                   QStringLiteral("line %1 loaded again\n").arg(i)
                       + twoRecords(log.records().at(count + i), log.records().at(i)));

    qsizetype fixes = 0;
    for (const std::string &line : lines)
        fixes += (!line.empty() && line.front() == 'A') ? 1 : 0;
    // More than one fifth, in whole numbers: fixes / lines > 1/5.
    const int expectedRating
        = (count > 0 && 5 * fixes > count) ? UVideoAndGpsfiles::GpsAvailable : UVideoAndGpsfiles::GpsUnavailable;
    const int rating = UVideoAndGpsfiles::RateGpsLog(memoryFilePath);
    FUZZ_CHECK(rating == expectedRating,
               QStringLiteral("rated %1 for %2 fixes in %3 lines").arg(rating).arg(fixes).arg(count));
    return 0;
}
