// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers

// A video's length and creation time from its container's headers: MP4 and
// MOV movie headers of both versions and their broken clocks, AVI headers,
// and transport streams' time stamps from the file's two ends; the
// largest picture of an MP4's tracks, and the decoder threads it gets.

#include "catalogue/containerinfo.h"
#include "playback/decoderthreads.h"
#include "tests/support/mp4bytes.h"

#include <QTest>
#include <QtEndian>

using namespace mp4bytes;

namespace {

const QDateTime March15(QDate(2024, 3, 15), QTime(14, 25, 1), Qt::UTC);

QByteArray chunk(const char *id, const QByteArray &data)
{
    return QByteArray(id, 4) + le32(quint32(data.size())) + data + (data.size() % 2 ? QByteArray(1, 0) : QByteArray());
}
QByteArray list(const char *type, const QByteArray &data)
{
    return chunk("LIST", QByteArray(type, 4) + data);
}
QByteArray avih(quint32 microsecondsPerFrame, quint32 frames)
{
    return chunk("avih", le32(microsecondsPerFrame) + QByteArray(12, 0) + le32(frames) + QByteArray(36, 0));
}
QByteArray strh(const char *type, quint32 scale, quint32 rate, quint32 length)
{
    return list("strl",
                chunk("strh",
                      QByteArray(type, 4) + QByteArray(16, 0) + le32(scale) + le32(rate) + le32(0) + le32(length)
                          + QByteArray(20, 0)));
}
QByteArray aviFile(const QByteArray &hdrl)
{
    const QByteArray body = QByteArray("AVI ") + list("hdrl", hdrl) + list("movi", QByteArray(64, 0));
    return QByteArray("RIFF") + le32(quint32(body.size())) + body;
}

// A transport stream: a PES packet with a PTS for each frame (stream id E0
// video or C0 audio) on PID 0x100, `fill` null packets after each, 192-byte
// packets with a time code in front where asked.
struct TsShape
{
    qint64 firstPts = 126000;
    int frames = 40;
    qint64 ticks = 3600;
    int fill = 0;
    bool timeCodes = false;
    bool bFrames = false; // I P B B P B B ... in decoding order
    uchar streamId = 0xE0;
};

QByteArray packet(int pid, bool unitStart, const QByteArray &payload, bool timeCode)
{
    QByteArray p(188, char(0xFF));
    p[0] = 0x47;
    p[1] = char((unitStart ? 0x40 : 0) | (pid >> 8));
    p[2] = char(pid & 0xFF);
    p[3] = 0x10;
    p.replace(4, payload.size(), payload);
    return timeCode ? QByteArray(4, 0) + p : p;
}

QByteArray tsFile(const TsShape &s)
{
    QByteArray out;
    for (int i = 0; i < s.frames; ++i) {
        // Decoding order with B-frames: each P comes before the two B-frames
        // shown ahead of it.
        int shown = i;
        if (s.bFrames && i > 0)
            shown = (i % 3 == 1) ? i + 2 : i - 1;
        const qint64 pts = (s.firstPts + qint64(std::min(shown, s.frames - 1)) * s.ticks) % (qint64(1) << 33);
        QByteArray pes("\x00\x00\x01", 3);
        pes += char(s.streamId);
        pes += QByteArray("\x00\x00\x80\x80\x05", 5);
        pes += char(0x21 | ((pts >> 29) & 0x0E));
        pes += char((pts >> 22) & 0xFF);
        pes += char(((pts >> 14) & 0xFE) | 1);
        pes += char((pts >> 7) & 0xFF);
        pes += char(((pts << 1) & 0xFE) | 1);
        out += packet(0x100, true, pes, s.timeCodes);
        for (int f = 0; f < s.fill; ++f)
            out += packet(0x1FFF, false, {}, s.timeCodes);
    }
    return out;
}

// A track of the given picture size (16.16 fixed point in its header).
QByteArray pictureTrack(int version, int width, int height)
{
    const QByteArray times = version == 1 ? QByteArray(32, 0) : QByteArray(20, 0);
    const QByteArray tkhd = QByteArray(1, char(version)) + QByteArray(3, 0) + times + QByteArray(52, 0)
        + u32(quint32(width) << 16) + u32(quint32(height) << 16);
    return box("trak", box("tkhd", tkhd) + box("mdia", box("mdhd", header(0, 0, 1000, 60000))));
}

} // namespace

