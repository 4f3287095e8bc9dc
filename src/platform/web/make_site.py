#!/usr/bin/env python3
"""Makes the browser version's site folder from the linked program.

    make_site.py STAGE WEB_DIR PICS SOUNDS FONT STARTER SVG LICENSE OUT

STAGE holds emcc's vorlanx.js and vorlanx.wasm; WEB_DIR the page's sources
(index.html, the sound worklet, the service worker, the web app manifest).
The game's files (pictures, sounds, text face, starter settings, the demo) go into one
gzip package that the page unpacks itself; 16-bit sounds go in as MP3 (made by
`lame`), which the page decodes back into WAV files of the same form and
length before the game starts. Every file but index.html and the
service worker carries its content hash in its name, so a host may keep them
for ever and an update never mixes two builds; the references in the files
that name them are rewritten to match. OUT is emptied and filled anew.
"""
import concurrent.futures
import gzip
import hashlib
import json
import os
import shutil
import struct
import subprocess
import sys
import zlib

kWorker = 'vorlanx-sw.js'  # the service worker: its name has to stay the same


def content_hash(data):
    return hashlib.sha256(data).hexdigest()[:10]


def hashed_name(name, data):
    stem, dot, ext = name.rpartition('.')
    return f'{stem}.{content_hash(data)}.{ext}' if dot else f'{name}.{content_hash(data)}'


def rewrite(text, names, what, required=()):
    """Replaces each quoted name (single or double quotes) by its hashed name.
    A name in `required` must be there."""
    for old, new in names.items():
        count = 0
        for quote in '"\'':
            count += text.count(quote + old + quote)
            text = text.replace(quote + old + quote, quote + new + quote)
        if old in required and count == 0:
            sys.exit(f'make_site: {what} does not name {old}')
    return text


def fill(text, placeholder, value, what):
    """Puts `value` as a JS string literal where '@placeholder@' stands, once."""
    literal = json.dumps(value)
    count = 0
    for quote in '"\'':
        token = quote + '@' + placeholder + '@' + quote
        count += text.count(token)
        text = text.replace(token, literal)
    if count != 1:
        sys.exit(f'make_site: {what} holds @{placeholder}@ {count} times, not once')
    return text


def game_files(pics, sounds, font, starter):
    """The package's files: (path under /game, bytes), in a fixed order."""
    files = []
    for folder, under in ((pics, 'pics'), (sounds, 'sounds')):
        for root, dirs, names in os.walk(folder):
            dirs.sort()
            for name in sorted(names):
                full = os.path.join(root, name)
                relative = os.path.relpath(full, folder).replace(os.sep, '/')
                files.append((f'/game/{under}/{relative}', full))
    files.append(('/game/fonts/DejaVuSans-Bold.ttf', font))
    files.append(('/game/starter-settings.qsv', starter))
    # The demo game, recorded by the native build beside its pictures.
    demo = os.path.join(os.path.dirname(os.path.abspath(pics)), 'demo.vxr')
    if os.path.isfile(demo):
        files.append(('/game/demo.vxr', demo))
    return [(path, open(full, 'rb').read()) for path, full in files]


def package(files):
    """The package before compression: the length of its index (32 bits, little
    endian), the index (JSON: [[path, size], ...]) and the files' bytes in its
    order. A sound packed as MP3 has a third item in its entry, what the page
    needs to make its WAV again (see pack_sound)."""
    index = json.dumps([[path, len(data)] + ([extra] if extra else [])
                        for path, data, extra in files], separators=(',', ':')).encode()
    return b''.join([struct.pack('<I', len(index)), index] + [data for _, data, _ in files])


# ---- Sounds: 16-bit PCM WAV files travel as MP3 ----

# The whole first visit (every file of the site) stays within this many
# bytes; the music takes the highest MP3 bit rate that keeps it so. The
# browser tests hold a first visit to 6,000,000 bytes; the rest is left for
# the requests' headers and for the program to grow.
kSiteBudget = 5_900_000
# The music (more than one channel) goes at an average bit rate (kbit/s) of
# these steps, the highest that fits; the effects (one channel, short) at
# LAME's VBR quality 4, clean on one channel and leaving the music more.
kMusicRates = (160, 128, 112, 96) + tuple(range(88, 31, -4))
kEffectQuality = ['-V', '4']
kMpegRates = (8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000)
kDecoderDelay = 529  # samples an MP3 decoder adds in front, beyond the encoder's


