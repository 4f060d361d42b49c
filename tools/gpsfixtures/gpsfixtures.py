#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Drovana developers
"""Writes short dash-cam videos with a real GPS log embedded in them, in the
forms cameras use: Novatek "freeGPS" blocks indexed by a "gps " box,
BlackVue's "free" box (sttm, NMEA "gps ", 3gf G-sensor) and a QuickTime text
track of NMEA sentences. The positions, speeds and G-sensor values are the
log's; only the clock may be moved (--start) to give a date rollover.

Beside each video it writes <name>.log: the log lines it embedded, one a
second, in the recorder's own log format, which the tests compare against.

  gpsfixtures.py all --logs tests/data/realdata/gps --out tests/data/gpsfixtures
  gpsfixtures.py novatek --log L --out F.mp4 [--lines N] [--start T]
                 [--seconds S] [--file-size BYTES] [--claim N] [--cut-at-block K]
  gpsfixtures.py blackvue|text --log L --out F [--lines N] [--start T]

Needs ffmpeg (libx264) for the picture: a 16x16 black frame a second.
"""
import argparse
import datetime as dt
import os
import struct
import subprocess
import sys
import tempfile

KNOTS_TO_KMH = 1.852


class Line:
    """One second of a recorder's log: A,ddmmyy,hhmmss,ddmm.mmmm,N,dddmm.mmmm,E,knots[,x,y,z];"""

    def __init__(self, text):
        f = text.rstrip('\r\n').rstrip(';').split(',')
        f += [''] * (11 - len(f))
        self.fix = f[0] == 'A'
        self.when = dt.datetime.strptime(f[1] + f[2], '%d%m%y%H%M%S')
        self.lat, self.ns, self.lon, self.ew = f[3], f[4] or 'N', f[5], f[6] or 'E'
        self.knots = f[7] or '0'
        self.g = [float(v) if v else 0.0 for v in f[8:11]]
        self.has_g = bool(f[8])

    def text(self):
        fields = ['A' if self.fix else 'V', self.when.strftime('%d%m%y'), self.when.strftime('%H%M%S'),
                  self.lat, self.ns, self.lon, self.ew, self.knots]
        if self.has_g:
            fields += ['%.3f' % v for v in self.g]
        return ','.join(fields) + ';'

    def degrees(self):
        def dm(v, sign):
            v = float(v or 0)
            d = int(v // 100)
            return (d + (v - d * 100) / 60) * sign
        return dm(self.lat, -1 if self.ns == 'S' else 1), dm(self.lon, -1 if self.ew == 'W' else 1)


def read_log(path, lines, start):
    with open(path, encoding='latin-1') as f:
        out = [Line(t) for t in f.read().splitlines() if t.strip()]
    if lines:
        out = out[:lines]
    if start:
        t0 = dt.datetime.fromisoformat(start)
        for i, line in enumerate(out):
            line.when = t0 + dt.timedelta(seconds=i)
    return out


def box(kind, payload):
    return struct.pack('>I4s', 8 + len(payload), kind) + payload


def children(data, start, end):
    at = start
    while at + 8 <= end:
        size, kind = struct.unpack('>I4s', data[at:at + 8])
        header = 8
        if size == 1:
            size, header = struct.unpack('>Q', data[at + 8:at + 16])[0], 16
        elif size == 0:
            size = end - at
        yield kind, at, size, header
        at += size


def shift_chunk_offsets(moov, delta):
    """The moov box with every stco/co64 entry moved by delta."""
    moov = bytearray(moov)

    def walk(start, end):
        for kind, at, size, header in children(moov, start, end):
            body = at + header
            if kind in (b'trak', b'mdia', b'minf', b'stbl'):
                walk(body, at + size)
            elif kind in (b'stco', b'co64'):
                count = struct.unpack('>I', moov[body + 4:body + 8])[0]
                fmt, width = ('>I', 4) if kind == b'stco' else ('>Q', 8)
                for i in range(count):
                    p = body + 8 + i * width
                    moov[p:p + width] = struct.pack(fmt, struct.unpack(fmt, moov[p:p + width])[0] + delta)
    walk(8, len(moov))
    return bytes(moov)


def tiny_video(seconds, srt=None):
    """A 16x16 black MP4 (or MOV with a text track from srt) of one frame a second."""
    suffix = '.mov' if srt else '.mp4'
    fd, path = tempfile.mkstemp(suffix=suffix)
    os.close(fd)
    cmd = ['ffmpeg', '-hide_banner', '-loglevel', 'error', '-y', '-f', 'lavfi',
           '-i', 'color=c=black:s=16x16:r=1:d=%d' % seconds]
    if srt:
        cmd += ['-i', srt]
    cmd += ['-c:v', 'libx264', '-preset', 'ultrafast', '-crf', '51', '-g', '100000', '-pix_fmt', 'yuv420p',
            '-bitexact', '-map_metadata', '-1']
    if srt:
        cmd += ['-c:s', 'mov_text']
    cmd += ['-movflags', '+faststart', path]
    subprocess.run(cmd, check=True)
    with open(path, 'rb') as f:
        data = f.read()
    os.unlink(path)
    return data


def assemble(video, out, extra_top=b'', extra_moov=lambda mdat_data_offset: b'', tail=lambda base: [],
             tail_size=0, cut=None):
    """Writes ftyp, extra_top, moov (+extra_moov), then mdat holding the video's
    samples followed by tail_size bytes in which tail(base) places its blocks
    (the rest left as a hole: a sparse file). cut(base), if given, is the
    length the file is cut to."""
    top = {kind: (at, size, header) for kind, at, size, header in children(video, 0, len(video))}
    ftyp = video[top[b'ftyp'][0]:top[b'ftyp'][0] + top[b'ftyp'][1]]
    m_at, m_size, m_header = top[b'moov']
    # ffmpeg's udta holds a metadata handler ("mdir"); a camera writes none,
    # and after one ExifTool takes a following "gps " box for the handler's.
    moov_body = b''.join(video[at:at + size] for kind, at, size, header
                         in children(video, m_at + m_header, m_at + m_size) if kind != b'udta')
    d_at, d_size, d_header = top[b'mdat']
    samples = video[d_at + d_header:d_at + d_size]
    extra_len = len(extra_moov(0))
    mdat_payload = len(samples) + tail_size
    mdat_header = 8 if mdat_payload + 8 < 2 ** 32 else 16
    data_offset = len(ftyp) + len(extra_top) + 8 + len(moov_body) + extra_len + mdat_header
    moov = shift_chunk_offsets(box(b'moov', moov_body), data_offset - (d_at + d_header))
    moov = box(b'moov', moov[8:] + extra_moov(data_offset + len(samples)))
    if mdat_header == 8:
        mdat = struct.pack('>I4s', 8 + mdat_payload, b'mdat')
    else:
        mdat = struct.pack('>I4sQ', 1, b'mdat', 16 + mdat_payload)
    with open(out, 'wb') as f:
        f.write(ftyp + extra_top + moov + mdat + samples)
        for offset, block in tail(data_offset + len(samples)):
            f.seek(offset)
            f.write(block)
        f.truncate(data_offset + mdat_payload if cut is None else cut(data_offset + len(samples)))


def checksum(sentence):
    c = 0
    for ch in sentence[1:]:
        c ^= ord(ch)
    return '%s*%02X' % (sentence, c)


def nmea(line):
    """RMC and GGA of one second, as a camera's GPS module sends them."""
    t = line.when.strftime('%H%M%S') + '.00'
    if line.fix:
        rmc = '$GPRMC,%s,A,%s,%s,%s,%s,%s,,%s,,,A' % (t, line.lat, line.ns, line.lon, line.ew, line.knots,
                                                  line.when.strftime('%d%m%y'))
        gga = '$GPGGA,%s,%s,%s,%s,%s,1,08,0.9,100.0,M,0.0,M,,' % (t, line.lat, line.ns, line.lon, line.ew)
    else:
        rmc = '$GPRMC,%s,V,,,,,,,%s,,,N' % (t, line.when.strftime('%d%m%y'))
        gga = '$GPGGA,%s,,,,,0,00,99.99,,,,,,' % t
    return [checksum(rmc), checksum(gga)]


def novatek_block(line, size):
    """A freeGPS block in the layout of a Viofo A119 (offsets in hex):
    00 size "free" "GPS " 4c000000; 30 hour minute second year-2000 month day
    (u32 LE); 48 'A'/'V' 'N'/'S' 'E'/'W' 00; 4c float lat, lon (ddmm.mmmm),
    knots, track."""
    w = line.when
    b = struct.pack('>I4s4s', size, b'free', b'GPS ') + struct.pack('<I', 0x4c)
    b += b'\0' * (0x30 - len(b))
    b += struct.pack('<6I', w.hour, w.minute, w.second, w.year - 2000, w.month, w.day)
    b += (b'A' if line.fix else b'V') + line.ns.encode() + line.ew.encode() + b'\0'
    b += struct.pack('<4f', float(line.lat or 0), float(line.lon or 0), float(line.knots), 0.0)
    return b + b'\0' * (size - len(b))


def write_novatek(lines, out, seconds=None, file_size=None, claim=None, cut_at_block=None, block_size=256):
    n = seconds or len(lines)
    track = [lines[i % len(lines)] for i in range(n)]
    video = tiny_video(n)
    # Blocks spread evenly over what the mdat has room for, as a camera
    # interleaves them with the picture.
    room = (file_size - len(video) - 64 - 8 * n) if file_size else n * block_size
    stride = max(block_size, room // n)
    stride -= stride % 4

    def index(base):
        entries = b''.join(struct.pack('>II', base + k * stride, block_size) for k in range(n))
        return box(b'gps ', struct.pack('>II', 0x101, claim or n) + entries)

    def blocks(base):
        return [(base + k * stride, novatek_block(track[k], block_size)) for k in range(n)]

    tail_size = (n - 1) * stride + block_size
    # Cut a third into block k, as a card pulled out while writing leaves it.
    cut = None if cut_at_block is None else (lambda base: base + cut_at_block * stride + block_size // 3)
    assemble(video, out, extra_moov=index, tail=blocks, tail_size=tail_size, cut=cut)
    return track


def write_blackvue(lines, out):
    n = len(lines)
    start = lines[0].when.replace(tzinfo=dt.timezone.utc)
    start_ms = int(start.timestamp() * 1000)
    text = ''
    for i, line in enumerate(lines):
        # Sentences arrive a little after the second starts.
        ms = start_ms + i * 1000 + 137
        text += ''.join('[%d]%s\r\n' % (ms, s) for s in nmea(line))
    gsensor = b''
    for i, line in enumerate(lines):
        # 1/128 g, record at the middle of each second.
        gsensor += struct.pack('>Ihhh', i * 1000 + 500, *[int(round(v * 128)) for v in line.g])
    free = box(b'free', box(b'sttm', struct.pack('>Q', start_ms)) + box(b'gps ', text.encode() + b'\0' * 16)
               + box(b'3gf ', gsensor + b'\xff' * 10))
    assemble(tiny_video(n), out, extra_top=free)
    return lines


def write_text_track(lines, out):
    n = len(lines)
    with tempfile.NamedTemporaryFile('w', suffix='.srt', delete=False) as srt:
        for i, line in enumerate(lines):
            srt.write('%d\n00:00:%02d,000 --> 00:00:%02d,000\n%s\n\n' % (i + 1, i, i + 1, '\n'.join(nmea(line))))
    try:
        data = tiny_video(n, srt.name)
    finally:
        os.unlink(srt.name)
    with open(out, 'wb') as f:
        f.write(data)
    return lines


def write_log(lines, out):
    with open(os.path.splitext(out)[0] + '.log', 'w', newline='\n') as f:
        f.write(''.join(line.text() + '\n' for line in lines))


# The fixtures the tests read: (file, writer, log, lines, new clock start, extra options).
FIXTURES = [
    ('novatek-nofix-start.mp4', 'novatek', 'gps0007.log', None, None, {}),
    ('novatek-southwest-newyear.mp4', 'novatek', 'gps0003.log', 10, '2024-12-31T23:59:55', {}),
    ('novatek-cut.mp4', 'novatek', 'gps0004.log', 12, None, {'claim': 40, 'cut_at_block': 9}),
    ('blackvue-gsensor-west.mp4', 'blackvue', 'gps0004.log', 10, None, {}),
    ('blackvue-southwest-newyear.mp4', 'blackvue', 'gps0003.log', 10, '2024-12-31T23:59:55', {}),
    ('text-nofix-start.mov', 'text', 'gps0007.log', None, None, {}),
    ('text-southwest-newyear.mov', 'text', 'gps0003.log', 10, '2024-12-31T23:59:55', {}),
]
WRITERS = {'novatek': write_novatek, 'blackvue': write_blackvue, 'text': write_text_track}


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument('kind', choices=['all'] + sorted(WRITERS))
    p.add_argument('--log'), p.add_argument('--logs'), p.add_argument('--out', required=True)
    p.add_argument('--lines', type=int), p.add_argument('--start')
    p.add_argument('--seconds', type=int), p.add_argument('--file-size', type=int)
    p.add_argument('--claim', type=int), p.add_argument('--cut-at-block', type=int)
    a = p.parse_args()
    if a.kind == 'all':
        os.makedirs(a.out, exist_ok=True)
        for name, kind, log, lines, start, extra in FIXTURES:
            out = os.path.join(a.out, name)
            write_log(WRITERS[kind](read_log(os.path.join(a.logs, log), lines, start), out, **extra), out)
            print('%s: %d bytes' % (out, os.path.getsize(out)))
        return 0
    lines = read_log(a.log, a.lines, a.start)
    if a.kind == 'novatek':
        track = write_novatek(lines, a.out, a.seconds, a.file_size, a.claim, a.cut_at_block)
    else:
        track = WRITERS[a.kind](lines, a.out)
    write_log(track, a.out)
    return 0


if __name__ == '__main__':
    sys.exit(main())
