// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include <QString>

namespace pagescripts {

// Finds the online page's "#isonline" checkbox and answers whether it is
// checked; a missing element or anything but true counts as offline.
inline QString isOnline()
{
    return QStringLiteral("(function(){var e=document.querySelector('#isonline');return !!e && e.checked===true;})()");
}

} // namespace pagescripts
