// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#include "mainwindow/videofilter.h"

#include <QRegularExpression>

namespace videofilter {

QString caseInsensitivePatterns(const QString &filter)
{
    // Only the patterns between the parentheses change, not the description.
    const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
    const qsizetype close = filter.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close < open)
        return filter;
    QString patterns;
    for (const QChar c : filter.mid(open + 1, close - open - 1)) {
        if (c.isLetter() && c.toLower() != c.toUpper())
            patterns += QLatin1Char('[') + c.toUpper() + c.toLower() + QLatin1Char(']');
        else
            patterns += c;
    }
    return filter.left(open + 1) + patterns + filter.mid(close);
}

QString nameFilter(const QString &filter)
{
#ifdef Q_OS_WIN
    return filter;
#else
    return caseInsensitivePatterns(filter);
#endif
}

} // namespace videofilter
