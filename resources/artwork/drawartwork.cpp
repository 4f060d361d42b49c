// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers

// Draws every picture of the skin into a folder: drovana-artwork <folder>.
// The pictures are committed; this program exists so that they can be
// redrawn, changed and reviewed as code. scripts/make-artwork runs it.
//
// Most pictures are shown stretched to a square widget (a 35 x 35 button, a
// 15 x 15 button, a 20 x 20 picture box) whatever their own pixel size, so
// they are drawn in a 100 x 100 design space scaled to the file's size: a
// circle there is a circle on screen. The dial face, the caption bar and the
// splash picture are shown at or near their own size and are drawn in pixels.

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QString>
#include <QtCore/QtMath>
#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QRadialGradient>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

enum class State {
    Normal,
    Hover,
    Pressed
};

// One palette for the whole skin: near-black surfaces, cool greys, and the
// teal of the speedometer needle (0, 127, 127) as the accent.
const QColor Teal(0x2e, 0xc4, 0xc4);
const QColor TealDark(0x0f, 0x6e, 0x6e);
const QColor TealLight(0x8c, 0xf2, 0xf2);
const QColor Ink(0xdf, 0xe4, 0xea);
const QColor Steel(0x8a, 0x93, 0x9e);
const QColor FaceTop(0x35, 0x3b, 0x44);
const QColor FaceBottom(0x17, 0x1a, 0x1f);
const QColor Danger(0xd2, 0x3a, 0x32);

const char *const FontFamily = "DejaVu Sans";

QFont font(qreal pixelSize, int weight = QFont::Bold)
{
    QFont f(QString::fromLatin1(FontFamily));
    f.setPixelSize(qRound(pixelSize));
    f.setWeight(QFont::Weight(weight));
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QColor symbolColour(State s)
{
    switch (s) {
    case State::Hover: return Qt::white;
    case State::Pressed: return Teal;
    default: return Ink;
    }
}

// ---------------------------------------------------------------- buttons

// A round bevelled button filling the 100 x 100 design space.
void roundButton(QPainter &p, State s)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 150));
    p.drawEllipse(QRectF(1, 2, 98, 98));

    QLinearGradient rim(0, 3, 0, 97);
    if (s == State::Normal) {
        rim.setColorAt(0, QColor(0x74, 0x7d, 0x89));
        rim.setColorAt(1, QColor(0x1c, 0x20, 0x25));
    } else if (s == State::Hover) {
        rim.setColorAt(0, TealLight);
        rim.setColorAt(1, TealDark);
    } else {
        rim.setColorAt(0, QColor(0x0b, 0x4d, 0x4d));
        rim.setColorAt(1, Teal);
    }
    p.setBrush(rim);
    p.drawEllipse(QRectF(3, 3, 94, 94));

    QLinearGradient face(0, 9, 0, 91);
    if (s == State::Pressed) { // lit from below: the button looks pushed in
        face.setColorAt(0, QColor(0x0e, 0x10, 0x13));
        face.setColorAt(1, QColor(0x24, 0x29, 0x30));
    } else if (s == State::Hover) {
        face.setColorAt(0, QColor(0x3c, 0x4a, 0x55));
        face.setColorAt(1, QColor(0x18, 0x20, 0x27));
    } else {
        face.setColorAt(0, FaceTop);
        face.setColorAt(1, FaceBottom);
    }
    p.setBrush(face);
    p.drawEllipse(QRectF(9, 9, 82, 82));

    if (s != State::Pressed) { // gloss on the upper half
        QLinearGradient gloss(0, 10, 0, 52);
        gloss.setColorAt(0, QColor(255, 255, 255, 46));
        gloss.setColorAt(1, QColor(255, 255, 255, 0));
        p.setBrush(gloss);
        p.drawEllipse(QRectF(17, 11, 66, 42));
    }
}

