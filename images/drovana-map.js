// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Drovana developers

// The online map page: the recording's path, its start and the car, drawn on
// Leaflet over OpenStreetMap tiles. The player calls the global functions
// below with number literals, latitude first, for example
//   setstart(46.84033,29.46309)  clearPath()  appendPathNode(46.84033,29.46309)
//   showPath()  setposition(46.84035,29.46311)  SetLocation(22.40,113.40)
// and reads only the "checked" state of #isonline once the page has loaded.
(function () {
  'use strict';

  var TILE_URL = 'https://tile.openstreetmap.org/{z}/{x}/{y}.png';
  // target="_blank": the map view opens no windows, so a click on the link
  // does nothing instead of navigating the map view away from the map.
  var TILE_ATTRIBUTION = '&copy; <a href="https://www.openstreetmap.org/copyright" ' +
      'target="_blank" rel="noopener noreferrer">OpenStreetMap</a> contributors';
  var LEAFLET_PREFIX = '<a href="https://leafletjs.com" target="_blank" ' +
      'rel="noopener noreferrer">Leaflet</a>';
  var TRACK_ZOOM = 16;    // zoom for a car or start without a drawn path
  var FIT_MAX_ZOOM = 17;  // a very short path must not zoom in to single houses
  var EDGE_MARGIN = 0.15; // share of the view's short side kept free around the car

  var map = null;
  var tiles = null;
  var nodes = [];         // collected by appendPathNode, drawn by showPath
  var pathLine = null;
  var pathCasing = null;
  var startMark = null;
  var car = null;
  var placed = false;     // the view shows the path, the start or the car
  var tileNotice = null;  // the line saying that no tile could be had
  var tileLoaded = false;
  // Without a tile within this time (a server that never answers), the
  // track-only line shows as it does after a failed tile.
  var TILE_WAIT_MS = 4000;
  var ERROR_TILE = 'data:image/gif;base64,R0lGODlhAQABAAAAACH5BAEKAAEALAAAAAABAAEAAAICTAEAOw==';
  var TILE_NOTICE = 'Map tiles unavailable \u2014 showing the track only';

  function toLatLng(lat, lon) {
    // The player writes GPS text straight into the call; a broken log line
    // can give anything, so only finite, in-range numbers become positions.
    if (typeof lat !== 'number' || typeof lon !== 'number') return null;
    if (!isFinite(lat) || !isFinite(lon)) return null;
    if (lat < -90 || lat > 90 || lon < -180 || lon > 180) return null;
    return L.latLng(lat, lon);
  }

  function removeLayer(layer) {
    if (layer && map) map.removeLayer(layer);
    return null;
  }

  function marksToFront() {
    if (startMark) startMark.bringToFront();
    if (car) car.bringToFront();
  }

  function placeOn(latlng) {
    map.setView(latlng, TRACK_ZOOM, { animate: false });
    placed = true;
  }

  // Pans only when the car has left the view or nears its edge: panning on
  // every 250 ms update would keep the map sliding under the user's eyes.
  function keepInView(latlng) {
    var size = map.getSize();
    if (size.x <= 0 || size.y <= 0) return;
    var p = map.latLngToContainerPoint(latlng);
    if (p.x < 0 || p.y < 0 || p.x > size.x || p.y > size.y) {
      map.setView(latlng, map.getZoom(), { animate: false });
      return;
    }
    var margin = Math.min(size.x, size.y) * EDGE_MARGIN;
    if (p.x < margin || p.y < margin || p.x > size.x - margin || p.y > size.y - margin)
      map.panTo(latlng, { animate: true, duration: 0.5 });
  }

  // Offline the track is drawn on the plain background; a small line says
  // why there is no map under it, until the first tile arrives.
  function showTileNotice() {
    if (tileLoaded || tileNotice || !map) return;
    tileNotice = L.DomUtil.create('div', 'tile-notice');
    tileNotice.textContent = TILE_NOTICE;
    map.getContainer().appendChild(tileNotice);
  }

  function hideTileNotice() {
    tileLoaded = true;
    if (tileNotice && tileNotice.parentNode) tileNotice.parentNode.removeChild(tileNotice);
    tileNotice = null;
  }

  function addTiles() {
    if (tiles || !map) return;
    tiles = L.tileLayer(TILE_URL, {
      maxZoom: 19,
      attribution: TILE_ATTRIBUTION,
      // A tile that fails leaves the dark background, not a broken image.
      errorTileUrl: ERROR_TILE
    });
    // The stand-in of a failed tile "loads" too: that is no map.
    tiles.on('tileload', function (e) {
      if (!e.tile || e.tile.getAttribute('src') !== ERROR_TILE) hideTileNotice();
    });
    tiles.on('tileerror', showTileNotice);
    tiles.addTo(map);
    setTimeout(showTileNotice, TILE_WAIT_MS);
  }

  window.setstart = function (lat, lon) {
    if (!map) return;
    var ll = toLatLng(lat, lon);
    if (!ll) return;
    if (startMark) {
      startMark.setLatLng(ll);
    } else {
      startMark = L.circleMarker(ll, {
        radius: 6, weight: 2, color: '#f4f6f8', fillColor: '#3ddc84', fillOpacity: 1,
        interactive: false
      }).addTo(map);
    }
    marksToFront();
    if (!placed) placeOn(ll);
  };

  window.clearPath = function () {
    nodes = [];
    pathLine = removeLayer(pathLine);
    pathCasing = removeLayer(pathCasing);
  };

  window.appendPathNode = function (lat, lon) {
    if (!map) return;
    var ll = toLatLng(lat, lon);
    if (ll) nodes.push(ll);
  };

  // Draws the collected nodes as one line. Adding points one by one to a drawn
  // line redraws it each time (about 2 s for an hour of log); once is a few ms.
  window.showPath = function () {
    if (!map) return;
    pathLine = removeLayer(pathLine);
    pathCasing = removeLayer(pathCasing);
    if (nodes.length === 0) return;
    var points = nodes.slice();
    // A dark casing under the bright line keeps it readable on light tiles
    // and on the plain dark background alike.
    pathCasing = L.polyline(points, {
      color: '#0b1a22', weight: 7, opacity: 0.55, interactive: false
    }).addTo(map);
    pathLine = L.polyline(points, {
      color: '#35c6e8', weight: 4, opacity: 0.95, interactive: false
    }).addTo(map);
    marksToFront();
    var bounds = pathLine.getBounds();
    if (startMark) bounds.extend(startMark.getLatLng());
    map.fitBounds(bounds, { padding: [24, 24], maxZoom: FIT_MAX_ZOOM, animate: false });
    placed = true;
  };

  window.setposition = function (lat, lon) {
    if (!map) return;
    var ll = toLatLng(lat, lon);
    if (!ll) return;
    if (car) {
      car.setLatLng(ll);
    } else {
      car = L.circleMarker(ll, {
        radius: 8, weight: 3, color: '#ffffff', fillColor: '#ffb020', fillOpacity: 1,
        interactive: false
      }).addTo(map);
    }
    car.bringToFront();
    if (!placed) placeOn(ll); else keepInView(ll);
  };

  // The player sends the same fixed place on every play/pause click. Once a
  // path, start or car is on the map, following that would jump the view away
  // from the car (and leave it there while paused), so it only centres a map
  // that has nothing of its own to show yet.
  window.SetLocation = function (lat, lon) {
    if (!map || placed) return;
    var ll = toLatLng(lat, lon);
    if (ll) map.setView(ll, map.getZoom(), { animate: false });
  };

  // Read-only view of the page's state, for checks from outside the page.
  window.drovanaMapState = function () {
    function pair(ll) { return ll ? [ll.lat, ll.lng] : null; }
    var carLL = car ? car.getLatLng() : null;
    return {
      ready: !!map,
      tiles: !!tiles,
      tileNotice: tileNotice ? tileNotice.textContent : '',
      collectedNodes: nodes.length,
      drawnPoints: pathLine ? pathLine.getLatLngs().length : 0,
      start: pair(startMark ? startMark.getLatLng() : null),
      car: pair(carLL),
      carInView: !!(map && carLL && map.getBounds().contains(carLL)),
      pathInView: !!(map && pathLine && map.getBounds().intersects(pathLine.getBounds())),
      center: map ? pair(map.getCenter()) : null,
      zoom: map ? map.getZoom() : null
    };
  };

  var flag = document.getElementById('isonline');
  if (typeof L === 'undefined' || !document.getElementById('map')) return;
  try {
    map = L.map('map', {
      center: [20, 0],
      zoom: 2,
      minZoom: 2,
      zoomControl: true,
      attributionControl: true,
      worldCopyJump: true
    });
    map.attributionControl.setPrefix(LEAFLET_PREFIX);
    L.control.scale({ imperial: false, maxWidth: 120 }).addTo(map);
  } catch (e) {
    map = null;
    return;
  }
  // The track can be drawn from here on, with or without tiles.
  if (flag) flag.checked = true;

  // Tiles only after the page's own load: an image requested during the load
  // holds the load back, and a tile server that accepts the connection but
  // never answers would delay the page's load report for minutes.
  if (document.readyState === 'complete') {
    setTimeout(addTiles, 0);
  } else {
    window.addEventListener('load', function () { setTimeout(addTiles, 0); });
  }
})();