def read_wav(data):
    """The layout of a PCM WAV file that can go as MP3: a dict of its format
    and where its sample data lies, or None for any other file (8-bit, another
    format or rate, a data chunk that is cut short or not whole frames)."""
    if len(data) < 12 or data[:4] != b'RIFF' or data[8:12] != b'WAVE':
        return None
    at, fmt = 12, None
    while at + 8 <= len(data):
        kind = data[at:at + 4]
        size, = struct.unpack_from('<I', data, at + 4)
        body = at + 8
        if kind == b'fmt ' and size >= 16 and body + 16 <= len(data):
            fmt = struct.unpack_from('<HHIIHH', data, body)
        elif kind == b'data':
            if fmt is None or body + size > len(data):
                return None
            tag, channels, rate, byte_rate, align, bits = fmt
            if (tag != 1 or bits != 16 or channels not in (1, 2) or rate not in kMpegRates or
                    align != 2 * channels or size == 0 or size % align):
                return None
            return {'channels': channels, 'rate': rate, 'start': body, 'end': body + size,
                    'frames': size // align}
        at = body + size + (size & 1)
    return None


def lame_tag(mp3):
    """The encoder delay and end padding (samples), the count of audio frames
    and the samples a frame holds, from the LAME tag in the MP3's first frame."""
    header, = struct.unpack_from('>I', mp3, 0)
    mpeg1 = (header >> 19) & 3 == 3
    mono = (header >> 6) & 3 == 3
    side = (17 if mono else 32) if mpeg1 else (9 if mono else 17)
    at = 4 + side
    if mp3[at:at + 4] not in (b'Xing', b'Info'):
        sys.exit('make_site: lame wrote no LAME tag')
    flags, = struct.unpack_from('>I', mp3, at + 4)
    if not flags & 1:
        sys.exit('make_site: the LAME tag holds no frame count')
    frames, = struct.unpack_from('>I', mp3, at + 8)
    lame = at + 8 + 4 * bin(flags & 3).count('1') + (100 if flags & 4 else 0) + \
        (4 if flags & 8 else 0)
    b0, b1, b2 = mp3[lame + 21:lame + 24]
    return {'delay': b0 << 4 | b1 >> 4, 'padding': (b1 & 15) << 8 | b2, 'mp3Frames': frames,
            'frameSamples': 1152 if mpeg1 else 576}


def encode(pcm, layout, quality, cache):
    """The MP3 of 16-bit little-endian PCM at the file's own rate and channels,
    kept in `cache` by its input and settings. lame reads a plain WAV file of
    it and writes to a file, where it can go back to put in its LAME tag."""
    channels, rate = layout['channels'], layout['rate']
    khz = f'{rate / 1000:g}'
    args = [os.environ.get('VORLANX_LAME', 'lame'), '--quiet', '--noreplaygain', '-q', '0',
            *quality, '--resample', khz, '-m', 'm' if channels == 1 else 'j']
    key = content_hash(pcm + ' '.join(args[1:]).encode())
    kept = os.path.join(cache, key + '.mp3')
    if not os.path.exists(kept):
        wav = os.path.join(cache, key + '.wav')
        fmt = struct.pack('<HHIIHH', 1, channels, rate, rate * 2 * channels, 2 * channels, 16)
        with open(wav, 'wb') as file:
            file.write(b'RIFF' + struct.pack('<I', 36 + len(pcm)) + b'WAVEfmt ' +
                       struct.pack('<I', 16) + fmt + b'data' + struct.pack('<I', len(pcm)) + pcm)
        try:
            subprocess.run(args + [wav, kept + '.tmp'], check=True)
        except (OSError, subprocess.CalledProcessError) as error:
            sys.exit(f'make_site: lame failed ({error}); the web build needs Debian\'s lame')
        finally:
            os.remove(wav)
        os.replace(kept + '.tmp', kept)
    mp3 = open(kept, 'rb').read()
    cache_names[content_hash(mp3)] = os.path.basename(kept)
    return mp3


cache_names = {}  # the cache's file of each MP3 encoded, by the MP3's hash


def pack_sound(data, layout, mp3):
    """A sound's bytes in the package: the WAV file's bytes before its samples,
    those after them, then the MP3; and the index's note of how to make the
    WAV again: its form, the lengths of the two parts and the MP3's delay."""
    tag = lame_tag(mp3)
    if tag['mp3Frames'] * tag['frameSamples'] != tag['delay'] + layout['frames'] + tag['padding']:
        sys.exit('make_site: the MP3\'s length does not add up to its sound\'s')
    head, tail = data[:layout['start']], data[layout['end']:]
    extra = {'codec': 'mp3', 'rate': layout['rate'], 'channels': layout['channels'], 'bits': 16,
             'frames': layout['frames'], 'head': len(head), 'tail': len(tail),
             'decoderDelay': kDecoderDelay, **tag}
    return head + tail + mp3, extra


def pack_files(files, other_bytes, cache):
    """The gzip package, its 16-bit sounds as MP3: effects at kEffectQuality and
    the music at the highest of kMusicRates for which the package and the
    site's `other_bytes` fit kSiteBudget (the lowest when none does). Returns
    the package and a line that says what was done."""
    sounds = {}
    for i, (path, data) in enumerate(files):
        layout = read_wav(data) if path.startswith('/game/sounds/') else None
        if layout:
            sounds[i] = (layout, data[layout['start']:layout['end']])
    if not sounds:
        return gzip.compress(package([(p, d, None) for p, d in files]), 9, mtime=0), ''
    os.makedirs(cache, exist_ok=True)
    pool = concurrent.futures.ThreadPoolExecutor(max_workers=min(4, os.cpu_count() or 1))

    def encoded(which, quality):
        jobs = {i: pool.submit(encode, sounds[i][1], sounds[i][0], quality, cache) for i in which}
        return {i: job.result() for i, job in jobs.items()}

    music = [i for i, (layout, _) in sounds.items() if layout['channels'] > 1]
    mp3s = encoded([i for i in sounds if i not in music], kEffectQuality)
    plain = [(p, d, None) for i, (p, d) in enumerate(files) if i not in sounds]
    # MP3 hardly shrinks under gzip: its size counts as it is.
    left = kSiteBudget - other_bytes - len(gzip.compress(package(plain), 9, mtime=0)) - sum(
        map(len, mp3s.values()))
    seconds = sum(sounds[i][0]['frames'] / sounds[i][0]['rate'] for i in music)
    for step, rate in enumerate(kMusicRates):
        # The average rate lands within a few per cent of the one asked: a step
        # that looks as if it fits is encoded to see.
        if step + 1 < len(kMusicRates) and seconds * rate * 125 * 1.02 > left:
            continue
        tried = encoded(music, ['--abr', str(rate)])
        if sum(map(len, tried.values())) <= left or step + 1 == len(kMusicRates):
            break
    mp3s.update(tried)
    pool.shutdown()
    # The cache keeps what this package holds.
    kept = {cache_names[content_hash(mp3)] for mp3 in mp3s.values()}
    for name in os.listdir(cache):
        if name not in kept:
            os.remove(os.path.join(cache, name))
    packed = []
    for i, (path, data) in enumerate(files):
        packed.append((path, *pack_sound(data, sounds[i][0], mp3s[i])) if i in sounds else
                      (path, data, None))
    pack = gzip.compress(package(packed), 9, mtime=0)
    kinds = {}
    for i, (layout, pcm) in sounds.items():
        kind = 'music' if i in music else 'effects'
        count, raw, small = kinds.get(kind, (0, 0, 0))
        kinds[kind] = (count + 1, raw + len(pcm), small + len(mp3s[i]))
    said = ', '.join(f'{count} {kind} {raw / 1e6:.2f} MB as MP3 {small / 1e6:.2f} MB' for
                     kind, (count, raw, small) in sorted(kinds.items()))
    return pack, (f'; sounds: {said} (effects {" ".join(kEffectQuality)}, music ' +
                  (f'--abr {rate}' if music else 'none') + ')')


def read_bmp24(data):
    """A bottom-up 24-bit BMP as rows of (r, g, b), top row first."""
    offset, = struct.unpack_from('<I', data, 10)
    width, height, _, bits = struct.unpack_from('<iiHH', data, 18)
    if bits != 24 or height <= 0:
        sys.exit('make_site: the icon picture is not a bottom-up 24-bit BMP')
    stride = (width * 3 + 3) // 4 * 4
    rows = []
    for y in range(height - 1, -1, -1):
        row = data[offset + y * stride:offset + y * stride + width * 3]
        rows.append([(row[3 * x + 2], row[3 * x + 1], row[3 * x]) for x in range(width)])
    return rows


def icon_png(ship, alien, size):
    """The game's icon at size x size: an alien of the formation above the
    player's ship, by nearest neighbour on the icon's dark blue; black is the
    pictures' see-through colour."""
    background = (0x17, 0x20, 0x5a)
    pixels = [[background] * size for _ in range(size)]

    def place(picture, scale, left, top):
        for y, row in enumerate(picture):
            for x, colour in enumerate(row):
                if colour == (0, 0, 0):
                    continue
                for dy in range(scale):
                    line = pixels[top + y * scale + dy]
                    for dx in range(scale):
                        line[left + x * scale + dx] = colour

    margin = size // 50
    for picture, at_top in ((alien, True), (ship, False)):
        scale = max(1, round(size * 0.45 / max(len(picture[0]), len(picture))))
        width, height = len(picture[0]) * scale, len(picture) * scale
        place(picture, scale, (size - width) // 2, margin if at_top else size - margin - height)
    raw = b''.join(b'\0' + bytes(c for colour in row for c in colour) for row in pixels)

    def chunk(kind, body):
        return (struct.pack('>I', len(body)) + kind + body +
                struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff))

    header = struct.pack('>IIBBBBB', size, size, 8, 2, 0, 0, 0)  # 8-bit RGB
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(raw, 9)) +
            chunk(b'IEND', b''))