class TestContainerInfo : public QObject
{
    Q_OBJECT
private slots:
    void mp4_data();
    void mp4();
    void avi_data();
    void avi();
    void transportStream_data();
    void transportStream();
    void pictureSize_data();
    void pictureSize();
    void decoderThreads_data();
    void decoderThreads();
};

void TestContainerInfo::mp4_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<qint64>("durationMs");
    QTest::addColumn<QString>("created"); // yyyy-MM-dd HH:mm:ss, "" = none

    QTest::newRow("version 0") << movie(header(0, from1904(March15), 1000, 60500)) << qint64(60500)
                               << "2024-03-15 14:25:01";
    QTest::newRow("version 1, 64-bit") << movie(header(1, from1904(March15), 90000, 5400000)) << qint64(60000)
                                       << "2024-03-15 14:25:01";
    QTest::newRow("version 1, past 2^32 units")
        << movie(header(1, from1904(March15), 90000000, 5400000000ULL)) << qint64(60000) << "2024-03-15 14:25:01";
    QTest::newRow("no clock: 1904") << movie(header(0, 0, 600, 36000)) << qint64(60000) << "";
    QTest::newRow("no clock: 2000-01-01")
        << movie(header(0, from1904(QDateTime(QDate(2000, 1, 1), QTime(0, 0, 12), Qt::UTC)), 600, 36000))
        << qint64(60000) << "";
    QTest::newRow("counted from 1970") << movie(header(0, quint64(March15.toSecsSinceEpoch()), 600, 36000))
                                       << qint64(60000) << "2024-03-15 14:25:01";
    QTest::newRow("all ones") << movie(header(0, 0xFFFFFFFFu, 600, 36000)) << qint64(60000) << "";
    QTest::newRow("version 1 garbage") << movie(header(1, ~quint64(0), 600, 36000)) << qint64(60000) << "";
    QTest::newRow("no length: the longest track")
        << movie(header(0, from1904(March15), 1000, 0), track(90000, 5400000) + track(48000, 2976000)) << qint64(62000)
        << "2024-03-15 14:25:01";
    QTest::newRow("length unknown, no tracks") << movie(header(0, 0, 1000, 0xFFFFFFFFu)) << qint64(-1) << "";
    QTest::newRow("time scale 0") << movie(header(0, 0, 0, 36000)) << qint64(-1) << "";
    QTest::newRow("index missing") << box("ftyp", "isom") + box("mdat", QByteArray(100, 0)) << qint64(-1) << "";
    QTest::newRow("cut inside the index")
        << movie(header(0, from1904(March15), 1000, 60500)).chopped(60) << qint64(60500) << "2024-03-15 14:25:01";
    QTest::newRow("not a video") << QByteArray("hello, world\n") << qint64(-1) << "";
}

void TestContainerInfo::mp4()
{
    QFETCH(QByteArray, file);
    QFETCH(qint64, durationMs);
    QFETCH(QString, created);
    MemoryByteSource source(file);
    const ContainerInfo info = readContainerInfo(source);
    QCOMPARE(info.durationMs, durationMs);
    QCOMPARE(info.created.isValid() ? info.created.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString(),
             created);
}

void TestContainerInfo::avi_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<qint64>("durationMs");

    QTest::newRow("main header alone") << aviFile(avih(33367, 1798)) << qint64(59994);
    QTest::newRow("the video stream's exact rate")
        << aviFile(avih(33367, 1798) + strh("vids", 1001, 30000, 1798)) << qint64(59993);
    QTest::newRow("audio stream before the video")
        << aviFile(avih(40000, 1500) + strh("auds", 1, 48000, 2880000) + strh("vids", 1, 25, 1500)) << qint64(60000);
    QTest::newRow("OpenDML: frames past the first part")
        << aviFile(avih(33333, 1000) + strh("vids", 1, 30, 18000) + list("odml", chunk("dmlh", le32(18000))))
        << qint64(600000);
    QTest::newRow("no frames") << aviFile(avih(33367, 0)) << qint64(-1);
    QTest::newRow("RIFF but not AVI") << QByteArray("RIFF\x04\x00\x00\x00WAVE", 12) << qint64(-1);
}

void TestContainerInfo::avi()
{
    QFETCH(QByteArray, file);
    QFETCH(qint64, durationMs);
    MemoryByteSource source(file);
    QCOMPARE(readContainerInfo(source).durationMs, durationMs);
}

