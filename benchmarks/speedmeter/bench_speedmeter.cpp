// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers

// Cost of one synchronisation tick on the instrument strip: SetCarSpeed
// repaints at once, so each call is a full paint at 460 x 120.
// Run: bench_speedmeter --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include "widgets/uspeedmeter.h"

#include <QApplication>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

void BM_SetCarSpeed(benchmark::State &state, int level, SpeedUnit unit)
{
    // The skin's dial face is a 195 x 120 background image; a stand-in of that
    // size makes the style sheet's background part of every paint.
    QTemporaryDir dir;
    const QString dial = dir.filePath(QStringLiteral("dial.png"));
    QImage face(195, 120, QImage::Format_RGB32);
    face.fill(QColor(40, 40, 40));
    if (!dir.isValid() || !face.save(dial)) {
        state.SkipWithError("cannot write the dial image");
        return;
    }

    USpeedMeter meter;
    meter.setObjectName(QStringLiteral("CarSpeedMeter"));
    meter.setStyleSheet(
        QStringLiteral("#CarSpeedMeter { background-image: url(%1); background-repeat: no-repeat; }").arg(dial));
    meter.resize(460, 120);
    if (level == 0)
        meter.ResetLevel();
    meter.SetUnit(unit);
    meter.show();
    if (!QTest::qWaitForWindowExposed(&meter)) {
        state.SkipWithError("window not exposed");
        return;
    }

    // Curves that cross each other and the grid, as a drive over a rough road.
    double x[21], y[21], z[21];
    for (int i = 0; i < 21; ++i) {
        x[i] = 8 * std::sin(i * 0.5);
        y[i] = 5 * std::cos(i * 0.3) + 3;
        z[i] = -6 + i % 5;
    }
    double speed = 0;
    for (auto _ : state) {
        speed = speed >= 240 ? 0 : speed + 1;
        meter.SetCarSpeed(speed, x, y, z);
    }
}

BENCHMARK_CAPTURE(BM_SetCarSpeed, fine, 1, SpeedUnit::Kmh)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SetCarSpeed, coarse, 0, SpeedUnit::Kmh)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SetCarSpeed, fine_mph, 1, SpeedUnit::Mph)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // Measures painting, not a display server.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The meter stores its unit: never in the user's own settings.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QCoreApplication::setOrganizationName(QStringLiteral("Drovana"));
    QCoreApplication::setApplicationName(QStringLiteral("bench_speedmeter"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
