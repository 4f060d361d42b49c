// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers

// The information pages show no map, but the player may still call into
// whatever page is shown (SetLocation on every play/pause click, and the
// track calls if a load races a page change). Harmless no-ops keep those
// calls from raising errors.
(function () {
  'use strict';
  function ignore() {}
  window.SetLocation = ignore;
  window.setstart = ignore;
  window.clearPath = ignore;
  window.appendPathNode = ignore;
  window.showPath = ignore;
  window.setposition = ignore;
})();