void TestContainerInfo::transportStream_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<qint64>("durationMs");

    QTest::newRow("short: both ends in one window") << tsFile({}) << qint64(1600);
    TsShape longer;
    longer.frames = 1500;
    longer.ticks = 3000;
    longer.fill = 2; // 846 KB: head and tail apart
    QTest::newRow("head and tail apart") << tsFile(longer) << qint64(50000);
    TsShape wraps = longer;
    wraps.firstPts = (qint64(1) << 33) - 10 * 90000;
    QTest::newRow("the 33-bit clock wraps") << tsFile(wraps) << qint64(50000);
    TsShape timeCodes = longer;
    timeCodes.timeCodes = true;
    QTest::newRow("192-byte packets") << tsFile(timeCodes) << qint64(50000);
    TsShape bFrames = longer;
    bFrames.bFrames = true;
    QTest::newRow("B-frames in decoding order") << tsFile(bFrames) << qint64(50000);
    TsShape audio = longer;
    audio.streamId = 0xC0;
    audio.ticks = 1920; // 1152-sample frames at 54 kHz-ish, steps as the file gives them
    QTest::newRow("sound alone") << tsFile(audio) << qint64(32000);
    QByteArray cut = tsFile(longer);
    cut.chop(100); // a card pulled out mid-packet
    QTest::newRow("last packet cut") << cut << qint64(50000);
    QTest::newRow("sync bytes, no time stamps") << QByteArray(188 * 8, 0x47) << qint64(-1);
}

void TestContainerInfo::transportStream()
{
    QFETCH(QByteArray, file);
    QFETCH(qint64, durationMs);
    MemoryByteSource source(file);
    QCOMPARE(readContainerInfo(source).durationMs, durationMs);
}

void TestContainerInfo::pictureSize_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QSize>("size");
    const QByteArray mvhd = header(0, from1904(March15), 1000, 60000);
    QTest::newRow("1080p and its sound") << movie(mvhd, pictureTrack(0, 1920, 1080) + pictureTrack(0, 0, 0))
                                         << QSize(1920, 1080);
    QTest::newRow("version 1 header") << movie(mvhd, pictureTrack(1, 3840, 2160)) << QSize(3840, 2160);
    QTest::newRow("the largest of two pictures")
        << movie(mvhd, pictureTrack(0, 640, 360) + pictureTrack(0, 2560, 1440)) << QSize(2560, 1440);
    QTest::newRow("sound alone") << movie(mvhd, pictureTrack(0, 0, 0)) << QSize();
    QTest::newRow("header cut short") << movie(mvhd, box("trak", box("tkhd", QByteArray(40, 0)))) << QSize();
    QTest::newRow("index missing") << box("ftyp", "isom") + box("mdat", QByteArray(100, 0)) << QSize();
}

void TestContainerInfo::pictureSize()
{
    QFETCH(QByteArray, file);
    QFETCH(QSize, size);
    MemoryByteSource source(file);
    QCOMPARE(readMp4PictureSize(source), size);
}

// What a player opens a recording with: fewer decoder threads than
// libVLC's own for pictures up to 1080p, its own for larger or unknown ones.
void TestContainerInfo::decoderThreads_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<int>("main");
    QTest::addColumn<int>("beside");
    QTest::newRow("1080p") << QSize(1920, 1080) << 3 << 2;
    QTest::newRow("1080p in whole blocks") << QSize(1920, 1088) << 3 << 2;
    QTest::newRow("upright 1080p") << QSize(1080, 1920) << 3 << 2;
    QTest::newRow("a small interior camera") << QSize(640, 360) << 3 << 2;
    QTest::newRow("1440p: libVLC's own") << QSize(2560, 1440) << 0 << 0;
    QTest::newRow("4K: libVLC's own") << QSize(3840, 2160) << 0 << 0;
    QTest::newRow("unknown: libVLC's own") << QSize() << 0 << 0;
}

void TestContainerInfo::decoderThreads()
{
    QFETCH(QSize, picture);
    QFETCH(int, main);
    QFETCH(int, beside);
    QCOMPARE(::decoderThreads(picture, DecoderRole::Main), main);
    QCOMPARE(::decoderThreads(picture, DecoderRole::Beside), beside);
}

QTEST_GUILESS_MAIN(TestContainerInfo)
#include "tst_containerinfo.moc"
