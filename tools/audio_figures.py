#!/usr/bin/env python3
"""Loudness figures of a sound capture of the replay runner (--audio OUT.wav).

    python3 tools/audio_figures.py OUT.wav [--from SECONDS] [--to SECONDS] [--knee N]
                                   [--above HERTZ]

Prints, for the whole capture or the stretch asked for: its RMS and peak in
dBFS (against a full-scale 16-bit sample, so a full-scale sine has an RMS of
-3 dBFS), the samples at full scale, and the share of 10 ms blocks in which
the mixer's limiter turned the level down. The limiter's record that the
runner writes beside the capture (OUT.wav.limiter) gives that share; for a
capture without one, made by a build whose limiter bent every sample beyond
a knee, it counts instead the blocks holding a sample beyond --knee (default
16384, that limiter's knee). With --above, it also prints how much of the
left channel's power lies above HERTZ: for sounds made at a rate whose band
ends below HERTZ (11025 samples a second: 5.5 kHz), that is what the mixing
added.
"""

import argparse
import array
import cmath
import math
import operator
import struct
import sys

FULL_SCALE = 32768.0


def chunks(data):
    """The (identifier, body) pairs of a RIFF WAVE file's chunks."""
    if len(data) < 12 or data[0:4] != b'RIFF' or data[8:12] != b'WAVE':
        raise ValueError('not a RIFF WAVE file')
    at = 12
    while at + 8 <= len(data):
        ident, size = data[at:at + 4], struct.unpack_from('<I', data, at + 4)[0]
        yield ident, data[at + 8:at + 8 + size]
        at += 8 + size + (size & 1)


def limiter_record(path):
    """The limiter's record beside a capture as a dict of its lines, or None."""
    try:
        with open(path) as f:
            return dict(line.split(' ', 1) for line in f.read().split('\n') if ' ' in line)
    except OSError:
        return None


def fft(values):
    """The discrete Fourier transform of a list whose length is a power of two."""
    n = len(values)
    a = list(values)
    j = 0
    for i in range(1, n):
        bit = n >> 1
        while j & bit:
            j ^= bit
            bit >>= 1
        j ^= bit
        if i < j:
            a[i], a[j] = a[j], a[i]
    size = 2
    while size <= n:
        half = size // 2
        turns = [cmath.exp(-2j * math.pi * k / size) for k in range(half)]
        for start in range(0, n, size):
            for k in range(half):
                u, v = a[start + k], a[start + k + half] * turns[k]
                a[start + k], a[start + k + half] = u + v, u - v
        size *= 2
    return a


def power_above(left, rate, hertz, size=8192):
    """Power above `hertz` against all of it, in dB: overall, and the largest
    share in one stretch of `size` frames (Blackman-Harris windows)."""
    window = [0.35875 - 0.48829 * math.cos(2 * math.pi * i / size) +
              0.14128 * math.cos(4 * math.pi * i / size) -
              0.01168 * math.cos(6 * math.pi * i / size) for i in range(size)]
    first_bin = int(math.ceil(hertz * size / rate))
    above_all = total_all = 0.0
    worst = float('-inf')
    for at in range(0, len(left) - size + 1, size):
        spectrum = fft([v * w for v, w in zip(left[at:at + size], window)])[:size // 2 + 1]
        power = [abs(c) ** 2 for c in spectrum]
        above, total = sum(power[first_bin:]), sum(power)
        above_all += above
        total_all += total
        if total > 0 and above > 0:
            worst = max(worst, 10 * math.log10(above / total))
    overall = 10 * math.log10(above_all / total_all) if above_all > 0 else float('-inf')
    return overall, worst


def decibels(value):
    return 20 * math.log10(value / FULL_SCALE) if value > 0 else float('-inf')


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('capture')
    parser.add_argument('--from', dest='start', type=float, default=0.0, metavar='SECONDS')
    parser.add_argument('--to', dest='end', type=float, default=None, metavar='SECONDS')
    parser.add_argument('--knee', type=int, default=16384)
    parser.add_argument('--above', type=float, default=None, metavar='HERTZ')
    args = parser.parse_args()

    with open(args.capture, 'rb') as f:
        found = dict(chunks(f.read()))
    tag, channels, rate, _, _, bits = struct.unpack_from('<HHIIHH', found[b'fmt '])
    if tag != 1 or bits != 16:
        sys.exit('audio_figures: not 16-bit PCM')
    samples = array.array('h')
    samples.frombytes(found[b'data'])
    if sys.byteorder != 'little':
        samples.byteswap()

    block = rate // 100
    total_blocks = len(samples) // channels // block
    first = min(int(args.start * 100), total_blocks)
    last = total_blocks if args.end is None else min(int(math.ceil(args.end * 100)), total_blocks)
    if last <= first:
        sys.exit('audio_figures: nothing in that stretch')
    part = samples[first * block * channels:last * block * channels]

    rms = math.sqrt(sum(map(operator.mul, part, part)) / len(part))
    peak = max(max(part), -min(part))
    clipped = sum(1 for v in part if v >= 32767 or v <= -32767)

    step = block * channels
    record = limiter_record(args.capture + '.limiter')
    if record is not None and int(record['block']) == block:
        acted = record['limited'][first:last].count('1')
        how = "by the limiter's record (whole capture: mix peak %.2f dBFS before it, %.2f " \
              'after)' % (decibels(float(record['peak-before'])),
                          decibels(float(record['peak-after'])))
    else:
        acted = 0
        for b in range(0, len(part), step):
            piece = part[b:b + step]
            if max(piece) > args.knee or -min(piece) > args.knee:
                acted += 1
        how = 'by samples beyond %d (no record of the limiter in the capture)' % args.knee

    blocks = last - first
    print('%s: %.2f s from %.2f s, %d Hz, %d channels' %
          (args.capture, blocks / 100, first / 100, rate, channels))
    print('RMS %.2f dBFS, peak %.2f dBFS, %d samples at full scale' %
          (decibels(rms), decibels(peak), clipped))
    print('limiter acted in %d of %d blocks of 10 ms (%.1f %%), %s' %
          (acted, blocks, 100.0 * acted / blocks, how))
    if args.above is not None:
        overall, worst = power_above(part[0::channels], rate, args.above)
        print('left channel above %.0f Hz: %.1f dB of its power, %.1f dB in the worst 0.19 s' %
              (args.above, overall, worst))


if __name__ == '__main__':
    main()
