// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
//
// What a drop or the command line imports, how the command line is read,
// and where a recording's GPS shift is kept.

#include "app/commandline.h"
#include "mainwindow/gpsoffset.h"
#include "mainwindow/videofiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

void touch(const QString &path, const QByteArray &content = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

class TestImportPaths : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void videoNames_data();
    void videoNames();
    void cardFolder();
    void givenOrderAndRepeats();
    void knownFilesLeftOut();
    void commandLine_data();
    void commandLine();
    void offsetKeptPerFile();

private:
    QString path(const QString &relative) const { return dir.filePath(relative); }
    QStringList relative(const QStringList &paths) const;

    QTemporaryDir dir;
    QTemporaryDir settingsDir;
};

void TestImportPaths::initTestCase()
{
    // Never the user's own settings.
    QVERIFY(settingsDir.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QCoreApplication::setOrganizationName(QStringLiteral("Drovana"));
    QCoreApplication::setApplicationName(QStringLiteral("Drovana"));
    QCoreApplication::setApplicationVersion(QStringLiteral("9.8.7"));
    QVERIFY2(QSettings().fileName().startsWith(settingsDir.path()), qPrintable(QSettings().fileName()));
}

void TestImportPaths::init()
{
    QVERIFY(dir.isValid());
    for (const QString &entry : QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        QVERIFY(QFileInfo(path(entry)).isDir() ? QDir(path(entry)).removeRecursively() : QFile::remove(path(entry)));
    QSettings().clear();
}

QStringList TestImportPaths::relative(const QStringList &paths) const
{
    QStringList out;
    for (const QString &p : paths)
        out << QDir(dir.path()).relativeFilePath(p);
    return out;
}

void TestImportPaths::videoNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("video");
    QTest::newRow("recorder's upper case") << "MOVI0001.MOV" << true;
    QTest::newRow("lower case") << "clip.mp4" << true;
    QTest::newRow("mixed case") << "Drive.Ts" << true;
    QTest::newRow("avi") << "a.AVI" << true;
    QTest::newRow("log beside it") << "gps0001.log" << false;
    QTest::newRow("extension only inside the name") << "MOV.txt" << false;
    QTest::newRow("no extension") << "MOV" << false;
    QTest::newRow("longer extension") << "clip.mp4v" << false;
}

void TestImportPaths::videoNames()
{
    QFETCH(QString, name);
    QFETCH(bool, video);
    QCOMPARE(videofiles::isVideoName(QStringLiteral("/card/DCIM/") + name), video);
}

void TestImportPaths::cardFolder()
{
    // A card as recorders write it, with what else lies on cards.
    for (const char *f :
         {"card/DCIM/100MEDIA/MOVI0010.MOV", "card/DCIM/100MEDIA/MOVI0002.mov", "card/DCIM/100MEDIA/MOVI0001.MOV",
          "card/DCIM/101MEDIA/clip9.mp4", "card/DCIM/101MEDIA/Clip10.MP4", "card/DCIM/101MEDIA/clip10.ts",
          "card/gps/gps0001.log", "card/DCIM/100MEDIA/._MOVI0001.MOV", "card/.Trashes/old.MOV", "card/EVENT/e1.Avi",
          "card/readme.txt"})
        touch(path(QLatin1String(f)));
    const videofiles::Collected c = videofiles::collect({path("card")}, QString());
    // Natural order: 2 before 10, letter case aside; hidden files and
    // folders left out.
    QCOMPARE(relative(c.videos),
             (QStringList{"card/DCIM/100MEDIA/MOVI0001.MOV", "card/DCIM/100MEDIA/MOVI0002.mov",
                          "card/DCIM/100MEDIA/MOVI0010.MOV", "card/DCIM/101MEDIA/clip9.mp4",
                          "card/DCIM/101MEDIA/Clip10.MP4", "card/DCIM/101MEDIA/clip10.ts", "card/EVENT/e1.Avi"}));
    QVERIFY(c.missing.isEmpty());
    QVERIFY(c.ignored.isEmpty());
}

void TestImportPaths::givenOrderAndRepeats()
{
    touch(path("a/MOVI0002.MOV"));
    touch(path("a/MOVI0001.MOV"));
    touch(path("b.MP4"));
    touch(path("notes.txt"));
    QVERIFY(QFile::link(path("b.MP4"), path("link.mp4")));
    // Items in the order given; a file reached twice (by name, through its
    // folder, through a link) comes once, where it came first.
    const videofiles::Collected c = videofiles::collect(
        {"b.MP4", path("a/MOVI0002.MOV"), "a", "gone.MOV", "notes.txt", "./b.MP4", "link.mp4", ""}, dir.path());
    QCOMPARE(relative(c.videos), (QStringList{"b.MP4", "a/MOVI0002.MOV", "a/MOVI0001.MOV"}));
    QCOMPARE(c.missing, QStringList{"gone.MOV"});
    QCOMPARE(c.ignored, QStringList{"notes.txt"});
    for (const QString &v : c.videos)
        QVERIFY2(QFileInfo(v).isAbsolute(), qPrintable(v));
}

void TestImportPaths::knownFilesLeftOut()
{
    touch(path("a/MOVI0001.MOV"));
    touch(path("a/MOVI0002.MOV"));
    QSet<QString> known{videofiles::identity(path("a/../a/MOVI0001.MOV"))};
    const QStringList kept = videofiles::withoutKnown(
        {path("a/MOVI0001.MOV"), path("a/MOVI0002.MOV"), path("a//MOVI0002.MOV"), path("a/gone.MOV")}, &known);
    QCOMPARE(kept, QStringList{path("a/MOVI0002.MOV")});
    QCOMPARE(known.size(), 2);
}

void TestImportPaths::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("files"); // relative to the start folder
    QTest::addColumn<int>("warnings");
    QTest::addColumn<int>("exitCode"); // -1: runs on
    QTest::addColumn<QString>("output");
    QTest::newRow("nothing") << QStringList{} << QStringList{} << 0 << -1 << QString();
    QTest::newRow("relative and absolute, in order")
        << QStringList{"card/DCIM/B.MOV", "@/card/DCIM/A.MOV"} << QStringList{"card/DCIM/B.MOV", "card/DCIM/A.MOV"} << 0
        << -1 << QString();
    QTest::newRow("a folder") << QStringList{"card"} << QStringList{"card"} << 0 << -1 << QString();
    QTest::newRow("missing and not a video said") << QStringList{"gone.MOV", "card/gps/gps0001.log", "card/DCIM/A.MOV"}
                                                  << QStringList{"card/DCIM/A.MOV"} << 2 << -1 << QString();
    QTest::newRow("a name like an option after --")
        << QStringList{"--", "-x.MOV"} << QStringList{"-x.MOV"} << 0 << -1 << QString();
    QTest::newRow("version") << QStringList{"--version"} << QStringList{} << 0 << 0 << "9.8.7";
    QTest::newRow("help") << QStringList{"--help"} << QStringList{} << 0 << 0 << "[FILE...]";
    QTest::newRow("help with Qt's options") << QStringList{"--help-all"} << QStringList{} << 0 << 0 << "[FILE...]";
    QTest::newRow("unknown option") << QStringList{"--shuffle"} << QStringList{} << 0 << 2 << "shuffle";
}

