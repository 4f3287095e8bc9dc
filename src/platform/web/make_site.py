#!/usr/bin/env python3
"""Makes the browser version's site folder from the linked program.

    make_site.py STAGE WEB_DIR PICS SOUNDS FONT STARTER SVG LICENSE OUT

STAGE holds emcc's vorlanx.js and vorlanx.wasm; WEB_DIR the page's sources
(index.html, the sound worklet, the service worker, the web app manifest).
The game's files (pictures, sounds, text face, starter settings) go into one
gzip package that the page unpacks itself. Every file but index.html and the
service worker carries its content hash in its name, so a host may keep them
for ever and an update never mixes two builds; the references in the files
that name them are rewritten to match. OUT is emptied and filled anew.
"""
import gzip
import hashlib
import json
import os
import re
import shutil
import struct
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
    return [(path, open(full, 'rb').read()) for path, full in files]


def package(files):
    """The package before compression: the length of its index (32 bits, little
    endian), the index (JSON: [[path, size], ...]) and the files' bytes in its
    order."""
    index = json.dumps([[path, len(data)] for path, data in files],
                       separators=(',', ':')).encode()
    return b''.join([struct.pack('<I', len(index)), index] + [data for _, data in files])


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
        'vorlanx.pack': gzip.compress(package(game_files(pics, sounds, font, starter)), 9,
                                      mtime=0),
        'vorlanx-audio.js': read(web, 'audio_worklet.js'),
        'vorlanx.svg': read(svg),
        'LICENSE.txt': read(licence),
    }
    ship = read_bmp24(read(pics, 'heroes ships', 'ship1.bmp'))
    alien = read_bmp24(read(pics, 'aliens', 'a1', 'a1_1.bmp'))
    for size in (192, 512):
        leaves[f'vorlanx-{size}.png'] = icon_png(ship, alien, size)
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
          f'{len(leaves["vorlanx.pack"]) / 1048576:.2f} MiB')


if __name__ == '__main__':
    main()
