#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Drovana developers
"""Writes the sidecar fixtures from real GPS logs of tests/data/realdata/gps.

Each sidecar holds the same fixes as its log, in the layout another kind of
recorder writes, with the faults such recorders are known for. The tests read
both and compare. Run from anywhere:  tests/data/sidecars/make-sidecars.py
The ExifTool fixture needs ffmpeg.
"""
import os
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
LOGS = os.path.join(HERE, "..", "realdata", "gps")


def log_lines(name):
    with open(os.path.join(LOGS, name), newline="") as f:
        return [l.rstrip("\r\n") for l in f.read().split("\n") if l.strip()]


def fields(line):
    # A,020818,161448,3743.2599,N,12228.3383,W,15.21,-0.014,0.096,0.990;
    f = line.rstrip(";").split(",")
    return {"fix": f[0] == "A", "date": f[1], "time": f[2], "lat": f[3], "ns": f[4],
            "lon": f[5], "ew": f[6], "knots": f[7]}


def checksum(body):
    c = 0
    for ch in body:
        c ^= ord(ch)
    return "%02X" % c


def rmc(talker, r):
    if r["fix"]:
        body = "%sRMC,%s.00,A,%s,%s,%s,%s,%s,,%s,,,A" % (talker, r["time"], r["lat"], r["ns"], r["lon"],
                                                         r["ew"], r["knots"], r["date"])
    else:
        body = "%sRMC,%s.00,V,,,,,,,%s,,,N" % (talker, r["time"], r["date"])
    return body


def gga(talker, r):
    if r["fix"]:
        return "%sGGA,%s.00,%s,%s,%s,%s,1,08,0.9,120.0,M,30.0,M,," % (talker, r["time"], r["lat"], r["ns"],
                                                                   r["lon"], r["ew"])
    return "%sGGA,%s.00,,,,,0,00,99.9,,,,,," % (talker, r["time"])


def nmea_sidecar():
    """Mio-style sidecar: GN talker, CRLF, RMC+GGA of each second, V seconds,
    every 7th checksum wrong, every 11th missing, other sentences and a
    garbage line between them."""
    out = []
    for i, line in enumerate(log_lines("gps0002.log")):
        r = fields(line)
        for k, body in enumerate((rmc("GN", r), gga("GN" if i % 2 else "GP", r))):
            n = 2 * i + k
            if n % 11 == 5:
                out.append("$" + body)
            elif n % 7 == 3:
                out.append("$" + body + "*00")
            else:
                out.append("$" + body + "*" + checksum(body))
        if i % 10 == 0:
            body = "GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00"
            out.append("$" + body + "*" + checksum(body))
        if i == 40:
            out.append("\x00\x7f garbage that is no sentence")
    with open(os.path.join(HERE, "FILE0002.NMEA"), "w", newline="") as f:
        f.write("\r\n".join(out) + "\r\n")


def blackvue_sidecar():
    """BlackVue .gps: "[unix-ms]" before each sentence, LF, GP talker; the
    milliseconds wander a little around each second, as the camera's do."""
    out = []
    start = 1533226488000  # 2018-08-02 16:14:48 UTC, the log's first second
    for i, line in enumerate(log_lines("gps0004.log")):
        r = fields(line)
        ms = start + i * 1000 + (i * 37) % 400
        out.append("[%d]$%s*%s" % (ms, rmc("GP", r), checksum(rmc("GP", r))))
        out.append("[%d]$%s*%s" % (ms + 3, gga("GP", r), checksum(gga("GP", r))))
    with open(os.path.join(HERE, "20180802_161448_NF.gps"), "w", newline="") as f:
        f.write("\n".join(out) + "\n")


def degrees(ddmm, degree_digits):
    return int(ddmm[:degree_digits]) + float(ddmm[degree_digits:]) / 60


def gpx_sidecar():
    """GPX 1.1 from a southern-western log: the speed extension on even
    points only, so the odd ones need the speed worked out."""
    pts = []
    for i, line in enumerate(log_lines("gps0003.log")[:60]):
        r = fields(line)
        if not r["fix"]:
            continue
        lat = degrees(r["lat"], 2) * (-1 if r["ns"] == "S" else 1)
        lon = degrees(r["lon"], 3) * (-1 if r["ew"] == "W" else 1)
        d, t = r["date"], r["time"]
        when = "20%s-%s-%sT%s:%s:%sZ" % (d[4:6], d[2:4], d[0:2], t[0:2], t[2:4], t[4:6])
        ext = ""
        if i % 2 == 0:
            ext = ("<extensions><gpxtpx:TrackPointExtension><gpxtpx:speed>%r</gpxtpx:speed>"
                   "</gpxtpx:TrackPointExtension></extensions>" % (float(r["knots"]) * 1.852 / 3.6))
        pts.append('   <trkpt lat="%r" lon="%r"><ele>920</ele><time>%s</time>%s</trkpt>' % (lat, lon, when, ext))
    text = ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<gpx version="1.1" creator="make-sidecars" xmlns="http://www.topografix.com/GPX/1/1"\n'
            '     xmlns:gpxtpx="http://www.garmin.com/xmlschemas/TrackPointExtension/v2">\n'
            ' <trk><name>gps0003</name><trkseg>\n' + "\n".join(pts) + '\n </trkseg></trk>\n</gpx>\n')
    with open(os.path.join(HERE, "REC_0003.gpx"), "w") as f:
        f.write(text)


def exiftool_video():
    """A QuickTime text track of RMC sentences, one a second: a layout
    ExifTool reads (Thinkware and others)."""
    cues = []
    for i, line in enumerate(log_lines("gps0008.log")[:12]):
        r = fields(line)
        body = rmc("GP", r)
        cues.append("%d\n00:00:%02d,000 --> 00:00:%02d,900\n$%s*%s\n" % (i + 1, i, i, body, checksum(body)))
    with tempfile.TemporaryDirectory() as tmp:
        srt = os.path.join(tmp, "gps.srt")
        with open(srt, "w") as f:
            f.write("\n".join(cues))
        subprocess.run(["ffmpeg", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "color=black:s=32x32:d=12:r=1",
                        "-i", srt, "-c:v", "libx264", "-c:s", "mov_text", "-tag:s", "text", "-f", "mov",
                        "-map_metadata", "-1", "-fflags", "+bitexact", "-flags:v", "+bitexact",
                        os.path.join(HERE, "exiftool-text.mov")], check=True)


nmea_sidecar()
blackvue_sidecar()
gpx_sidecar()
exiftool_video()
