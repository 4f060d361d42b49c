// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include "widgets/speedunit.h"

#include <QWidget>

class QAction;
class QMenu;
class QPushButton;

// The instrument strip: a speedometer needle over the dial face that the
// skin paints as this widget's background (object name "CarSpeedMeter"),
// a legend, the "Plus"/"Minus" scale buttons and a chart of 21 G-sensor
// samples per axis. Laid out at 460 x 120; every formula uses the actual size.
//
// The face reads km/h or mph. The widget carries its unit as the dynamic
// property "unit" ("kmh" or "mph"), which the skin selects the face by. A
// click on the unit text of the face, or the context menu, switches it; the
// choice is kept in the application's settings under SettingsKey. Until the
// user has chosen, the unit follows the default locale's territory.
class USpeedMeter : public QWidget
{
    Q_OBJECT

public:
    static constexpr int SampleCount = 21;
    static constexpr const char *SettingsKey = "instruments/speedUnit";

    explicit USpeedMeter(QWidget *parent = nullptr);

    // In km/h, as handed to SetCarSpeed, whatever the face's unit.
    double GetCarSpeed() const { return CarSpeed; }
    SpeedUnit GetUnit() const { return Unit; }
    // Where the face prints its unit, in widget pixels: a click there switches
    // the unit. The faces are painted unscaled from the top left corner, so
    // this does not follow the widget's size.
    static QRect UnitTextArea() { return QRect(77, 50, 40, 18); }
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
    // The speed in km/h, with or without a GPS fix; the needle shows it in the
    // face's unit. Copies exactly SampleCount values from each array; the
    // arrays are only read during the call. Paints at once, so the strip
    // follows every tick.
    void SetCarSpeed(double NewCarSpeed, const double x[21], const double y[21], const double z[21]);
    // Paints the chart, legend and scale labels; does nothing outside a paint event.
    void DrawGSensorLine();
    void SetLevel();
    void ResetLevel();
    // The user's choice of unit: shows the matching face and needle at once
    // and stores the choice in the settings.
    void SetUnit(SpeedUnit unit);

signals:
    void UnitChanged(SpeedUnit unit);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void DrawNeedle(double speed);
    static SpeedUnit StartUnit();

    double CarSpeed = 0;
    SpeedUnit Unit = SpeedUnit::Kmh;
    // Built on the first right-click: most meters never show it.
    QMenu *UnitMenu = nullptr;
    QAction *KmhAction = nullptr;
    QAction *MphAction = nullptr;
    QPushButton *PlusButton = nullptr;
    QPushButton *MinusButton = nullptr;
    double XSamples[SampleCount] = {};
    double YSamples[SampleCount] = {};
    double ZSamples[SampleCount] = {};
    int ChartLevel = 1;
};
