// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include <QString>

namespace videofilter {

// Recorders write "MOVI0001.MOV", copies and other cameras "clip.mp4". On
// Windows the file dialog matches name filters in any case; elsewhere it
// does not, so every "*.EXT" pattern of the filter becomes "*.[Ee][Xx][Tt]".
// "Video Files (*.MOV *.TS)" gives "Video Files (*.[Mm][Oo][Vv] *.[Tt][Ss])".
QString caseInsensitivePatterns(const QString &filter);

// The filter the program hands to the file dialog on this platform.
QString nameFilter(const QString &filter);

} // namespace videofilter