// A rounded square tile filling the design space (import and delete).
void tileButton(QPainter &p, State s)
{
    const qreal r = 16;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 150));
    p.drawRoundedRect(QRectF(1, 2, 98, 98), r, r);

    QLinearGradient rim(0, 2, 0, 98);
    if (s == State::Normal) {
        rim.setColorAt(0, QColor(0x74, 0x7d, 0x89));
        rim.setColorAt(1, QColor(0x1c, 0x20, 0x25));
    } else if (s == State::Hover) {
        rim.setColorAt(0, TealLight);
        rim.setColorAt(1, TealDark);
    } else {
        rim.setColorAt(0, QColor(0x0b, 0x4d, 0x4d));
        rim.setColorAt(1, Teal);
    }
    p.setBrush(rim);
    p.drawRoundedRect(QRectF(2, 2, 96, 96), r, r);

    QLinearGradient face(0, 7, 0, 93);
    if (s == State::Pressed) {
        face.setColorAt(0, QColor(0x0e, 0x10, 0x13));
        face.setColorAt(1, QColor(0x24, 0x29, 0x30));
    } else if (s == State::Hover) {
        face.setColorAt(0, QColor(0x3c, 0x4a, 0x55));
        face.setColorAt(1, QColor(0x18, 0x20, 0x27));
    } else {
        face.setColorAt(0, FaceTop);
        face.setColorAt(1, FaceBottom);
    }
    p.setBrush(face);
    p.drawRoundedRect(QRectF(7, 7, 86, 86), r - 5, r - 5);
}

