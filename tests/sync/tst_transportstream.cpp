// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
//
// A transport stream's lead (first picture's PTS minus its programme's first
// PCR): made-up packets for each rule, fed whole and in small pieces, then
// files from ffmpeg with known mux delays.

#include "playback/transportstream.h"

#include "tests/support/testfiles.h"

#include <QtTest>

#include <optional>

namespace {

constexpr qint64 Wrap = qint64(1) << 33;

QByteArray packet(int pid, bool unitStart, const QByteArray &adaptation, const QByteArray &payload)
{
    QByteArray p;
    p.append(char(0x47));
    p.append(char((unitStart ? 0x40 : 0) | ((pid >> 8) & 0x1f)));
    p.append(char(pid & 0xff));
    const int control = (adaptation.isNull() ? 0 : 2) | (payload.isEmpty() ? 0 : 1);
    p.append(char(0x10 * control));
    if (!adaptation.isNull()) {
        p.append(char(adaptation.size()));
        p.append(adaptation);
    }
    p.append(payload);
    p.append(QByteArray(188 - p.size(), char(0xff)));
    return p.left(188);
}

QByteArray section(int tableId, const QByteArray &body)
{
    // Five bytes of table header after the length, the body, a CRC left 0.
    const int length = 5 + body.size() + 4;
    QByteArray s;
    s.append(char(0)); // pointer field
    s.append(char(tableId));
    s.append(char(0xb0 | ((length >> 8) & 0x0f)));
    s.append(char(length & 0xff));
    s.append(QByteArray("\x00\x01\xc1\x00\x00", 5));
    s.append(body);
    s.append(QByteArray(4, 0));
    return s;
}

QByteArray pat(int pmtPid)
{
    return packet(0, true, QByteArray(),
                  section(0x00, QByteArray("\x00\x01", 2) + char(0xe0 | (pmtPid >> 8)) + char(pmtPid & 0xff)));
}

// streams: (stream type, PID) pairs.
QByteArray pmt(int pmtPid, int pcrPid, const QList<QPair<int, int>> &streams)
{
    QByteArray body;
    body.append(char(0xe0 | (pcrPid >> 8)));
    body.append(char(pcrPid & 0xff));
    body.append(QByteArray("\xf0\x00", 2));
    for (const auto &[type, pid] : streams) {
        body.append(char(type));
        body.append(char(0xe0 | (pid >> 8)));
        body.append(char(pid & 0xff));
        body.append(QByteArray("\xf0\x00", 2));
    }
    return packet(pmtPid, true, QByteArray(), section(0x02, body));
}

QByteArray pcrField(qint64 pcr90k)
{
    QByteArray a(7, 0);
    a[0] = char(0x10);
    a[1] = char(pcr90k >> 25);
    a[2] = char(pcr90k >> 17);
    a[3] = char(pcr90k >> 9);
    a[4] = char(pcr90k >> 1);
    a[5] = char(((pcr90k & 1) << 7) | 0x7e);
    a[6] = 0;
    return a;
}

QByteArray pcrOnly(int pid, qint64 pcr90k)
{
    return packet(pid, false, pcrField(pcr90k), QByteArray());
}

QByteArray pes(int pid, qint64 pts90k, int streamId = 0xe0, std::optional<qint64> pcr90k = std::nullopt)
{
    QByteArray h("\x00\x00\x01", 3);
    h.append(char(streamId));
    h.append(QByteArray("\x00\x00\x80\x80\x05", 5));
    h.append(char(0x21 | ((pts90k >> 29) & 0x0e)));
    h.append(char(pts90k >> 22));
    h.append(char(((pts90k >> 14) & 0xfe) | 1));
    h.append(char(pts90k >> 7));
    h.append(char(((pts90k << 1) & 0xfe) | 1));
    h.append(QByteArray(20, char(0x55)));
    return packet(pid, true, pcr90k ? pcrField(*pcr90k) : QByteArray(), h);
}

qint64 ticks(double seconds)
{
    return qint64(seconds * 90000.0 + 0.5);
}

// The usual layout: the programme table, then video PES with the PCR in
// their adaptation field, in decoding order with B-frames: the first
// picture shown is the first in the list, later ones shown 40 ms apart.
QByteArray videoStream(qint64 pcr, qint64 firstShown, int pcrPid = 0x100)
{
    QByteArray ts = pat(0x1000) + pmt(0x1000, pcrPid, {{0x0f, 0x101}, {0x1b, 0x100}});
    const int order[] = {0, 3, 1, 2, 6, 4, 5, 9, 7, 8};
    bool first = true;
    for (int shown : order) {
        ts += pes(0x100, (firstShown + shown * 3600) % Wrap, 0xe0,
                  first && pcrPid == 0x100 ? std::optional(pcr) : std::nullopt);
        first = false;
    }
    return ts;
}

QByteArray withTimeCodes(const QByteArray &ts)
{
    QByteArray out;
    for (qsizetype at = 0; at + 188 <= ts.size(); at += 188)
        out += QByteArray("\x00\x00\x00\x00", 4) + ts.mid(at, 188);
    return out;
}

} // namespace

class TestTransportStream : public QObject
{
    Q_OBJECT

private slots:
    void lead_data();
    void lead();
    void ffmpegFiles_data();
    void ffmpegFiles();
};