void TestImportPaths::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, files);
    QFETCH(int, warnings);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    touch(path("start/card/DCIM/A.MOV"));
    touch(path("start/card/DCIM/B.MOV"));
    touch(path("start/card/gps/gps0001.log"));
    touch(path("start/-x.MOV"));
    const QString start = path("start");
    for (QString &a : arguments)
        a.replace(QLatin1Char('@'), start);
    const CommandLine c = parseCommandLine(QStringList{"drovana"} + arguments, start);
    QCOMPARE(c.exit, exitCode >= 0);
    if (c.exit) {
        QCOMPARE(c.exitCode, exitCode);
        QVERIFY2(c.output.contains(output), qPrintable(c.output));
        return;
    }
    QStringList expected;
    for (const QString &f : files)
        expected << start + QLatin1Char('/') + f;
    QCOMPARE(c.files, expected);
    QCOMPARE(c.warnings.size(), warnings);
}

void TestImportPaths::offsetKeptPerFile()
{
    touch(path("a/MOVI0001.MOV"), "one");
    touch(path("b/MOVI0001.MOV"), "one");
    QCOMPARE(gpsoffset::load(path("a/MOVI0001.MOV")), 0);
    gpsoffset::store(path("a/MOVI0001.MOV"), 3);
    QCOMPARE(gpsoffset::load(path("a/./MOVI0001.MOV")), 3);
    // The same name elsewhere is another file.
    QCOMPARE(gpsoffset::load(path("b/MOVI0001.MOV")), 0);
    // So is the same path once the file has changed size (the next card).
    touch(path("a/MOVI0001.MOV"), "longer");
    QCOMPARE(gpsoffset::load(path("a/MOVI0001.MOV")), 0);
    gpsoffset::store(path("a/MOVI0001.MOV"), -2 * gpsoffset::Limit);
    QCOMPARE(gpsoffset::load(path("a/MOVI0001.MOV")), -gpsoffset::Limit);
    // Back to 0 leaves nothing behind.
    gpsoffset::store(path("a/MOVI0001.MOV"), 0);
    QCOMPARE(QSettings().allKeys().filter(QStringLiteral("gpsOffset")).size(), 1); // the old size's
    QCOMPARE(gpsoffset::settingsKey(path("gone.MOV")), QString());
    QCOMPARE(gpsoffset::text(3), QStringLiteral("GPS +3 s"));
    QCOMPARE(gpsoffset::text(-2), QStringLiteral("GPS -2 s"));
}

QTEST_GUILESS_MAIN(TestImportPaths)
#include "tst_importpaths.moc"
