// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "widgets/speedunit.h"

namespace speedunit {

double fullScale(SpeedUnit unit)
{
    return unit == SpeedUnit::Mph ? 150.0 : 240.0;
}

double inUnit(double kmh, SpeedUnit unit)
{
    return unit == SpeedUnit::Mph ? kmh / KilometresPerMile : kmh;
}

double needleAngle(double kmh, SpeedUnit unit)
{
    // The km/h expression is kept literally as it always was, so that the
    // km/h needle lands on exactly the same pixels as before.
    if (unit == SpeedUnit::Kmh)
        return kmh * 9.0 / 11.0 - 98.18181818181819;
    return inUnit(kmh, unit) * (9.0 / 11.0) * (240.0 / 150.0) - 98.18181818181819;
}

SpeedUnit defaultFor(QLocale::Territory territory)
{
    switch (territory) {
    case QLocale::UnitedStates:
    case QLocale::UnitedKingdom:
    case QLocale::Liberia:
    case QLocale::Myanmar: return SpeedUnit::Mph;
    default: return SpeedUnit::Kmh;
    }
}

QString key(SpeedUnit unit)
{
    return unit == SpeedUnit::Mph ? QStringLiteral("mph") : QStringLiteral("kmh");
}

std::optional<SpeedUnit> fromKey(const QString &word)
{
    if (word == QLatin1String("kmh"))
        return SpeedUnit::Kmh;
    if (word == QLatin1String("mph"))
        return SpeedUnit::Mph;
    return std::nullopt;
}

} // namespace speedunit