void TestTransportStream::lead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("leadMs"); // -1: none

    QTest::newRow("ffmpeg's usual 0.7 s delay") << videoStream(ticks(0.7), ticks(1.48)) << qint64(780);
    // The first picture decoded is not the first shown.
    QByteArray reordered = pat(0x1000) + pmt(0x1000, 0x100, {{0x1b, 0x100}});
    for (double pts : {1.60, 1.52, 1.48, 1.56, 1.76, 1.68, 1.64, 1.72})
        reordered += pes(0x100, ticks(pts), 0xe0, pts == 1.60 ? std::optional(ticks(0.7)) : std::nullopt);
    QTest::newRow("the earliest of the first pictures") << reordered << qint64(780);
    QTest::newRow("192-byte packets with a time code")
        << withTimeCodes(videoStream(ticks(0.7), ticks(1.48))) << qint64(780);
    // Audio comes first and earlier; its PTS and its PCR are not the picture's.
    QByteArray audioFirst = pat(0x1000) + pmt(0x1000, 0x1ff, {{0x0f, 0x101}, {0x1b, 0x100}});
    audioFirst += packet(0x101, false, pcrField(ticks(0.1)), QByteArray()) + pes(0x101, ticks(0.2), 0xc0);
    audioFirst += pcrOnly(0x1ff, ticks(1.0));
    for (int i = 0; i < 8; ++i)
        audioFirst += pes(0x100, ticks(1.5) + i * 3600);
    QTest::newRow("the programme's own PCR and its video's PTS") << audioFirst << qint64(500);
    QTest::newRow("across the 33-bit wrap") << videoStream(Wrap - ticks(0.3), ticks(0.2)) << qint64(500);
    QTest::newRow("lead 0") << videoStream(ticks(5.0), ticks(5.0)) << qint64(0);

    QTest::newRow("a PCR after its picture: a broken mux") << videoStream(ticks(2.0), ticks(1.48)) << qint64(-1);
    QTest::newRow("more than ten seconds: not a muxer's delay") << videoStream(ticks(1.0), ticks(12.0)) << qint64(-1);
    QByteArray noTable;
    for (int i = 0; i < 8; ++i)
        noTable += pes(0x100, ticks(1.48) + i * 3600, 0xe0, i == 0 ? std::optional(ticks(0.7)) : std::nullopt);
    QTest::newRow("no programme table") << noTable << qint64(-1);
    QTest::newRow("no PCR") << videoStream(0, ticks(1.48), 0x1ff) << qint64(-1);
    QTest::newRow("no video") << pat(0x1000) + pmt(0x1000, 0x101, {{0x0f, 0x101}})
            + pes(0x101, ticks(0.2), 0xc0, ticks(0.1))
                              << qint64(-1);
    QByteArray mp4("\x00\x00\x00\x20"
                   "ftypisom",
                   12);
    mp4.append(QByteArray(2000, 0));
    QTest::newRow("an MP4 file") << mp4 << qint64(-1);
    QTest::newRow("one packet") << pat(0x1000) << qint64(-1);
    QTest::newRow("nothing") << QByteArray() << qint64(-1);
    // A lone sync byte every 188 bytes for two packets only.
    QByteArray chance = videoStream(ticks(0.7), ticks(1.48));
    chance[376] = 0;
    QTest::newRow("the third packet out of step") << chance << qint64(-1);
}

void TestTransportStream::lead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, leadMs);
    const std::optional<qint64> expected = leadMs < 0 ? std::nullopt : std::optional(leadMs);

    TransportStreamScan whole;
    whole.feed(bytes);
    QCOMPARE(whole.leadMs(), expected);

    // The engine feeds what it reads; a packet cut between two reads is
    // the same packet.
    TransportStreamScan pieces;
    for (qsizetype at = 0; at < bytes.size(); at += 7)
        pieces.feed(QByteArrayView(bytes).sliced(at, qMin<qsizetype>(7, bytes.size() - at)));
    QCOMPARE(pieces.leadMs(), expected);
}

void TestTransportStream::ffmpegFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("muxing");
    QTest::addColumn<qint64>("leadMs");

    // Without B-frames the first picture is due at the first DTS, which
    // ffmpeg sends its mux delay after the first PCR.
    QTest::newRow("TS, 0.7 s") << QStringLiteral("a.ts") << QStringList{"-muxdelay", "0.7"} << qint64(700);
    QTest::newRow("TS, 0.1 s") << QStringLiteral("b.TS") << QStringList{"-muxdelay", "0.1"} << qint64(100);
    QTest::newRow("M2TS") << QStringLiteral("c.m2ts")
                          << QStringList{"-muxdelay", "0.7", "-f", "mpegts", "-mpegts_m2ts_mode", "1"} << qint64(700);
    QTest::newRow("MP4") << QStringLiteral("d.mp4") << QStringList{} << qint64(-1);
}

void TestTransportStream::ffmpegFiles()
{
    QFETCH(QString, name);
    QFETCH(QStringList, muxing);
    QFETCH(qint64, leadMs);

    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (!testfiles::ffmpeg(
            QStringList{"-f", "lavfi", "-i", "testsrc=size=160x90:rate=25", "-t", "2", "-c:v", "libx264", "-bf", "0"}
            + muxing + QStringList{path}))
        QSKIP("needs ffmpeg with libx264");
    QCOMPARE(transportStreamLeadMs(path), leadMs < 0 ? std::nullopt : std::optional(leadMs));
}

QTEST_GUILESS_MAIN(TestTransportStream)
#include "tst_transportstream.moc"