def main():
    if len(sys.argv) != 10:
        sys.exit(__doc__)
    stage, web, pics, sounds, font, starter, svg, licence, out = sys.argv[1:]
    read = lambda *parts: open(os.path.join(*parts), 'rb').read()

    # Leaf files first: their names go into the files that refer to them.
    leaves = {
        'vorlanx.wasm': read(stage, 'vorlanx.wasm'),
        'vorlanx-audio.js': read(web, 'audio_worklet.js'),
        'vorlanx.svg': read(svg),
        'LICENSE.txt': read(licence),
    }
    ship = read_bmp24(read(pics, 'heroes ships', 'ship1.bmp'))
    alien = read_bmp24(read(pics, 'aliens', 'a1', 'a1_1.bmp'))
    for size in (192, 512):
        leaves[f'vorlanx-{size}.png'] = icon_png(ship, alien, size)
    # The package last, sized against the rest of the site (the files below
    # change by a few bytes when names are written into them).
    other_bytes = sum(map(len, leaves.values())) + sum(
        len(read(*parts)) for parts in ((stage, 'vorlanx.js'), (web, 'index.html'),
                                        (web, 'vorlanx.webmanifest'), (web, 'service_worker.js')))
    # The MP3s are kept beside OUT for the next time.
    cache = os.path.join(os.path.dirname(os.path.abspath(out)), 'sounds-mp3')
    leaves['vorlanx.pack'], sounds_said = pack_files(
        game_files(pics, sounds, font, starter), other_bytes, cache)
    names = {name: hashed_name(name, data) for name, data in leaves.items()}
    site = dict((names[name], data) for name, data in leaves.items())

    manifest = rewrite(read(web, 'vorlanx.webmanifest').decode(), names, 'the manifest',
                       ['vorlanx-192.png', 'vorlanx-512.png']).encode()
    names['vorlanx.webmanifest'] = hashed_name('vorlanx.webmanifest', manifest)
    site[names['vorlanx.webmanifest']] = manifest

    script = read(stage, 'vorlanx.js').decode()
    script = rewrite(script, names, 'vorlanx.js', ['vorlanx.wasm', 'vorlanx.pack',
                                                   'vorlanx-audio.js'])
    script = fill(script, 'VORLANX_PACKAGE_BYTES', str(len(leaves['vorlanx.pack'])),
                  'vorlanx.js').encode()
    names['vorlanx.js'] = hashed_name('vorlanx.js', script)
    site[names['vorlanx.js']] = script

    page = rewrite(read(web, 'index.html').decode(), names, 'index.html',
                   ['vorlanx.js', 'vorlanx.svg', 'LICENSE.txt', 'vorlanx.webmanifest'])
    site['index.html'] = page.encode()

    # The service worker keeps this build's files in a cache named by the build.
    kept = sorted(name for name in site if name != 'index.html')
    build = content_hash('\n'.join(kept).encode())
    worker = read(web, 'service_worker.js').decode()
    worker = fill(worker, 'VORLANX_BUILD', build, 'the service worker')
    worker = fill(worker, 'VORLANX_FILES', json.dumps(kept), 'the service worker')
    site[kWorker] = worker.encode()

    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(out)
    for name, data in site.items():
        with open(os.path.join(out, name), 'wb') as file:
            file.write(data)
    print(f'make_site: build {build}, {len(site)} files, package '
          f'{len(leaves["vorlanx.pack"]) / 1048576:.2f} MiB, site '
          f'{sum(map(len, site.values())) / 1e6:.2f} MB{sounds_said}')


if __name__ == '__main__':
    main()
