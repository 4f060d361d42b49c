// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "widgets/uspeedmeter.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QStyleOption>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

// Chart frame: the left axis sits at x 279, the columns start there.
constexpr int ChartLeft = 279;

// Scale of one chart level. Level 1 is the fine scale: four rows of H/4 with
// the zero line two rows down; level 0 is coarse: ten rows of H/10.
struct ChartScale
{
    int rowHeight;
    int zeroLine;
    int divisor;
    int rowCount; // dashed rows k = 0 .. rowCount, except the middle one
    const char *labels[3];
    QPoint labelAt[3];
};

ChartScale scaleFor(int level, int height)
{
    if (level == 0) {
        const int a = height / 10;
        return {a, 5 * a - 1, 20, 10, {"80", "0", "-80"}, {{265, 16}, {271, 64}, {259, 112}}};
    }
    const int a = height / 4;
    return {a, 2 * a - 1, 10, 4, {"10", "0", "-10"}, {{265, 34}, {271, 64}, {259, 94}}};
}

// A sample's pixel row: computed in floating point, then truncated toward
// zero. Values far off the chart are only clipped by the painter; they are
// bounded first so that the conversion to int stays defined (NaN, 1e300).
int sampleRow(double value, const ChartScale &s)
{
    double y = s.zeroLine - (value / s.divisor) * s.rowHeight;
    if (!std::isfinite(y))
        y = std::isnan(y) ? s.zeroLine : (y > 0 ? 1e6 : -1e6);
    y = std::clamp(y, -1e6, 1e6);
    return static_cast<int>(y);
}

QPen chartPen(Qt::GlobalColor colour, Qt::PenStyle style)
{
    return QPen(QBrush(colour), 1.0, style, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

USpeedMeter::USpeedMeter(QWidget *parent)
    : QWidget(parent)
{
    PlusButton = new QPushButton(this);
    MinusButton = new QPushButton(this);
    PlusButton->setObjectName(QStringLiteral("Plus"));
    MinusButton->setObjectName(QStringLiteral("Minus"));
    // The strip is an instrument: clicking a scale button must not pull
    // keyboard focus away from the rest of the window.
    PlusButton->setFocusPolicy(Qt::NoFocus);
    MinusButton->setFocusPolicy(Qt::NoFocus);
    PlusButton->setGeometry(240, 0, 15, 15);
    MinusButton->setGeometry(240, 20, 15, 15);

    connect(PlusButton, &QPushButton::clicked, this, &USpeedMeter::SetLevel);
    connect(MinusButton, &QPushButton::clicked, this, &USpeedMeter::ResetLevel);

    // The skin has not polished the widget yet: the property alone chooses
    // the face when it does.
    Unit = StartUnit();
    setProperty("unit", speedunit::key(Unit));
    // For the pointing hand over the unit text.
    setMouseTracking(true);

    SetCarSpeed(0, XSamples, YSamples, ZSamples);
}

SpeedUnit USpeedMeter::StartUnit()
{
    const QSettings settings;
    if (const auto stored = speedunit::fromKey(settings.value(QLatin1String(SettingsKey)).toString()))
        return *stored;
    return speedunit::defaultFor(QLocale().territory());
}

void USpeedMeter::SetUnit(SpeedUnit unit)
{
    // Stored even when it is already shown: a unit that came from the locale
    // becomes the user's own once confirmed, and no longer follows the locale.
    QSettings().setValue(QLatin1String(SettingsKey), speedunit::key(unit));
    if (unit == Unit)
        return;
    Unit = unit;
    setProperty("unit", speedunit::key(unit));
    // Style sheets read dynamic properties only when a widget is polished.
    style()->unpolish(this);
    style()->polish(this);
    repaint();
    emit UnitChanged(unit);
}

bool USpeedMeter::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        if (UnitTextArea().contains(help->pos()))
            QToolTip::showText(help->globalPos(), tr("Click to switch between km/h and mph"), this, UnitTextArea());
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void USpeedMeter::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && UnitTextArea().contains(event->position().toPoint())) {
        SetUnit(Unit == SpeedUnit::Kmh ? SpeedUnit::Mph : SpeedUnit::Kmh);
        event->accept();
        return;
    }
    // Anywhere else a press is not ours: the window may move by it.
    QWidget::mousePressEvent(event);
}

void USpeedMeter::mouseMoveEvent(QMouseEvent *event)
{
    if (UnitTextArea().contains(event->position().toPoint()))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    QWidget::mouseMoveEvent(event);
}

void USpeedMeter::contextMenuEvent(QContextMenuEvent *event)
{
    if (!UnitMenu) {
        UnitMenu = new QMenu(this);
        auto *group = new QActionGroup(UnitMenu);
        KmhAction = UnitMenu->addAction(tr("Speed in km/h"));
        MphAction = UnitMenu->addAction(tr("Speed in mph"));
        for (QAction *action : {KmhAction, MphAction}) {
            action->setCheckable(true);
            group->addAction(action);
        }
        connect(KmhAction, &QAction::triggered, this, [this] { SetUnit(SpeedUnit::Kmh); });
        connect(MphAction, &QAction::triggered, this, [this] { SetUnit(SpeedUnit::Mph); });
    }
    KmhAction->setChecked(Unit == SpeedUnit::Kmh);
    MphAction->setChecked(Unit == SpeedUnit::Mph);
    // popup, not exec: the playback ticks keep painting while the menu is open.
    UnitMenu->popup(event->globalPos());
}

