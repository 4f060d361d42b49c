// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers

// The "plugins" folder under the working directory reaches libVLC through
// VLC_PLUGIN_PATH. A process of its own: the variable only counts before the
// first libVLC instance, so no other test may have made one.

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "playback/uvlcwrapper.h"

class TestPluginFolder : public QObject
{
    Q_OBJECT

private slots:
    void appendsWorkingDirPlugins();
};

void TestPluginFolder::appendsWorkingDirPlugins()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("plugins")));
    const QString startDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));

    const QByteArray userValue = "/opt/vlc-extra-plugins";
    qputenv("VLC_PLUGIN_PATH", userValue);
    const QByteArray expected = userValue + QDir::listSeparator().toLatin1()
        + QFile::encodeName(QDir::toNativeSeparators(dir.filePath(QStringLiteral("plugins"))));

    const QStringList headless = {QStringLiteral("--vout=dummy"), QStringLiteral("--aout=dummy")};
    {
        UVlcWrapper engine(nullptr, headless);
        QCOMPARE(qgetenv("VLC_PLUGIN_PATH"), expected);
        // The system's plug-ins still load beside the extra folders: a clip plays.
        QVERIFY(engine.IsReady());
        engine.AddMedia(QStringLiteral(DROVANA_SAMPLES_DIR "/card/DCIM/100MEDIA/MOVI0003.MP4"));
        engine.SetIndex(0);
        QCOMPARE(engine.PlayAtIndex(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(engine.GetState(), libvlc_Playing, 15000);
    }
    UVlcWrapper second(nullptr, headless);
    QCOMPARE(qgetenv("VLC_PLUGIN_PATH"), expected); // not appended twice

    QDir::setCurrent(startDir);
}

QTEST_MAIN(TestPluginFolder)
#include "tst_pluginfolder.moc"