// Draws a symbol: on hover with a soft teal halo, when pressed a little
// smaller and lower, as if pushed into the button.
void symbol(QPainter &p, State s, const std::function<void(QPainter &, const QColor &)> &draw)
{
    p.save();
    if (s == State::Pressed) {
        p.translate(50, 52);
        p.scale(0.94, 0.94);
        p.translate(-50, -50);
    }
    if (s == State::Hover) {
        for (int i = 3; i >= 1; --i) {
            p.save();
            QColor halo = Teal;
            halo.setAlpha(40);
            p.setPen(QPen(halo, i * 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            draw(p, halo); // the halo pass: the drawer strokes with the painter's pen
            p.restore();
        }
    }
    p.setPen(Qt::NoPen);
    draw(p, symbolColour(s));
    p.restore();
}

// Fills a path in the symbol colour; in the halo pass it strokes it instead.
void fillShape(QPainter &p, const QColor &c, const QPainterPath &path)
{
    if (p.pen().style() != Qt::NoPen) {
        p.drawPath(path);
        return;
    }
    p.fillPath(path, c);
}

QPainterPath triangle(QPointF a, QPointF b, QPointF c)
{
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    return path;
}

QPainterPath roundedBar(const QRectF &r, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

QPainterPath strokeOf(const QPainterPath &path, qreal width, Qt::PenCapStyle cap = Qt::RoundCap)
{
    QPainterPathStroker st;
    st.setWidth(width);
    st.setCapStyle(cap);
    st.setJoinStyle(Qt::RoundJoin);
    return st.createStroke(path).simplified();
}

QPainterPath playShape()
{
    return triangle({39, 29}, {73, 50}, {39, 71});
}
QPainterPath pauseShape()
{
    QPainterPath path = roundedBar({35, 31, 11, 38}, 3);
    path.addPath(roundedBar({54, 31, 11, 38}, 3));
    return path;
}
QPainterPath stopShape()
{
    return roundedBar({33, 33, 34, 34}, 5);
}
QPainterPath skipShape(bool forward)
{
    // |<< drawn for "previous"; mirrored for "next".
    QPainterPath path = roundedBar({27, 34, 7, 32}, 2);
    path.addPath(triangle({52, 34}, {34, 50}, {52, 66}));
    path.addPath(triangle({71, 34}, {53, 50}, {71, 66}));
    if (forward)
        return QTransform(-1, 0, 0, 1, 100, 0).map(path);
    return path;
}
QPainterPath chevronShape(bool right)
{
    QPainterPath line;
    line.moveTo(57, 30);
    line.lineTo(39, 50);
    line.lineTo(57, 70);
    QPainterPath path = strokeOf(line, 11);
    if (right)
        return QTransform(-1, 0, 0, 1, 100, 0).map(path);
    return path;
}
QPainterPath barsShape()
{
    QPainterPath path;
    for (int i = 0; i < 3; ++i) {
        path.addEllipse(QRectF(23, 27 + i * 18, 9, 9));
        path.addPath(roundedBar({38, 27 + i * 18.0, 40, 9}, 4.5));
    }
    return path.simplified();
}
QPainterPath binShape()
{
    QPainterPath path;
    path.addPath(roundedBar({24, 26, 52, 8}, 3)); // lid
    path.addPath(roundedBar({41, 19, 18, 9}, 3)); // handle
    QPainterPath body; // tapering can
    body.moveTo(29, 38);
    body.lineTo(71, 38);
    body.lineTo(67, 79);
    body.quadTo(66.5, 82, 63, 82);
    body.lineTo(37, 82);
    body.quadTo(33.5, 82, 33, 79);
    body.closeSubpath();
    QPainterPath grooves;
    for (qreal x : {42.0, 50.0, 58.0})
        grooves.addPath(roundedBar({x - 2, 45, 4, 30}, 2));
    path.addPath(body.subtracted(grooves));
    return path;
}
QPainterPath cameraShape()
{
    QPainterPath body;
    body.addRoundedRect(QRectF(24, 37, 52, 34), 6, 6);
    QPainterPath hump;
    hump.addRoundedRect(QRectF(38, 30, 24, 11), 3, 3);
    body = body.united(hump);
    QPainterPath lensHole;
    lensHole.addEllipse(QPointF(50, 54), 12.5, 12.5);
    QPainterPath lens;
    lens.addEllipse(QPointF(50, 54), 7.5, 7.5);
    QPainterPath flash;
    flash.addEllipse(QPointF(67.5, 44), 3, 3);
    return body.subtracted(lensHole).united(lens).subtracted(flash);
}
QPainterPath plusShape()
{
    // united(), not addPath(): with the odd-even fill rule the crossing of
    // the two bars would be left empty.
    return roundedBar({22, 40, 56, 20}, 4).united(roundedBar({40, 22, 20, 56}, 4));
}
QPainterPath minusShape()
{
    return roundedBar({22, 40, 56, 20}, 4);
}

// Round button with a symbol, in the 100 x 100 design space.
void roundWithSymbol(QPainter &p, State s, const QPainterPath &shape)
{
    roundButton(p, s);
    symbol(p, s, [&](QPainter &q, const QColor &c) { fillShape(q, c, shape); });
}

void tileWithSymbol(QPainter &p, State s, const QPainterPath &shape, const QColor &hoverTint)
{
    tileButton(p, s);
    symbol(p, s, [&](QPainter &q, const QColor &c) {
        const bool tinted = s == State::Hover && q.pen().style() == Qt::NoPen && hoverTint.isValid();
        fillShape(q, tinted ? hoverTint : c, shape);
    });
}

// The small plus and minus buttons are shown at 15 x 15 pixels: a flat disc
// with a heavy symbol reads better there than a bevel.
void smallButton(QPainter &p, State s, const QPainterPath &shape)
{
    p.setPen(Qt::NoPen);
    QColor rim = s == State::Normal ? QColor(0x6a, 0x73, 0x7e) : Teal;
    p.setBrush(rim);
    p.drawEllipse(QRectF(2, 2, 96, 96));
    QLinearGradient face(0, 10, 0, 90);
    if (s == State::Pressed) {
        face.setColorAt(0, TealDark);
        face.setColorAt(1, Teal);
    } else if (s == State::Hover) {
        face.setColorAt(0, QColor(0x3c, 0x4a, 0x55));
        face.setColorAt(1, QColor(0x18, 0x20, 0x27));
    } else {
        face.setColorAt(0, FaceTop);
        face.setColorAt(1, FaceBottom);
    }
    p.setBrush(face);
    p.drawEllipse(QRectF(10, 10, 80, 80));
    p.fillPath(shape, s == State::Pressed ? QColor(0x06, 0x20, 0x20) : (s == State::Hover ? Qt::white : Ink));
}

// ---------------------------------------------------------- window buttons

// Window buttons are shown at their own size, 20 x 20: symbols are drawn on
// whole pixels with one-pixel-wide strokes so that they stay sharp.
void windowButton(QPainter &p, State s, const QSize &size, bool danger, const std::function<void(QPainter &)> &draw)
{
    const QRectF r(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    if (s == State::Hover) {
        p.setPen(QPen(danger ? Danger.lighter(120) : QColor(0x5a, 0x64, 0x70), 1));
        p.setBrush(danger ? Danger : QColor(0x2c, 0x33, 0x3b));
        p.drawRoundedRect(r, 4, 4);
    } else if (s == State::Pressed) {
        p.setPen(QPen(danger ? Danger : TealDark, 1));
        p.setBrush(danger ? Danger.darker(150) : QColor(0x0c, 0x0e, 0x11));
        p.drawRoundedRect(r, 4, 4);
    }
    QColor c
        = s == State::Normal ? QColor(0xc4, 0xcb, 0xd3) : (s == State::Hover ? Qt::white : (danger ? Qt::white : Teal));
    p.setPen(QPen(c, 1.6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    draw(p);
}

// ------------------------------------------------------------- big pictures

// The scale of one dial face. Both faces spread their scale over the same
// arc, so that the speed meter turns the same needle over either; only the
// needle's degrees per unit differ.
struct DialScale
{
    int full; // the value at the right end of the arc
    int majorStep; // long, bright marks
    int middleStep; // mid-length marks (0: none)
    int labelStep; // figures
    int redFrom; // marks and figures above this are red
    const char *unit;
};

const DialScale KmhScale{240, 20, 10, 40, 200, "km/h"};
// 150 mph is 241 km/h: both faces end at about the same speed.
const DialScale MphScale{150, 10, 0, 30, 125, "mph"};

// Angle on the dial, in degrees clockwise from straight up, for a value on
// the km/h scale; the same rule turns the speed meter's needle: 9/11 of a
// degree a km/h, 120 up.
qreal dialAngle(qreal speed)
{
    return speed * 9.0 / 11.0 - 1080.0 / 11.0;
}

QPointF onDial(qreal speed, qreal radius)
{
    const qreal a = qDegreesToRadians(dialAngle(speed));
    return {radius * std::sin(a), -radius * std::cos(a)};
}

// 195 x 120, shown unstretched at the speed meter's top left corner. The
// needle turns about (97.0, 98.0) and is 84 pixels long, so the tick band
// lies between 80 and 94 pixels from the pivot and the tip reaches into it.
void drawSpeedMeter(QPainter &p, const DialScale &scale)
{
    // A value of this face on the arc of the km/h face: exact for the km/h
    // face itself (v * 240 / 240), so its picture stays the same bit for bit.
    const auto arcAt = [&](qreal v) { return v * 240.0 / scale.full; };

    p.fillRect(QRect(0, 0, 195, 120), Qt::black);
    p.translate(97.0, 98.0); // the needle's pivot

    QRadialGradient face(QPointF(0, 0), 97);
    face.setColorAt(0, QColor(0x24, 0x2a, 0x31));
    face.setColorAt(0.8, QColor(0x12, 0x15, 0x19));
    face.setColorAt(1, QColor(0x05, 0x06, 0x07));
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    p.drawEllipse(QPointF(0, 0), 96.5, 96.5);

    // Outer ring over the scale's range, and the red zone at its top end.
    const auto arc = [&](qreal from, qreal to, qreal radius, const QPen &pen) {
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // QPainter arcs: degrees counter-clockwise from 3 o'clock, in 1/16.
        const qreal start = 90.0 - dialAngle(from);
        const qreal span = -(dialAngle(to) - dialAngle(from));
        p.drawArc(QRectF(-radius, -radius, 2 * radius, 2 * radius), qRound(start * 16), qRound(span * 16));
    };
    arc(0, 240, 94.5, QPen(QColor(0x4a, 0x52, 0x5c), 1.2, Qt::SolidLine, Qt::FlatCap));
    arc(arcAt(scale.redFrom), 240, 91.5, QPen(Danger, 4.0, Qt::SolidLine, Qt::FlatCap));
    arc(0, arcAt(scale.redFrom), 92.5, QPen(QColor(0x1a, 0x7a, 0x7a, 150), 2.0, Qt::SolidLine, Qt::FlatCap));

    for (int v = 0; v <= scale.full; v += 5) {
        const bool major = v % scale.majorStep == 0;
        const bool middle = scale.middleStep != 0 && v % scale.middleStep == 0;
        const qreal inner = major ? 80.0 : (middle ? 85.5 : 88.5);
        QColor c = major ? QColor(0xf0, 0xf3, 0xf6) : (middle ? QColor(0xb0, 0xb8, 0xc2) : QColor(0x6e, 0x77, 0x82));
        if (v > scale.redFrom)
            c = major ? QColor(0xff, 0x8a, 0x80) : QColor(0xc0, 0x5a, 0x52);
        p.setPen(QPen(c, major ? 2.0 : 1.1, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(onDial(arcAt(v), inner), onDial(arcAt(v), 93.5));
    }

    p.setFont(font(10));
    const QFontMetricsF fm(p.font());
    for (int v = 0; v <= scale.full; v += scale.labelStep) {
        const QString text = QString::number(v);
        // The needle rests on 0 and lies over the last figure at the end of
        // the scale: those two figures sit a little inside it, clear of it.
        const qreal at = v == 0 ? 9.0 : (v == scale.full ? 231.0 : arcAt(v));
        const QPointF c = onDial(at, 67.0);
        const QRectF box(c.x() - 20, c.y() - fm.height() / 2, 40, fm.height());
        p.setPen(v > scale.redFrom ? QColor(0xff, 0x8a, 0x80) : QColor(0xe8, 0xec, 0xf0));
        p.drawText(box, Qt::AlignCenter, text);
    }

    // The speed meter takes a click on this text for a change of unit.
    p.setFont(font(8, QFont::Normal));
    p.setPen(Steel);
    p.drawText(QRectF(-30, -45, 60, 12), Qt::AlignCenter, QString::fromLatin1(scale.unit));

    // Hub: the needle is translucent, so the hub shows through it.
    QRadialGradient hub(QPointF(-1.5, -1.5), 8);
    hub.setColorAt(0, QColor(0x5a, 0x64, 0x70));
    hub.setColorAt(1, QColor(0x14, 0x17, 0x1b));
    p.setPen(QPen(Teal, 1.2));
    p.setBrush(hub);
    p.drawEllipse(QPointF(0, 0), 7.0, 7.0);
}

// Title band profile, 132 pixels high, shown 50 high and stretched sideways.
// The three strips carry the same vertical profile so that they meet without
// a seam whatever their widths.
void drawHeader(QPainter &p, const QSize &size)
{
    const int w = size.width();
    QLinearGradient band(0, 0, 0, 132);
    band.setColorAt(0.0, QColor(0x2a, 0x2f, 0x37));
    band.setColorAt(0.45, QColor(0x1a, 0x1e, 0x23));
    band.setColorAt(0.88, QColor(0x0e, 0x10, 0x13));
    band.setColorAt(1.0, QColor(0x07, 0x08, 0x0a));
    p.fillRect(QRect(0, 0, w, 132), band);
    p.fillRect(QRect(0, 0, w, 3), QColor(0x3c, 0x43, 0x4d)); // top highlight
    QLinearGradient glow(0, 110, 0, 124);
    glow.setColorAt(0, QColor(0x2e, 0xc4, 0xc4, 0));
    glow.setColorAt(1, QColor(0x2e, 0xc4, 0xc4, 70));
    p.fillRect(QRect(0, 110, w, 14), glow);
    p.fillRect(QRect(0, 124, w, 4), Teal); // accent line
    p.fillRect(QRect(0, 128, w, 4), QColor(0x04, 0x05, 0x06));
}

// Caption bar over the coordinate figures, 450 x 40, shown at 460 x 40.
void drawLocation(QPainter &p, const QSize &)
{
    QLinearGradient bar(0, 0, 0, 40);
    bar.setColorAt(0, QColor(0x30, 0x36, 0x3f));
    bar.setColorAt(1, QColor(0x1b, 0x1f, 0x24));
    p.setPen(QPen(QColor(0x45, 0x4d, 0x58), 1));
    p.setBrush(bar);
    p.drawRoundedRect(QRectF(0.5, 0.5, 449, 39), 6, 6);
    p.fillRect(QRectF(6, 36, 438, 2), Teal);
    p.fillRect(QRectF(224.5, 8, 1, 24), QColor(0x55, 0x5e, 0x6a));

    p.setFont(font(17));
    const auto caption = [&](const QRectF &half, const QString &word) {
        // A small position pin before each word ties the bar to the map.
        const QFontMetricsF fm(p.font());
        const qreal tw = fm.horizontalAdvance(word);
        const qreal x0 = half.center().x() - (tw + 18) / 2;
        QPainterPath pin;
        pin.addEllipse(QPointF(x0 + 6, 15), 5.5, 5.5);
        pin.addPath(triangle({x0 + 1.2, 17.5}, {x0 + 10.8, 17.5}, {x0 + 6, 27}));
        QPainterPath hole;
        hole.addEllipse(QPointF(x0 + 6, 15), 2.2, 2.2);
        p.fillPath(pin.simplified().subtracted(hole), Teal);
        p.setPen(QColor(0xee, 0xf1, 0xf4));
        p.drawText(QRectF(x0 + 18, 0, tw + 4, 36), Qt::AlignVCenter | Qt::AlignLeft, word);
    };
    caption(QRectF(0, 0, 225, 40), QStringLiteral("Долгота"));
    caption(QRectF(225, 0, 225, 40), QStringLiteral("Широта"));
}

// Loudspeaker, shown at 20 x 20 on the black window, so drawn on black.
void drawAudio(QPainter &p, const QSize &size)
{
    p.resetTransform();
    p.fillRect(QRect(QPoint(0, 0), size), Qt::black);
    p.scale(size.width() / 100.0, size.height() / 100.0);
    QPainterPath speaker;
    speaker.moveTo(12, 38);
    speaker.lineTo(30, 38);
    speaker.lineTo(52, 18);
    speaker.lineTo(52, 82);
    speaker.lineTo(30, 62);
    speaker.lineTo(12, 62);
    speaker.closeSubpath();
    p.setPen(QPen(Ink, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Ink);
    p.drawPath(speaker);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Teal, 8, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(40, 30, 40, 40), -50 * 16, 100 * 16);
    p.drawArc(QRectF(28, 14, 72, 72), -50 * 16, 100 * 16);
}

// Slider handle, shown about 20 x 20 over the 6-pixel groove.
void drawSlider(QPainter &p, const QSize &)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 140));
    p.drawEllipse(QRectF(2, 4, 96, 94));
    QLinearGradient rim(0, 2, 0, 96);
    rim.setColorAt(0, TealLight);
    rim.setColorAt(1, TealDark);
    p.setBrush(rim);
    p.drawEllipse(QRectF(2, 2, 94, 94));
    QRadialGradient knob(QPointF(40, 34), 60);
    knob.setColorAt(0, QColor(0xff, 0xff, 0xff));
    knob.setColorAt(0.55, QColor(0xc8, 0xcf, 0xd6));
    knob.setColorAt(1, QColor(0x6e, 0x78, 0x84));
    p.setBrush(knob);
    p.drawEllipse(QRectF(12, 12, 74, 74));
    p.setBrush(Teal);
    p.drawEllipse(QPointF(49, 49), 11, 11);
}

// Splash: shown alone at 838 x 538 while the window is built, and centred
// behind the video surface (a 640 x 360 or larger cut-out) while no video
// plays, so the name sits in the middle. The splash message is written by
// the program in white at the bottom right, so that corner stays dark.
void drawSplash(QPainter &p, const QSize &size)
{
    const int w = size.width(), h = size.height();
    const qreal hx = w / 2.0, hy = 300; // vanishing point on the horizon

    QLinearGradient sky(0, 0, 0, hy);
    sky.setColorAt(0, QColor(0x05, 0x07, 0x0a));
    sky.setColorAt(1, QColor(0x13, 0x1c, 0x24));
    p.fillRect(QRectF(0, 0, w, hy), sky);
    QLinearGradient ground(0, hy, 0, h);
    ground.setColorAt(0, QColor(0x10, 0x13, 0x17));
    ground.setColorAt(1, QColor(0x05, 0x06, 0x07));
    p.fillRect(QRectF(0, hy, w, h - hy), ground);

    QRadialGradient dawn(QPointF(hx, hy), 420);
    dawn.setColorAt(0, QColor(0x2e, 0xc4, 0xc4, 90));
    dawn.setColorAt(0.35, QColor(0x2e, 0xc4, 0xc4, 25));
    dawn.setColorAt(1, QColor(0x2e, 0xc4, 0xc4, 0));
    p.fillRect(QRectF(0, 0, w, h), dawn);

    // Road in perspective with its lane marks.
    QPainterPath road;
    road.moveTo(hx - 6, hy);
    road.lineTo(hx + 6, hy);
    road.lineTo(hx + w * 0.36, h);
    road.lineTo(hx - w * 0.36, h);
    road.closeSubpath();
    QLinearGradient asphalt(0, hy, 0, h);
    asphalt.setColorAt(0, QColor(0x1c, 0x21, 0x27));
    asphalt.setColorAt(1, QColor(0x0b, 0x0d, 0x10));
    p.setPen(Qt::NoPen);
    p.fillPath(road, asphalt);
    p.setRenderHint(QPainter::Antialiasing);
    for (int side : {-1, 1}) {
        QLinearGradient edge(0, hy, 0, h);
        edge.setColorAt(0, QColor(0xe8, 0xec, 0xf0, 30));
        edge.setColorAt(1, QColor(0xe8, 0xec, 0xf0, 150));
        p.setPen(QPen(QBrush(edge), 3));
        p.drawLine(QPointF(hx + side * 5, hy), QPointF(hx + side * (w * 0.31), h));
    }
    for (int i = 0; i < 7; ++i) { // dashes, each farther one shorter
        const qreal t0 = std::pow(0.72, i + 1), t1 = t0 * 0.78;
        const qreal y0 = hy + (h - hy) * t0, y1 = hy + (h - hy) * t1;
        const qreal w0 = 10 * t0, w1 = 10 * t1;
        QPainterPath dash;
        dash.moveTo(hx - w0, y0);
        dash.lineTo(hx + w0, y0);
        dash.lineTo(hx + w1, y1);
        dash.lineTo(hx - w1, y1);
        dash.closeSubpath();
        p.fillPath(dash, QColor(0xf2, 0xc1, 0x4e, 60 + 25 * (7 - i)));
    }

    // A GPS track sweeping over the horizon, with the car's mark at its end.
    QPainterPath track;
    track.moveTo(118, 410);
    track.cubicTo(230, 330, 330, 372, 440, 340);
    track.cubicTo(540, 312, 600, 300, 712, 318);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x2e, 0xc4, 0xc4, 60), 9, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(track);
    p.setPen(QPen(Teal, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(track);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2e, 0xc4, 0xc4, 70));
    p.drawEllipse(QPointF(712, 318), 14, 14);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(712, 318), 6, 6);
    p.setBrush(QColor(0x3c, 0xd0, 0x6a));
    p.drawEllipse(QPointF(118, 410), 6, 6);

    // The name.
    QFont big = font(96);
    big.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    p.setFont(big);
    QPainterPath name;
    const QFontMetricsF fm(big);
    const QString text = QStringLiteral("Drovana");
    const qreal tw = fm.horizontalAdvance(text);
    name.addText(QPointF((w - tw) / 2, 245), big, text);
    p.setPen(Qt::NoPen);
    p.fillPath(name.translated(0, 4), QColor(0, 0, 0, 160));
    QLinearGradient letters(0, 170, 0, 250);
    letters.setColorAt(0, Qt::white);
    letters.setColorAt(0.6, QColor(0xd6, 0xf6, 0xf6));
    letters.setColorAt(1, QColor(0x5c, 0xd8, 0xd8));
    p.fillPath(name, letters);

    QFont small = font(17, QFont::Normal);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    p.setFont(small);
    p.setPen(QColor(0xa9, 0xb4, 0xbf));
    p.drawText(QRectF(0, 262, w, 28), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("DASH CAMERA PLAYER"));

    // Viewfinder corners and a recording mark: the frame of a dash camera.
    p.setPen(QPen(QColor(0xdf, 0xe4, 0xea, 140), 3, Qt::SolidLine, Qt::SquareCap));
    const qreal m = 26, l = 38;
    for (const QPointF &c : {QPointF(m, m), QPointF(w - m, m), QPointF(m, h - m), QPointF(w - m, h - m)}) {
        const qreal sx = c.x() < hx ? 1 : -1, sy = c.y() < h / 2.0 ? 1 : -1;
        p.drawLine(c, c + QPointF(sx * l, 0));
        p.drawLine(c, c + QPointF(0, sy * l));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Danger);
    p.drawEllipse(QPointF(m + 24, m + 26), 7, 7);
    p.setFont(font(16));
    p.setPen(QColor(0xdf, 0xe4, 0xea, 200));
    p.drawText(QPointF(m + 38, m + 32), QStringLiteral("REC"));
}

// ----------------------------------------------------------------- table

struct Picture
{
    const char *name;
    int width;
    int height;
    bool alpha;
    std::function<void(QPainter &, const QSize &)> draw;
    bool designSpace; // drawn in the 100 x 100 design space
};

std::vector<Picture> pictures()
{
    std::vector<Picture> list;
    const auto add = [&](const char *name, int w, int h, bool alpha, bool design,
                         std::function<void(QPainter &, const QSize &)> draw) {
        list.push_back({name, w, h, alpha, std::move(draw), design});
    };
    const auto states = [&](const char *base, const char *hover, const char *pressed, int w, int h,
                            const std::function<void(QPainter &, State)> &draw, bool design = true) {
        add(base, w, h, true, design, [=](QPainter &p, const QSize &) { draw(p, State::Normal); });
        add(hover, w, h, true, design, [=](QPainter &p, const QSize &) { draw(p, State::Hover); });
        add(pressed, w, h, true, design, [=](QPainter &p, const QSize &) { draw(p, State::Pressed); });
    };

    add("Splash.png", 838, 538, false, false, drawSplash);
    add("SpeedMeter.png", 195, 120, false, false, [](QPainter &p, const QSize &) { drawSpeedMeter(p, KmhScale); });
    add("SpeedMeter_mph.png", 195, 120, false, false, [](QPainter &p, const QSize &) { drawSpeedMeter(p, MphScale); });
    add("Header_Left.png", 489, 132, false, false, drawHeader);
    add("Header_Center.png", 489, 132, false, false, drawHeader);
    add("Header_Right.png", 409, 132, false, false, drawHeader);
    add("Location.png", 450, 40, true, false, drawLocation);
    add("Audio_Png.png", 49, 45, false, false, drawAudio);
    add("Slider.png", 50, 47, true, true, drawSlider);

    const auto round
        = [](QPainterPath shape) { return [shape](QPainter &p, State s) { roundWithSymbol(p, s, shape); }; };
    states("Video_Pre.png", "Video_Pre_Hover.png", "Video_Pre_Pressed.png", 64, 64, round(skipShape(false)));
    states("Video_Next.png", "Video_Next_Hover.png", "Video_Next_Pressed.png", 64, 64, round(skipShape(true)));
    states("Video_Play.png", "Video_Play_Hover.png", "Video_Play_Pressed.png", 64, 64, round(playShape()));
    states("Video_Pause.png", "Video_Pause_Hover.png", "Video_Pause_Pressed.png", 64, 64, round(pauseShape()));
    states("Video_Stop.png", "Video_Stop_Hover.png", "Video_Stop_Pressed.png", 64, 64, round(stopShape()));
    states("VideoList_PrePage.png", "VideoList_PrePage_Hover.png", "VideoList_PrePage_Pressed.png", 64, 64,
           round(chevronShape(false)));
    states("VideoList_NextPage.png", "VideoList_NextPage_Hover.png", "VideoList_NextPage_Pressed.png", 64, 64,
           round(chevronShape(true)));
    states("Video_Import.png", "Video_Import_Hover.png", "Video_Import_Pressed.png", 52, 49,
           [](QPainter &p, State s) { tileWithSymbol(p, s, barsShape(), QColor()); });
    states("Video_Delete.png", "Video_Delete_Hover.png", "Video_Delete_Pressed.png", 50, 51,
           [](QPainter &p, State s) { tileWithSymbol(p, s, binShape(), QColor(0xff, 0x9a, 0x90)); });

    const auto window = [&](const char *base, const char *hover, const char *pressed, int w, int h, bool danger,
                            std::function<void(QPainter &)> sym) {
        states(
            base, hover, pressed, w, h, [=](QPainter &p, State s) { windowButton(p, s, QSize(w, h), danger, sym); },
            false);
    };
    window("Window_Min.png", "Window_Min_Hover.png", "Window_Min_Pressed.png", 20, 19, false,
           [](QPainter &p) { p.drawLine(QPointF(6, 13), QPointF(14, 13)); });
    window("Window_Max.png", "Window_Max_Hover.png", "Window_Max_Pressed.png", 20, 20, false,
           [](QPainter &p) { p.drawRect(QRectF(5.5, 5.5, 9, 9)); });
    window("Window_Normal.png", "Window_Normal_Hover.png", "Window_Normal_Pressed.png", 20, 20, false, [](QPainter &p) {
        p.drawRect(QRectF(5.5, 7.5, 7, 7));
        p.drawPolyline(QPolygonF({QPointF(7.5, 5.5), QPointF(14.5, 5.5), QPointF(14.5, 12.5)}));
    });
    window("Window_Close.png", "Window_Close_Hover.png", "Window_Close_Pressed.png", 20, 20, true, [](QPainter &p) {
        p.setPen(QPen(p.pen().color(), 1.7, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6, 6), QPointF(14, 14));
        p.drawLine(QPointF(14, 6), QPointF(6, 14));
    });

    states("plus.png", "plus_hover.png", "plus_pressed.png", 52, 54,
           [](QPainter &p, State s) { smallButton(p, s, plusShape()); });
    states("minus.png", "minus_hover.png", "minus_pressed.png", 55, 59,
           [](QPainter &p, State s) { smallButton(p, s, minusShape()); });
    states("shot.png", "shot_Hover.png", "shot_Pressed.png", 100, 100, round(cameraShape()));
    return list;
}

QImage render(const Picture &pic)
{
    QImage img(pic.width, pic.height, pic.alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    img.fill(pic.alpha ? Qt::transparent : Qt::black);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        if (pic.designSpace)
            p.scale(pic.width / 100.0, pic.height / 100.0);
        pic.draw(p, img.size());
    }
    // ARGB32 is written as an RGBA PNG (colour type 6), RGB888 as RGB (type 2).
    return img.convertToFormat(pic.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB888);
}

} // namespace

int main(int argc, char **argv)
{
    // Text needs a font database; the offscreen platform gives one without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: drovana-artwork <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists() && !QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    int failures = 0;
    for (const Picture &pic : pictures()) {
        const QString path = out.filePath(QString::fromLatin1(pic.name));
        if (!render(pic).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