void USpeedMeter::SetCarSpeed(double NewCarSpeed, const double x[21], const double y[21], const double z[21])
{
    CarSpeed = NewCarSpeed;
    // std::copy_n is safe when the caller hands in our own arrays (the
    // constructor does): source and destination are then the same range.
    std::copy_n(x, SampleCount, XSamples);
    std::copy_n(y, SampleCount, YSamples);
    std::copy_n(z, SampleCount, ZSamples);
    repaint();
}

void USpeedMeter::SetLevel()
{
    ChartLevel = 1;
    repaint();
}

void USpeedMeter::ResetLevel()
{
    ChartLevel = 0;
    repaint();
}

void USpeedMeter::paintEvent(QPaintEvent *)
{
    // The dial face is the skin's background image of "CarSpeedMeter"; a plain
    // QWidget subclass only shows style-sheet backgrounds if it asks the style.
    {
        QStyleOption option;
        option.initFrom(this);
        QPainter painter(this);
        style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    }
    DrawNeedle(CarSpeed);
    DrawGSensorLine();
}

void USpeedMeter::DrawNeedle(double speed)
{
    // Needle coordinates: pivot at the origin, tip towards negative y. At a
    // scale of side/400 (0.3 at 460 x 120) it is 84 px long with a 12 px tail.
    static const QPoint needle[6] = {
        QPoint(-6, 40), QPoint(-15, 0), QPoint(-5, -280), QPoint(5, -280), QPoint(15, 0), QPoint(6, 40),
    };

    const int side = qMin(width(), height());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(97.0, 98.0);
    painter.scale(side / 400.0, side / 400.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 127, 127, 160));

    // The ends of either face's scale lie 1080/11 degrees either side of
    // straight up. Not clamped: a speed past the scale turns the needle past
    // its ends.
    painter.save();
    painter.rotate(speedunit::needleAngle(speed, Unit));
    painter.drawConvexPolygon(needle, 6);
    painter.restore();
}

void USpeedMeter::DrawGSensorLine()
{
    // Public as a slot, but a widget can only be painted inside its own paint
    // event (QPainter refuses otherwise and warns); outside one it is a no-op.
    if (!testAttribute(Qt::WA_WState_InPaintEvent))
        return;

    const int w = width();
    const int h = height();
    const ChartScale s = scaleFor(ChartLevel, h);
    // Integer division truncating toward zero: 0 for widths 261..299, and
    // negative below, where the chart then runs leftwards from the axis.
    const int c = (w - 280) / 20;
    const int right = ChartLeft + 20 * c;

    QPainter painter(this);

    painter.setPen(chartPen(Qt::white, Qt::SolidLine));
    painter.drawLine(ChartLeft, 0, ChartLeft, h - 1);

    painter.setPen(chartPen(Qt::darkGray, Qt::DashLine));
    for (int i = 0; i < 3; ++i)
        painter.drawText(s.labelAt[i], QString::fromLatin1(s.labels[i]));
    for (int k = 0; k <= s.rowCount; ++k) {
        if (2 * k == s.rowCount)
            continue; // the zero line takes the middle row
        const int y = k * s.rowHeight > 1 ? k * s.rowHeight - 1 : 0;
        painter.drawLine(ChartLeft, y, right, y);
    }
    for (int j = 1; j <= 20; ++j) {
        if (j != 10)
            painter.drawLine(ChartLeft + j * c, 0, ChartLeft + j * c, h - 1);
    }

    painter.setPen(chartPen(Qt::white, Qt::DashLine));
    painter.drawLine(ChartLeft + 10 * c, 0, ChartLeft + 10 * c, h - 1);

    painter.setPen(chartPen(Qt::white, Qt::SolidLine));
    painter.drawLine(ChartLeft, s.zeroLine, right, s.zeroLine);

    // X first, Z last: where the curves meet, Z lies on top.
    struct Axis
    {
        const double *samples;
        Qt::GlobalColor colour;
        const char *name;
        int legendRow;
    };
    const Axis axes[3] = {
        {XSamples, Qt::red, "X:", 0},
        {YSamples, Qt::magenta, "Y:", 1},
        {ZSamples, Qt::yellow, "Z:", 2},
    };
    for (const Axis &axis : axes) {
        painter.setPen(chartPen(axis.colour, Qt::SolidLine));
        for (int j = 0; j < SampleCount - 1; ++j) {
            painter.drawLine(ChartLeft + j * c, sampleRow(axis.samples[j], s), ChartLeft + (j + 1) * c,
                             sampleRow(axis.samples[j + 1], s));
        }
        const int row = axis.legendRow * 10;
        painter.drawText(QPoint(185, 10 + row), QString::fromLatin1(axis.name));
        painter.drawLine(200, 5 + row, 225, 5 + row);
    }
}
