// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers
#pragma once

#include <functional>

class Drovana;
class QTranslator;

// The program's whole life: toolkit, translation, splash screen, the skinned
// main window, the event loop and the tear-down in a fixed order. Returns the
// event loop's value. `shown`, when given, runs once the window is shown
// (the benchmarks drive the window from there; the program passes nothing).
int runDrovana(int &argc, char **argv, const std::function<void(Drovana &)> &shown = {});

// Installs the program's Russian texts from the working directory and, with
// them, Qt's own; nothing when the program's are missing. Returns whether
// the program's loaded. The translators must outlive their use.
bool installTranslations(QTranslator &ours, QTranslator &qts);
