// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
//
// The window's controls on real playback: real libVLC (headless) playing
// the sample clip through the real window, so that what the window shows is
// checked against what the engine does.

#include "catalogue/uvideoandgpsfiles.h"
#include "mainwindow/drovana.h"
#include "playback/uvlcwrapper.h"
#include "tests/support/skin.h"
#include "tests/support/testfiles.h"

#include <QApplication>
#include <QLabel>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <memory>

namespace {
const QString SampleCard = QStringLiteral(DROVANA_SAMPLES_DIR "/card");
constexpr int Timeout = 20000;
} // namespace

class TestControls : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void volumeHeardIsVolumeShown();
    void keysSeekAndPausedDisplaysFollow();

private:
    template <typename T>
    T *child(const char *name) const
    {
        return window->findChild<T *>(QLatin1String(name));
    }
    QString startDir;
    QTemporaryDir work;
    std::unique_ptr<Drovana> window;
};

void TestControls::initTestCase()
{
    QVERIFY(work.isValid());
    startDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work.path()));
    QVERIFY(testfiles::copyTree(QStringLiteral(DROVANA_RUN_DIR "/images"), work.filePath(QStringLiteral("images"))));
    QVERIFY(testfiles::copyTree(SampleCard, work.filePath(QStringLiteral("card"))));
}

void TestControls::cleanupTestCase()
{
    QDir::setCurrent(startDir);
}

void TestControls::init()
{
    DrovanaOptions options;
    // libVLC's memory audio output keeps a volume; its dummy one reads 0
    // whatever it is told.
    options.vlcArguments = {QStringLiteral("--vout=dummy"), QStringLiteral("--aout=amem")};
    window = std::make_unique<Drovana>(nullptr, options);
    QVERIFY(applySkin(*window));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->catalogue()->AddVideoAndGpsfiles({work.filePath(QStringLiteral("card/DCIM/100MEDIA/MOVI0001.MOV"))});
    QVERIFY(QMetaObject::invokeMethod(window.get(), "LoadMapToPlay", Q_ARG(int, 0)));
    QTRY_COMPARE_WITH_TIMEOUT(window->engine()->GetState(), libvlc_Playing, Timeout);
    QTRY_COMPARE_WITH_TIMEOUT(window->playButtonIsPlay(), 0, Timeout); // a playing tick has shown "pause"
}

void TestControls::cleanup()
{
    window.reset();
}

void TestControls::volumeHeardIsVolumeShown()
{
    QSlider *volume = child<QSlider>("VideoVolumnSlider");
    UVlcWrapper *engine = window->engine();
    // From the first play on, whatever libVLC started with.
    QTRY_COMPARE_WITH_TIMEOUT(engine->GetVolume(), volume->value(), Timeout);
    // A click on the groove steps the handle: the engine follows.
    volume->triggerAction(QAbstractSlider::SliderPageStepSub);
    QCOMPARE(volume->value(), 40);
    QTRY_COMPARE_WITH_TIMEOUT(engine->GetVolume(), 40, Timeout);
    // The wheel too.
    const QPointF at(volume->width() / 2.0, volume->height() / 2.0);
    QWheelEvent wheel(at, volume->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(volume, &wheel);
    QVERIFY(volume->value() != 40);
    QTRY_COMPARE_WITH_TIMEOUT(engine->GetVolume(), volume->value(), Timeout);
}

void TestControls::keysSeekAndPausedDisplaysFollow()
{
    UVlcWrapper *engine = window->engine();
    QLabel *time = child<QLabel>("VideoTime");
    // Space pauses, through the play button.
    QTest::keyClick(window.get(), Qt::Key_Space);
    QTRY_COMPARE_WITH_TIMEOUT(engine->GetState(), libvlc_Paused, Timeout);
    QCOMPARE(window->playButtonIsPlay(), 1);
    const qint64 paused = engine->GetTime();
    // Right seeks five seconds on; paused, the displays still follow.
    QTest::keyClick(window.get(), Qt::Key_Right);
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(engine->GetTime() - (paused + 5000)) <= 600, Timeout);
    const QString expected
        = QStringLiteral("00:00:%1/").arg((engine->GetTime() + 1000) / 1000, 2, 10, QLatin1Char('0'));
    QTRY_VERIFY_WITH_TIMEOUT(time->text().startsWith(expected), Timeout);
    QCOMPARE(engine->GetState(), libvlc_Paused);
    // Left seeks back, not before the start.
    QTest::keyClick(window.get(), Qt::Key_Left);
    QTest::keyClick(window.get(), Qt::Key_Left);
    QTRY_VERIFY_WITH_TIMEOUT(engine->GetTime() <= 600, Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(time->text().startsWith(QLatin1String("00:00:01/")), Timeout);
    // Space plays on.
    QTest::keyClick(window.get(), Qt::Key_Space);
    QTRY_COMPARE_WITH_TIMEOUT(engine->GetState(), libvlc_Playing, Timeout);
}

QTEST_MAIN(TestControls)
#include "tst_controls.moc"
