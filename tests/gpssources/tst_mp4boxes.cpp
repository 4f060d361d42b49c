// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "gps/sources/bytesource.h"
#include "gps/sources/mp4boxes.h"

#include <QtTest>

namespace {

QByteArray be32(quint32 v)
{
    QByteArray out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[i] = char(v >> (24 - 8 * i));
    return out;
}

QByteArray box(const char *type, const QByteArray &payload, quint32 size = 0xffffffffu)
{
    return be32(size == 0xffffffffu ? quint32(8 + payload.size()) : size) + type + payload;
}

QByteArray largeBox(const char *type, const QByteArray &payload, quint64 size)
{
    return be32(1) + type + be32(quint32(size >> 32)) + be32(quint32(size)) + payload;
}

// "type:size" for each box, "!" after a box cut to its parent.
QString describe(const QList<Mp4Box> &boxes)
{
    QStringList out;
    for (const Mp4Box &b : boxes) {
        const QByteArray type = be32(b.type);
        out << QStringLiteral("%1:%2%3").arg(QString::fromLatin1(type)).arg(b.size).arg(b.truncated ? "!" : "");
    }
    return out.join(QLatin1Char(' '));
}

} // namespace

class TestMp4Boxes : public QObject
{
    Q_OBJECT

private slots:
    void topLevel_data();
    void topLevel();
    void childrenStayInsideTheirParent();
    void tinyBoxesAreCapped();
    void fileSourceReadsShortAtTheEnd();
};

void TestMp4Boxes::topLevel_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("boxes");

    const QByteArray ftyp = box("ftyp", QByteArray("isom\0\0\0\0", 8));
    QTest::newRow("two boxes") << ftyp + box("free", {}) << "ftyp:16 free:8";
    QTest::newRow("size 0 runs to the end") << ftyp + box("mdat", QByteArray(40, 'x'), 0) << "ftyp:16 mdat:48";
    QTest::newRow("64-bit size") << largeBox("mdat", QByteArray(16, 'x'), 32) + box("moov", {}) << "mdat:32 moov:8";
    QTest::newRow("64-bit size beyond the file: cut")
        << ftyp + largeBox("mdat", QByteArray(16, 'x'), 1ull << 40) << "ftyp:16 mdat:32!";
    QTest::newRow("32-bit size beyond the file: cut")
        << ftyp + box("mdat", QByteArray(10, 'x'), 4000) << "ftyp:16 mdat:18!";
    QTest::newRow("size below a header ends the walk") << ftyp + box("junk", {}, 4) + box("moov", {}) << "ftyp:16";
    QTest::newRow("64-bit size below its header ends the walk") << largeBox("mdat", {}, 8) + box("moov", {}) << "";
    QTest::newRow("64-bit header cut off") << ftyp + be32(1) + "mdat" + "\0\0"
                                           << "ftyp:16";
    QTest::newRow("tail shorter than a header") << ftyp + "\0\0\0"
                                                << "ftyp:16";
}

void TestMp4Boxes::topLevel()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, boxes);
    MemoryByteSource source(bytes);
    QCOMPARE(describe(mp4TopLevel(source)), boxes);
}

void TestMp4Boxes::childrenStayInsideTheirParent()
{
    // moov claims 24 bytes; its child claims 100: the child ends with moov,
    // and the box after moov is still found.
    const QByteArray bytes = box("moov", box("trak", QByteArray(8, 't'), 100)) + box("GPS ", QByteArray(4, 'g'));
    MemoryByteSource source(bytes);
    const QList<Mp4Box> top = mp4TopLevel(source);
    QCOMPARE(describe(top), QStringLiteral("moov:24 GPS :12"));
    QCOMPARE(describe(mp4Children(source, top[0])), QStringLiteral("trak:16!"));
}

void TestMp4Boxes::tinyBoxesAreCapped()
{
    QByteArray bytes;
    for (int i = 0; i < maxMp4Children + 10; ++i)
        bytes += box("free", {});
    MemoryByteSource source(bytes);
    QCOMPARE(mp4TopLevel(source).size(), maxMp4Children);
}

void TestMp4Boxes::fileSourceReadsShortAtTheEnd()
{
    QTemporaryFile file;
    QVERIFY(file.open());
    file.write("0123456789");
    file.flush();
    FileByteSource source(file.fileName());
    QCOMPARE(source.size(), 10);
    QCOMPARE(source.read(6, 100), QByteArray("6789"));
    QCOMPARE(source.read(10, 4), QByteArray());
    QCOMPARE(source.read(-1, 4), QByteArray());
    FileByteSource missing(QStringLiteral("/nonexistent/file.mp4"));
    QCOMPARE(missing.size(), 0);
    QCOMPARE(missing.read(0, 4), QByteArray());
}

QTEST_GUILESS_MAIN(TestMp4Boxes)
#include "tst_mp4boxes.moc"
