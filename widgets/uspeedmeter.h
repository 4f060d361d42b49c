// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include <QWidget>

class QPushButton;

// The instrument strip: a speedometer needle over the dial face that the
// skin paints as this widget's background (object name "CarSpeedMeter"),
// a legend, the "Plus"/"Minus" scale buttons and a chart of 21 G-sensor
// samples per axis. Laid out at 460 x 120; every formula uses the actual size.
class USpeedMeter : public QWidget
{
    Q_OBJECT

public:
    static constexpr int SampleCount = 21;

    explicit USpeedMeter(QWidget* parent = nullptr);

    double GetCarSpeed() const { return CarSpeed; }
    // 1 = fine scale (+20 .. -20), 0 = coarse scale (+100 .. -100).
    int GetLevel() const { return ChartLevel; }
    // The sample of the last SetCarSpeed: axis 0 = X, 1 = Y, 2 = Z; i from 0
    // (ten seconds ago) to 20 (ten seconds ahead).
    double GetSample(int axis, int i) const
    {
        const double *samples[] = {XSamples, YSamples, ZSamples};
        return axis >= 0 && axis < 3 && i >= 0 && i < SampleCount ? samples[axis][i] : 0.0;
    }

public slots:
    // Copies exactly SampleCount values from each array; the arrays are only
    // read during the call. Paints at once, so the strip follows every tick.
    void SetCarSpeed(double NewCarSpeed, const double x[21], const double y[21], const double z[21]);
    // Paints the chart, legend and scale labels; does nothing outside a paint event.
    void DrawGSensorLine();
    void SetLevel();
    void ResetLevel();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawNeedle(double speed);

    double CarSpeed = 0;
    QPushButton* PlusButton = nullptr;
    QPushButton* MinusButton = nullptr;
    double XSamples[SampleCount] = {};
    double YSamples[SampleCount] = {};
    double ZSamples[SampleCount] = {};
    int ChartLevel = 1;
};
