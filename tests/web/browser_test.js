// The browser tests of the web build: Debian's Chromium, headless, driven by
// puppeteer-core over the built page served from a sub-folder of a local
// server. One browser runs every check; each check says what failed.
//
//   node browser_test.js WEB_BUILD NATIVE_BUILD
//
// WEB_BUILD is the browser build's folder (the page in site/, the picture
// probe in probe/); NATIVE_BUILD a native test build, whose vorlanx-replay
// and picture probe show what the desktop makes of the same files.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

// puppeteer-core numbers the commands of each session on its own, and the
// browser answers a command sent to a session that has just closed (a page's
// worker, as the page goes) with an error that names no session. Taken for an
// answer to the browser's own command of the same number, it failed that one
// ("Session with given id not found"). The browser's own commands need no
// session, so such an answer is never theirs: it is dropped, and the closed
// session's commands are failed by its closing as usual.
const onMessage = puppeteer.Connection.prototype.onMessage;
puppeteer.Connection.prototype.onMessage = function(message) {
  const object = JSON.parse(message);
  if (!object.sessionId && object.id && object.error &&
      /Session with given id not found/.test(object.error.message)) {
    return Promise.resolve();
  }
  return onMessage.call(this, message);
};

const webBuild = path.resolve(process.argv[2] || 'build-web');
const nativeBuild = path.resolve(process.argv[3] || 'build-test');
const site = path.join(webBuild, 'site');
const nativeGame = path.join(nativeBuild, 'game');
const kPrefix = '/games/vorlanx/';  // the page is hosted in a sub-folder
const kProbe = '/probe/';  // the picture probe and the frame timer
const kTimedFrames = 300;
const kWidth = 800;
const kHeight = 600;

let failures = 0;
const figures = {};
function check(ok, what, detail) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
  if (!ok) failures++;
  return ok;
}

// ---- A static server on 127.0.0.1 that records every request ----

const kTypes = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.txt': 'text/plain; charset=utf-8',
                '.svg': 'image/svg+xml', '.png': 'image/png',
                '.webmanifest': 'application/manifest+json'};
function serve(folder, probeFolder) {
  const requests = [];
  const server = http.createServer((request, response) => {
    requests.push(request.url);
    const url = decodeURIComponent(request.url.split('?')[0]);
    let file = null;
    if (url.startsWith(kPrefix)) {
      file = path.join(folder, url.slice(kPrefix.length) || 'index.html');
      if (!file.startsWith(folder)) file = null;
    } else if (url === kProbe + 'index.html' || url === kProbe + 'timer.html') {
      const [program, args] = url.endsWith('timer.html') ?
          ['vorlanx-frame-timer', [String(kTimedFrames)]] :
          ['vorlanx-bitmap-probe', ['/game/pics', '/samples']];
      response.writeHead(200, {'Content-Type': 'text/html'});
      response.end('<!doctype html><link rel="icon" href="data:,"><script>var Module = ' +
                   `{arguments: ${JSON.stringify(args)}};</script>` +
                   `<script src="${program}.js"></script>`);
      return;
    } else if (url.startsWith(kProbe)) {
      file = path.join(probeFolder, url.slice(kProbe.length));
      if (!file.startsWith(probeFolder)) file = null;
    }
    if (file === null || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({server, requests,
                                                 origin: `http://127.0.0.1:${server.address().port}`}));
  });
}

// ---- Pictures ----

// A 24-bit bottom-up BMP (as the replay writes them) as RGBA.
function readBmp24(file) {
  const bytes = fs.readFileSync(file);
  const offset = bytes.readUInt32LE(10);
  const width = bytes.readInt32LE(18);
  const height = bytes.readInt32LE(22);
  const rowBytes = (width * 3 + 3) & ~3;
  const rgba = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; ++y) {
    const row = offset + (height - 1 - y) * rowBytes;
    for (let x = 0; x < width; ++x) {
      const at = (y * width + x) * 4;
      rgba[at] = bytes[row + 3 * x + 2];
      rgba[at + 1] = bytes[row + 3 * x + 1];
      rgba[at + 2] = bytes[row + 3 * x];
      rgba[at + 3] = 255;
    }
  }
  return {width, height, rgba};
}

// The desktop's frames FIRST .. LAST of a run with no input, from the replay.
function desktopFrames(first, last) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlanx-frames-'));
  let script = '';
  for (let f = first; f <= last; ++f) script += `${f} shot ${folder}/${f}.bmp\n`;
  fs.writeFileSync(path.join(folder, 'script'), script);
  childProcess.execFileSync(path.join(nativeGame, 'vorlanx-replay'),
                            ['--dir', nativeGame, '--frames', String(last + 1),
                             '--script', path.join(folder, 'script')], {stdio: 'ignore'});
  const frames = [];
  for (let f = first; f <= last; ++f) frames.push(readBmp24(path.join(folder, `${f}.bmp`)));
  fs.rmSync(folder, {recursive: true, force: true});
  return frames;
}

// A game folder for the desktop's replay: the built game's pictures and
// sounds, and a data folder holding `files` (name: contents, one byte a
// character).
function desktopGame(files) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlanx-game-'));
  for (const name of ['pics', 'sounds']) {
    fs.symlinkSync(path.join(nativeGame, name), path.join(folder, name));
  }
  fs.mkdirSync(path.join(folder, 'data'));
  for (const [name, contents] of Object.entries(files)) {
    fs.writeFileSync(path.join(folder, 'data', name), Buffer.from(contents, 'latin1'));
  }
  return folder;
}

// Runs the desktop's replay in `folder` for `frames` frames with `script`,
// where SHOT stands for the folder; returns its standard output and the
// frames it wrote, by name.
function desktopReplay(folder, script, frames, seed = 1) {
  fs.writeFileSync(path.join(folder, 'script'), script.replaceAll('SHOT', folder));
  const output = childProcess.execFileSync(
      path.join(nativeGame, 'vorlanx-replay'),
      ['--dir', folder, '--frames', String(frames), '--seed', String(seed),
       '--script', path.join(folder, 'script')],
      {encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore']});
  const shots = {};
  for (const name of fs.readdirSync(folder)) {
    if (name.endsWith('.bmp')) shots[name.slice(0, -4)] = readBmp24(path.join(folder, name));
  }
  return {output, shots};
}

// From the logos to the main menu in a replay: Space now and then.
const kDesktopToMenu = '10 tap SPACE\n100 tap SPACE\n';
// From there to the high-score table, as openHighScores goes on the page.
const kDesktopToHighScores = `${kDesktopToMenu}200 tap DOWN\n230 tap DOWN\n260 tap RETURN\n`;

// The desktop build's main-thread time per frame of the same scene (a game
// on level 1 with the fire key held), on the headless backend as fast as it
// runs: wall-clock milliseconds per frame.
function desktopFrameTime() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlanx-bench-'));
  fs.writeFileSync(path.join(folder, 'script'),
                   `${kDesktopToMenu}200 tap RETURN\n300 down SPACE\n`);
  const frames = 1440;
  const start = process.hrtime.bigint();
  childProcess.execFileSync(path.join(nativeGame, 'vorlanx-replay'),
                            ['--dir', nativeGame, '--frames', String(frames), '--seed', '1',
                             '--script', path.join(folder, 'script')], {stdio: 'ignore'});
  const ms = Number(process.hrtime.bigint() - start) / 1e6;
  fs.rmSync(folder, {recursive: true, force: true});
  return ms / frames;
}

// The heaviest gameplay frame (bench/heaviest_scene.h) timed by the same
// program built for the desktop and for the browser, in this run: the
// milliseconds a frame takes on each.
async function heaviestFrameTimes(browser, origin, log) {
  const line = /heaviest frame: ([0-9.]+) ms/;
  const native = childProcess.execFileSync(
      path.join(nativeBuild, 'tests/web/vorlanx-frame-timer'), [String(kTimedFrames)],
      {encoding: 'utf8'});
  const page = await browser.newPage();
  let printed = null;
  page.on('console', (message) => {
    if (message.type() === 'error') log.errors.push(message.text());
    else if (line.test(message.text())) printed = message.text();
  });
  page.on('pageerror', (error) => log.errors.push(String(error)));
  await page.goto(origin + kProbe + 'timer.html', {waitUntil: 'load'});
  const deadline = Date.now() + 60000;
  while (printed === null && Date.now() < deadline) await sleep(200);
  await page.close();
  const ms = (text) => (line.exec(text || '') || [])[1];
  check(ms(native) && ms(printed), 'the heaviest frame is timed in the browser and on the desktop',
        `${printed} | ${native.trim()}`);
  figures.heaviest = {web: Number(ms(printed)), desktop: Number(ms(native))};
}

// The site's file whose name, with its content hash taken out, is `name`
// ("vorlanx.js" for vorlanx.0123456789.js).
function siteFile(name, folder = site) {
  const found = fs.readdirSync(folder).filter(
      (file) => file.replace(/\.[0-9a-f]{10}(\.[^.]+)$/, '$1') === name && file !== name);
  if (found.length !== 1) throw new Error(`${found.length} files of the site are ${name}`);
  return found[0];
}

function sizes() {
  const zlib = require('zlib');
  const line = (name) => {
    const file = siteFile(name);
    const bytes = fs.readFileSync(path.join(site, file));
    return `${file} ${(bytes.length / 1048576).toFixed(2)} MiB raw, ` +
           `${(zlib.gzipSync(bytes, {level: 9}).length / 1048576).toFixed(2)} MiB gzip`;
  };
  return ['vorlanx.wasm', 'vorlanx.pack', 'vorlanx.js'].map(line);
}

// The game's package: its gzip holds the length of its index (32 bits,
// little endian), the index (JSON: [[path, size], ...], a sound sent as MP3
// with a third item, its form) and the files. The forms come in
// `files.forms`, by path.
function readPackage(bytes) {
  const zlib = require('zlib');
  const raw = zlib.gunzipSync(bytes);
  const length = raw.readUInt32LE(0);
  const index = JSON.parse(raw.subarray(4, 4 + length).toString());
  const files = new Map();
  files.forms = new Map();
  let at = 4 + length;
  for (const [name, size, form] of index) {
    files.set(name, raw.subarray(at, at + size));
    if (form) files.forms.set(name, form);
    at += size;
  }
  return files;
}

function writePackage(files, forms = files.forms || new Map()) {
  const zlib = require('zlib');
  const index = Buffer.from(JSON.stringify([...files].map(
      ([name, data]) => [name, data.length].concat(forms.has(name) ? [forms.get(name)] : []))));
  const length = Buffer.alloc(4);
  length.writeUInt32LE(index.length);
  return zlib.gzipSync(Buffer.concat([length, index, ...files.values()]));
}

function isBlack(rgba) {
  for (let i = 0; i < rgba.length; i += 4) {
    if (rgba[i] || rgba[i + 1] || rgba[i + 2]) return false;
  }
  return true;
}

function countDifferent(a, b) {
  let n = 0;
  for (let i = 0; i < a.length; i += 4) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) n++;
  }
  return n;
}

// The part of a whole 800 x 600 RGBA frame from (left, top), width x height.
function region(rgba, left, top, width, height) {
  const out = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; ++y) {
    const from = ((top + y) * kWidth + left) * 4;
    rgba.copy(out, y * width * 4, from, from + width * 4);
  }
  return out;
}

// ---- What the page is watched with ----

// Installed before the page's own scripts: counts the frames put on the
// canvas, keeps the first that is not black, and taps the sound that reaches
// the speakers.
function watchPage() {
  const watch = window.__watch = {frames: 0, frameTimes: [], firstPicture: null, analysers: []};
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function(image) {
    put.apply(this, arguments);
    if (image.width !== 800 || image.height !== 600) return;
    watch.frames++;
    watch.frameTimes.push(performance.now());
    if (watch.firstPicture) return;
    const data = image.data;
    for (let i = 0; i < data.length; i += 4) {
      if (data[i] || data[i + 1] || data[i + 2]) {
        watch.firstPicture = {pixels: Array.from(data), time: performance.now()};
        return;
      }
    }
  };
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function(target) {
    const result = connect.apply(this, arguments);
    if (typeof AudioDestinationNode !== 'undefined' && target instanceof AudioDestinationNode) {
      const analyser = this.context.createAnalyser();
      analyser.fftSize = 4096;
      connect.call(this, analyser);
      watch.analysers.push(analyser);
    }
    return result;
  };
  // How long each animation frame keeps the main thread: the game draws its
  // next frame inside the callback that shows the last one.
  watch.busy = [];
  const requestFrame = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => requestFrame((time) => {
    const start = performance.now();
    callback(time);
    watch.busy.push(performance.now() - start);
  });
  // The loudest sample now reaching the speakers, 0 .. 1.
  watch.peak = () => {
    let peak = 0;
    for (const analyser of watch.analysers) {
      const samples = new Float32Array(analyser.fftSize);
      analyser.getFloatTimeDomainData(samples);
      for (const v of samples) peak = Math.max(peak, Math.abs(v));
    }
    return peak;
  };
}

// A browser that refuses its storage (private windows, a full disk).
function storageRefused() {
  indexedDB.open = () => {
    throw new DOMException('The storage is switched off', 'SecurityError');
  };
}

// A browser whose WebAssembly has no SIMD: it finds SIMD code invalid and
// cannot compile the program.
function simdRefused() {
  const refuse = () => Promise.reject(new WebAssembly.CompileError('SIMD is not supported'));
  WebAssembly.validate = () => false;
  WebAssembly.compile = WebAssembly.instantiate = refuse;
  WebAssembly.compileStreaming = WebAssembly.instantiateStreaming = refuse;
}

// A program that cannot run, in a browser without SIMD or from a damaged
// download, is told of on the page, which does not keep loading or offer a
// game that never comes.
async function unrunnableProgramTold(browser, origin) {
  const wasmName = siteFile('vorlanx.wasm');
  const wasm = fs.readFileSync(path.join(site, wasmName));
  const packageName = siteFile('vorlanx.pack');
  const pack = fs.readFileSync(path.join(site, packageName));
  // Answers the request for `name` with the first half of `bytes`. The site's
  // service worker would answer from its cache, out of sight.
  const cutShort = (name, bytes, type) => async (page) => {
    await page.setBypassServiceWorker(true);
    await page.setRequestInterception(true);
    page.on('request', (request) => {
      if (request.url().split('?')[0].endsWith(kPrefix + name)) {
        request.respond({status: 200, contentType: type,
                         body: bytes.subarray(0, bytes.length >> 1)});
      } else {
        request.continue();
      }
    });
  };
  const cases = [
    ['a browser without WebAssembly SIMD', /WebAssembly with SIMD/,
     (page) => page.evaluateOnNewDocument(simdRefused)],
    ['a browser that cannot unpack the package (no DecompressionStream)', /cannot unpack/,
     (page) => page.evaluateOnNewDocument(() => {
       delete window.DecompressionStream;
     })],
    ['a program cut short in the download', /stopped on an error/,
     cutShort(wasmName, wasm, 'application/wasm')],
    ['a package cut short in the download', /could not be loaded/,
     cutShort(packageName, pack, 'application/octet-stream')],
  ];
  // Each in a browser context of its own, as a first visit: no service
  // worker of the site's is there yet.
  for (const [what, message, prepare] of cases) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await prepare(page);
    await page.goto(origin + kPrefix, {waitUntil: 'load'});
    const shown = await page.waitForSelector('#ended:not([hidden])', {timeout: 30000})
                      .then(() => true, () => false);
    await sleep(1000);  // the package may finish loading after the program failed
    const covers = await page.evaluate(() => ['progress', 'overlay', 'ended'].map(
        (id) => document.getElementById(id).hidden ? '' : document.getElementById(id).textContent));
    await context.close();
    check(shown && covers[0] === '' && covers[1] === '' && message.test(covers[2]),
          `${what}: the page says the game cannot run`,
          `loading: "${covers[0]}", offer to play: "${covers[1]}", message: "${covers[2]}"`);
  }
}

// The page links to the licence, which the site holds beside it as the
// checkout's LICENSE says it.
async function licenceLinked(browser, origin) {
  const page = await browser.newPage();
  await page.goto(origin + kPrefix, {waitUntil: 'load'});
  const found = await page.evaluate(async () => {
    const link = [...document.querySelectorAll('a')].find((a) => /licen[cs]e/i.test(a.textContent));
    if (!link) return {href: '', status: 0, text: ''};
    const response = await fetch(link.href);
    return {href: link.href, status: response.status, text: await response.text()};
  });
  await page.close();
  const licence = fs.readFileSync(path.join(__dirname, '..', '..', 'LICENSE'), 'utf8');
  check(found.href === origin + kPrefix + siteFile('LICENSE.txt') && found.status === 200 &&
            found.text === licence,
        'the page links to the licence in its own folder',
        `link "${found.href}", status ${found.status}, ${found.text.length} characters`);
}

// A game controller of the standard layout, held by the test (window.__pad).
function gamepadAttached() {
  const buttons = [];
  for (let i = 0; i < 17; ++i) buttons.push({pressed: false, touched: false, value: 0});
  window.__pad = {id: 'Test pad', index: 0, connected: true, mapping: 'standard',
                  axes: [0, 0, 0, 0], buttons, timestamp: 0};
  navigator.getGamepads = () => [window.__pad, null, null, null];
}

// Switched on in the options, the controller's button A fires in a game and
// its d-pad steers the ship.
async function gamepadPlays(page) {
  await skipToMainMenu(page);
  await sleep(500);
  await tap(page, 'ArrowDown');  // options
  await tap(page, 'Enter');
  await sleep(600);
  await tap(page, 'ArrowDown');
  await tap(page, 'ArrowDown');  // joystick
  await tap(page, 'Enter');
  await sleep(300);
  await tap(page, 'Escape');
  await skipToMainMenu(page, false);
  await sleep(500);
  await tap(page, 'Enter');      // a new game
  await sleep(3000);
  const score = () => canvasPixels(page, 200, 0, 200, 40);
  const ship = () => canvasPixels(page, 0, 515, 800, 45);
  const before = await score();
  await page.evaluate(() => { window.__pad.buttons[0] = {pressed: true, touched: true, value: 1}; });
  await sleep(4000);
  await page.evaluate(() => { window.__pad.buttons[0] = {pressed: false, touched: false, value: 0}; });
  await sleep(500);
  const after = await score();
  const shipBefore = await ship();
  await page.evaluate(() => { window.__pad.buttons[14] = {pressed: true, touched: true, value: 1}; });
  await sleep(700);
  await page.evaluate(() => { window.__pad.buttons[14] = {pressed: false, touched: false, value: 0}; });
  const shipAfter = await ship();
  check(countDifferent(shipBefore, shipAfter) > 50 && countDifferent(before, after) > 10,
        'a game controller steers with its d-pad and fires with A',
        `${countDifferent(shipBefore, shipAfter)} ship pixels moved, ` +
        `${countDifferent(before, after)} score pixels changed`);
}

// Animation frames of a 120 Hz screen: stamped 1/120 s apart, whenever the
// busy test machine gets round to them.
function animationAt120Hz() {
  let waiting = [];
  window.__ticks = 0;
  const start = performance.now();
  window.requestAnimationFrame = (callback) => {
    waiting.push(callback);
    return waiting.length;
  };
  setInterval(() => {
    const due = waiting;
    waiting = [];
    window.__ticks++;
    for (const callback of due) callback(start + window.__ticks * 1000 / 120);
  }, 1000 / 120);
}

// A clock that moves only with the animation frames, by 1/60 s each, and
// animation frames that come as fast as the page takes them: the game runs
// its usual 1/60 s steps several times faster than real time. The wall
// clock starts at `wallClockSeconds`, so the game's random seed is always
// the same. window.__clock.frames counts the frames; __clock.allow(n) lets
// only n more come until it is called again (with Infinity to run freely).
const kSteppedWallClock = 8000;
function steppedClock(wallClockSeconds) {
  const period = 1000 / 60;
  const start = performance.now();
  let now = start;
  let reads = 0;
  let waiting = [];
  let posted = false;
  const channel = new MessageChannel();
  const clock = window.__clock = {
    frames: 0,
    allowed: Infinity,
    allow(count) {
      clock.allowed = count;
      if (count > 0 && waiting.length && !posted) {
        posted = true;
        channel.port2.postMessage(0);
      }
    },
  };
  performance.now = () => {
    // A program that spins on the clock between frames sees it move, as on
    // the desktop's virtual clock.
    if (++reads > 100000) {
      reads = 0;
      now += period;
    }
    return now;
  };
  Date.now = () => wallClockSeconds * 1000 + Math.floor(now - start);
  channel.port1.onmessage = () => {
    posted = false;
    if (clock.allowed <= 0) return;
    clock.allowed--;
    const due = waiting;
    waiting = [];
    now += period;
    reads = 0;
    clock.frames++;
    for (const callback of due) callback(now);
  };
  window.requestAnimationFrame = (callback) => {
    waiting.push(callback);
    if (!posted && clock.allowed > 0) {
      posted = true;
      channel.port2.postMessage(0);
    }
    return waiting.length;
  };
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Every picture of the game, one picture as an 8-bit, a 24-bit and a 32-bit
// BMP, and damaged copies of it, read to the same 5-6-5 pixels (or refused)
// in the browser as on the desktop.
async function picturesAlike(browser, origin, log) {
  const samples = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlanx-samples-'));
  const desktop = childProcess.execFileSync(
      path.join(nativeBuild, 'tests/web/vorlanx-bitmap-probe'),
      [path.join(nativeGame, 'pics'), samples], {encoding: 'utf8'}).trim().split('\n');
  fs.rmSync(samples, {recursive: true, force: true});
  const page = await browser.newPage();
  const lines = [];
  page.on('console', (message) => {
    if (message.type() === 'error') log.errors.push(message.text());
    else lines.push(message.text());
  });
  page.on('pageerror', (error) => log.errors.push(String(error)));
  await page.goto(origin + kProbe + 'index.html', {waitUntil: 'load'});
  const deadline = Date.now() + 120000;
  while (!lines.some((line) => line.startsWith('probed ')) && Date.now() < deadline) {
    await sleep(200);
  }
  await page.close();
  const browserLines = lines.filter((line) => / (refused|\d+x\d+ [0-9a-f]{16})$|^probed /.test(line));
  const differing = desktop.filter((line, i) => browserLines[i] !== line);
  check(desktop.length > 500 && browserLines.length === desktop.length && differing.length === 0,
        'every game picture, 8-, 24- and 32-bit BMPs and damaged copies of them (cut short, ' +
            'pixels past the end, 7 bits, outside the palette, too large) read alike in the ' +
            'browser and on the desktop',
        `${desktop.length} desktop lines, ${browserLines.length} browser lines, ` +
        `first difference: ${differing[0] || 'none'}`);
  const samplesRead = desktop.slice(0, 3).every((line) => !line.endsWith('refused'));
  check(samplesRead, 'the desktop reads the three sample BMPs', desktop.slice(0, 3).join(' | '));
}

// The canvas as the player sees it (the picture is 1:1 in this window).
async function canvasPixels(page, left, top, width, height) {
  return Buffer.from(await page.evaluate((l, t, w, h) => {
    const canvas = document.getElementById('screen');
    return Array.from(canvas.getContext('2d').getImageData(l, t, w, h).data);
  }, left, top, width, height));
}

// A lost focus or a hidden tab stops the frames; they come back with it.
async function focusChecks(page) {
  await page.evaluate(() => window.dispatchEvent(new Event('blur')));
  await sleep(300);
  const away = await framesIn(page, 1000);
  await page.evaluate(() => window.dispatchEvent(new Event('focus')));
  await sleep(300);
  const back = await framesIn(page, 1000);
  check(away <= 1 && back >= 10, 'a lost focus stops the frames and its return resumes them',
        `${away} frames away, ${back} after`);

  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', {value: true, configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await sleep(300);
  const hidden = await framesIn(page, 1000);
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', {value: false, configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await sleep(300);
  const shown = await framesIn(page, 1000);
  check(hidden <= 1 && shown >= 10, 'a hidden tab stops the frames and showing it resumes them',
        `${hidden} frames hidden, ${shown} after`);
}

// Keys lead from the logos through the main menu into a game, where firing
// raises the score (drawn at the top of the status bar) and waiting does not.
async function menuIntoGame(page) {
  const scroll = await page.evaluate(() => [window.scrollX, window.scrollY]);
  await skipToMainMenu(page);
  await sleep(500);
  await tap(page, 'Enter');   // the first item: a new game
  await sleep(3000);
  const score = () => canvasPixels(page, 200, 0, 200, 40);
  const before = await score();
  await sleep(1500);
  const idle = await score();
  const busyFrom = await page.evaluate(() => window.__watch.busy.length);
  const framesFrom = await page.evaluate(() => window.__watch.frames);
  const timeFrom = Date.now();
  await page.keyboard.down('Space');
  await sleep(4000);
  await page.keyboard.up('Space');
  const busy = await page.evaluate((from) => window.__watch.busy.slice(from), busyFrom);
  const shown = (await page.evaluate(() => window.__watch.frames)) - framesFrom;
  busy.sort((a, b) => a - b);
  const mean = busy.reduce((a, b) => a + b, 0) / Math.max(1, busy.length);
  figures.web = {fps: shown / ((Date.now() - timeFrom) / 1000), mean,
                 p95: busy[Math.floor(busy.length * 0.95)] || 0};
  await sleep(500);
  const after = await score();
  check(countDifferent(before, idle) === 0 && countDifferent(before, after) > 20,
        'keys lead into a game and firing raises the score',
        `${countDifferent(before, idle)} score pixels changed idle, ${countDifferent(before, after)} firing`);
  const moved = await page.evaluate(() => [window.scrollX, window.scrollY]);
  check(moved[0] === scroll[0] && moved[1] === scroll[1], 'the game\'s keys never scroll the page');
  await page.screenshot({path: path.join(os.tmpdir(), 'vorlanx-web-game.png')});
  // Leave the game through the pause menu.
  await tap(page, 'Escape');
  await sleep(600);
  for (let i = 0; i < 4; ++i) await tap(page, 'ArrowDown');
  await tap(page, 'Enter');
  await skipToMainMenu(page, false);
  await sleep(500);
}

// The files under data/ as the browser keeps them.
async function storedFile(page, name) {
  return page.evaluate((file) => new Promise((resolve) => {
    const open = indexedDB.open('/game/data');
    open.onerror = () => resolve(null);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) return resolve(null);
      const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/game/data/' + file);
      get.onsuccess = () => resolve(get.result && get.result.contents ?
                                        new TextDecoder().decode(get.result.contents) : null);
      get.onerror = () => resolve(null);
    };
  }), name);
}

// Puts files into the browser's storage of data/, as the game keeps them
// there (name: contents, one byte a character); the game reads them when the
// page is next loaded.
async function storeFiles(page, files) {
  const entries = Object.entries(files).map(
      ([name, contents]) => [name, Array.from(Buffer.from(contents, 'latin1'))]);
  const stored = await page.evaluate((list) => new Promise((resolve) => {
    const open = indexedDB.open('/game/data');
    open.onerror = () => resolve(false);
    open.onsuccess = () => {
      try {
        const transaction = open.result.transaction('FILE_DATA', 'readwrite');
        const store = transaction.objectStore('FILE_DATA');
        for (const [name, bytes] of list) {
            store.put({timestamp: new Date(), mode: 0o100644, contents: new Uint8Array(bytes)},
                    '/game/data/' + name);
        }
        transaction.oncomplete = () => resolve(true);
        transaction.onerror = () => resolve(false);
      } catch (error) {
        resolve(false);  // the game has never kept anything here
      }
    };
  }), entries);
  if (!stored) throw new Error('the browser\'s storage cannot be written');
}

// Loads the page again, clicks "click to play" and waits for the first frame.
async function reopen(page) {
  await page.reload({waitUntil: 'load'});
  await page.waitForSelector('#overlay:not([hidden])', {timeout: 60000});
  await page.click('#overlay');
  await page.waitForFunction(() => window.__watch.frames > 0, {timeout: 30000});
}

// The high-score table a played game starts from: five scores out of reach
// and five so low that the game's points enter between them.
const kSeededScores = [900000, 800000, 700000, 600000, 500000, 5, 4, 3, 2, 1];
const kSeededNames = ['VEGA', 'ORION', 'LYRA', 'DRACO', 'CETUS',
                      'ARA', 'GRUS', 'PAVO', 'NORMA', 'VELA'];

// The scores file as the game writes it: the ten scores, then every
// character of the ten names on its own line, '*' for a space.
function scoresFile(scores, names) {
  const lines = scores.map(String);
  for (const name of names) {
    for (const c of name.padEnd(10)) lines.push(c === ' ' ? '*' : c);
  }
  return lines.join('\n') + '\n';
}

// A whole game played in the browser on the stepped clock, fire held, over
// the seeded table: its score enters the table under the name typed, the
// file kept in the browser's storage is the table with that entry, and after
// a reload the game's high-score screen shows it as the desktop shows the
// same file.
async function highScoreSurvivesReload(browser, origin, log) {
  const seeded = scoresFile(kSeededScores, kSeededNames);
  // The desktop's name entry with ZED typed: the panel to look for.
  const desktopGameFolder = desktopGame({'scores.qsv': seeded});
  const entryScript = `${kDesktopToMenu}200 tap RETURN\n300 tap SPACE\n500 down SPACE\n` +
                      '5380 up SPACE\n5500 tap RETURN\n5540 tap Z\n5560 tap E\n5580 tap D\n' +
                      '5600 shot SHOT/typed.bmp\n';
  // Seed 2: a game whose last life is lost well before frame 5380.
  const entry = desktopReplay(desktopGameFolder, entryScript, 5601, 2).shots.typed;
  fs.rmSync(desktopGameFolder, {recursive: true, force: true});
  const desktopPanel = region(entry.rgba, 210, 160, 380, 280);
  const panel = () => canvasPixels(page, 210, 160, 380, 280);

  const page = await openGame(browser, origin, log, [[steppedClock, kSteppedWallClock]]);
  await storeFiles(page, {'scores.qsv': seeded});
  await reopen(page);
  const framesFrom = await page.evaluate(() => window.__clock.frames);
  const timeFrom = Date.now();
  await skipToMainMenu(page);
  await tap(page, 'Enter');  // a new game
  // Fire held all along, and now and then Enter, which shows the name entry
  // once the game is over (the held fire key is ignored there).
  await page.keyboard.down('Space');
  let shown = false;
  for (let tries = 0; tries < 40 && !shown; ++tries) {
    await gameFrames(page, 300);
    await tap(page, 'Enter');
    shown = countDifferent(await panel(), desktopPanel) < desktopPanel.length / 4 / 20;
  }
  await page.keyboard.up('Space');
  await gameFrames(page, 20);
  for (const key of ['KeyZ', 'KeyE', 'KeyD']) await tap(page, key);
  const typed = countDifferent(await panel(), desktopPanel);
  await page.screenshot({path: path.join(os.tmpdir(), 'vorlanx-web-name-entry.png')});
  await tap(page, 'Enter');  // the name
  await tap(page, 'Enter');  // on to the main menu
  let stored = seeded;
  for (let tries = 0; tries < 20 && stored === seeded; ++tries) {
    await sleep(250);
    stored = await storedFile(page, 'scores.qsv');
  }
  const gameTime = ((await page.evaluate(() => window.__clock.frames)) - framesFrom) / 60;
  figures.steppedGame = `${gameTime.toFixed(0)} s of game time in ` +
                        `${((Date.now() - timeFrom) / 1000).toFixed(1)} s`;
  check(shown && typed === 0, 'a game played to its end asks for a name, typed as on the desktop',
        `${typed} panel pixels differ from the desktop's with ZED typed`);
  // The table as it should be: the game's score in its place, named ZED.
  const lines = (stored || '').split('\n');
  const names = [];
  for (let i = 0; i < 10; ++i) {
    names.push(lines.slice(10 + 10 * i, 20 + 10 * i).join('').replaceAll('*', ' ').trimEnd());
  }
  const score = Number(lines[names.indexOf('ZED')]);
  const rank = 10 - kSeededScores.filter((entry) => entry < score).length;
  const inserted = (list, entry) => [...list.slice(0, rank), entry, ...list.slice(rank, 9)];
  const expected = scoresFile(inserted(kSeededScores, score), inserted(kSeededNames, 'ZED'));
  check(rank < 10 && stored === expected,
        'the game\'s score and name are kept in the browser\'s storage in their place in the table',
        `score ${score}, rank ${rank + 1}; stored ${JSON.stringify(stored)}`);

  await openHighScores(page);
  const table = [40, 180, 640, 320];
  const browserTable = await canvasPixels(page, ...table);
  const storedAfter = await storedFile(page, 'scores.qsv');
  await page.screenshot({path: path.join(os.tmpdir(), 'vorlanx-web-high-scores.png')});
  await page.close();
  const tableFolder = desktopGame({'scores.qsv': stored || ''});
  const desktopTable = region(desktopReplay(
      tableFolder,
      `${kDesktopToHighScores}320 shot SHOT/table.bmp\n`,
      321).shots.table.rgba, ...table);
  fs.rmSync(tableFolder, {recursive: true, force: true});
  const different = countDifferent(browserTable, desktopTable);
  check(storedAfter === stored && different === 0,
        'a high score entered survives a page reload and shows in the table as on the desktop',
        `${different} table pixels differ from the desktop's for the stored file`);
}

// The package with the main menu's background damaged (its pixels said to
// start past the end of the file) and the menu music left out: the game
// goes on without them as the desktop does, with no message and the same
// menu picture.
async function damagedPackagePlays(browser, origin, log) {
  const picture = '/game/pics/options/menu1.bmp';
  const sound = '/game/sounds/menusound.WAV';
  const packageName = siteFile('vorlanx.pack');
  const files = readPackage(fs.readFileSync(path.join(site, packageName)));
  const damagedPicture = Buffer.from(files.get(picture));
  damagedPicture.writeUInt32LE(damagedPicture.length + 1000, 10);
  const damagedFiles = new Map();
  const damagedForms = new Map(files.forms);
  for (const [name, data] of files) {
    if (name === sound) damagedFiles.set('/game/sounds/gone.WAV', data);
    else damagedFiles.set(name, name === picture ? damagedPicture : data);
  }
  if (files.forms.has(sound)) damagedForms.set('/game/sounds/gone.WAV', files.forms.get(sound));
  const damagedPackage = writePackage(damagedFiles, damagedForms);

  const folder = desktopGame({});
  fs.rmSync(path.join(folder, 'pics'));
  fs.rmSync(path.join(folder, 'sounds'));
  fs.cpSync(path.join(nativeGame, 'pics'), path.join(folder, 'pics'), {recursive: true});
  fs.cpSync(path.join(nativeGame, 'sounds'), path.join(folder, 'sounds'), {recursive: true});
  fs.writeFileSync(path.join(folder, picture.slice(6)), damagedPicture);
  fs.rmSync(path.join(folder, sound.slice(6)));
  const band = [100, 0, 700, 170];  // clear of the mouse pointer at the top left
  const desktopBand = region(desktopReplay(folder, `${kDesktopToMenu}200 shot SHOT/menu.bmp\n`, 201)
                                 .shots.menu.rgba, ...band);
  fs.rmSync(folder, {recursive: true, force: true});

  const page = await openGame(browser, origin, log, [], async (tab) => {
    // The site's service worker would answer from its cache, out of sight.
    await tab.setBypassServiceWorker(true);
    await tab.setRequestInterception(true);
    tab.on('request', (request) => {
      if (request.url().split('?')[0].endsWith(kPrefix + packageName)) {
        request.respond({status: 200, contentType: 'application/octet-stream',
                         body: damagedPackage});
      } else {
        request.continue();
      }
    });
  });
  // Without its background the menu leaves the spot skipToMainMenu looks at
  // black, and a Space too many on the menu starts a game: the logos are
  // skipped once, at the frame the desktop's script skips them.
  await page.waitForFunction(() => window.__watch.frames >= 100, {polling: 5, timeout: 60000});
  await page.keyboard.down('Space');
  await sleep(50);
  await page.keyboard.up('Space');
  await sleep(2500);
  const frames = await framesIn(page, 1000);
  const peak = await page.evaluate(() => window.__watch.peak());
  const notice = await page.evaluate(() => {
    const line = document.getElementById('notice');
    return line.hidden ? '' : line.textContent;
  });
  const different = countDifferent(await canvasPixels(page, ...band), desktopBand);
  await page.screenshot({path: path.join(os.tmpdir(), 'vorlanx-web-damaged-package.png')});
  await page.close();
  check(frames >= 10 && notice === '' && different === 0,
        'a damaged picture and a missing sound in the package: the game goes on as on the desktop',
        `${frames} frames a second in the menu, music peak ${peak.toFixed(4)}, notice ` +
        `"${notice}", ${different} pixels of the menu's top differ from the desktop's`);
}

// A click in the canvas takes the mouse (Pointer Lock). Escape makes the
// browser end the lock, and it may keep the key to itself or pass it on too;
// either way the game takes its Escape action once: a game in play pauses
// (and does not pause and carry on). Headless Chromium keeps the lock on
// Escape, so the page ends it here as a browser does.
async function pointerLockEscape(browser, origin, log) {
  const band = [100, 0, 700, 170];  // the pause menu's top, clear of the mouse pointer
  const folder = desktopGame({});
  const desktopPause = region(desktopReplay(
      folder, `${kDesktopToMenu}200 tap RETURN\n400 tap ESCAPE\n460 shot SHOT/pause.bmp\n`, 461)
                                  .shots.pause.rgba, ...band);
  fs.rmSync(folder, {recursive: true, force: true});
  const page = await openGame(browser, origin, log);
  await skipToMainMenu(page);
  await sleep(500);
  await tap(page, 'Enter');  // a new game
  await sleep(2500);
  const outcomes = [];
  for (const keyToo of [false, true]) {
    await page.click('#screen');
    await sleep(300);
    const locked = await page.evaluate(
        () => document.pointerLockElement === document.getElementById('screen'));
    if (keyToo) await page.keyboard.down('Escape');
    await page.evaluate(() => document.exitPointerLock());
    await sleep(120);
    if (keyToo) await page.keyboard.up('Escape');
    await sleep(800);
    const different = countDifferent(await canvasPixels(page, ...band), desktopPause);
    await tap(page, 'Escape');  // the game carries on
    await sleep(1000);
    const resumed = countDifferent(await canvasPixels(page, ...band), desktopPause) > 1000;
    outcomes.push({keyToo, locked, different, resumed});
  }
  await page.close();
  check(outcomes.every((o) => o.locked && o.different === 0 && o.resumed),
        'a click takes the mouse, and Escape, ending the lock with or without the key, pauses ' +
            'the game once',
        outcomes.map((o) => `${o.keyToo ? 'key and lock' : 'lock only'}: ` +
                            `${o.locked ? 'locked' : 'not locked'}, ${o.different} pixels differ ` +
                            'from the desktop\'s pause menu, ' +
                            `${o.resumed ? 'carried on' : 'did not carry on'} after Escape`)
            .join('; '));
}

// Damaged settings and score files, as a crash, a full disk or another
// program may leave them.
const kDamagedFiles = [
  ['cut short, a score out of range',
   {'gameinfo.qsv': '0\n1\n0\n', 'scores.qsv': '700\n99999999999\n5'}],
  ['a word, a sensitivity out of range, odd bytes in the names',
   {'gameinfo.qsv': '0\n-5\n2\n1\n1\n99999999999\nyes\n1\n',
    'scores.qsv': '-3\n' + '7\n'.repeat(9) + 'A\n\xe9\n~\n\x7f\n*\n' + 'B\n'.repeat(95)}],
  ['empty, binary junk', {'gameinfo.qsv': '', 'scores.qsv': '\xff\xfe\x00\x00\x80\n\x01'}],
];

// Each set of damaged files, put in the browser's storage before the page
// loads, is read as the desktop's readers read the same bytes: the
// high-score screen shows the same table, and the settings written back on
// leaving the options are the desktop's.
async function damagedFilesReadAlike(browser, origin, log) {
  const table = [40, 180, 640, 320];
  const page = await openGame(browser, origin, log, [[steppedClock, kSteppedWallClock]]);
  const differing = [];
  for (const [what, files] of kDamagedFiles) {
    const folder = desktopGame(files);
    const desktop = desktopReplay(
        folder, kDesktopToHighScores +
                '320 shot SHOT/table.bmp\n330 tap ESCAPE\n400 tap DOWN\n430 tap RETURN\n' +
                '500 tap ESCAPE\n', 561);
    const desktopSettings = fs.readFileSync(path.join(folder, 'data', 'gameinfo.qsv'), 'utf8');
    fs.rmSync(folder, {recursive: true, force: true});

    await storeFiles(page, files);
    await openHighScores(page);
    const shown = countDifferent(await canvasPixels(page, ...table),
                                 region(desktop.shots.table.rgba, ...table));
    await tap(page, 'Escape');
    await gameFrames(page, 30);
    await tap(page, 'ArrowDown');  // options
    await tap(page, 'Enter');
    await gameFrames(page, 30);
    await tap(page, 'Escape');     // back to the main menu, which saves the settings
    let settings = null;
    for (let tries = 0; tries < 20 && settings !== desktopSettings; ++tries) {
      await sleep(100);
      settings = await storedFile(page, 'gameinfo.qsv');
    }
    if (shown !== 0 || settings !== desktopSettings) {
      differing.push(`${what}: ${shown} table pixels differ, settings written back ` +
                     `${JSON.stringify(settings)} against the desktop's ` +
                     `${JSON.stringify(desktopSettings)}`);
    }
  }
  await page.close();
  check(differing.length === 0,
        'damaged settings and score files in the browser\'s storage are read as on the desktop',
        differing.length ? differing.join('; ') : `${kDamagedFiles.length} sets of damaged files`);
}

// From the main menu to the sound options.
async function openSoundOptions(page) {
  await tap(page, 'ArrowDown');  // options
  await tap(page, 'Enter');
  await sleep(600);
  await tap(page, 'ArrowDown');  // sound
  await tap(page, 'Enter');
  await sleep(600);
}

// The settings a first visit starts with, shipped with the game.
const kStarterSettings = fs.readFileSync(
    path.join(__dirname, '..', '..', 'src', 'persist', 'starter-settings.qsv'), 'utf8');

// A first visit keeps the starter settings in the browser's storage.
async function starterSettingsStored(page) {
  let stored = null;
  for (let tries = 0; tries < 20 && stored !== kStarterSettings; ++tries) {
    if (tries > 0) await sleep(250);
    stored = await storedFile(page, 'gameinfo.qsv');
  }
  check(stored === kStarterSettings,
        'a first visit keeps the starter settings in the browser\'s storage', JSON.stringify(stored));
}

// Music, on from the starter settings, plays in the menu; switched off in the
// options it is stored, falls silent, and is still off after the page is
// loaded again (the stored file is not replaced by the starter settings).
async function settingSurvivesReload(page) {
  // The music switch: a green one when on, a smaller red one when off,
  // counted in pixels of either colour (green stars twinkle behind it).
  await openSoundOptions(page);
  const switchArea = async () => {
    const pixels = await canvasPixels(page, 515, 262, 100, 40);
    let green = 0;
    let red = 0;
    for (let i = 0; i < pixels.length; i += 4) {
      green += pixels[i + 1] > pixels[i] + 60 ? 1 : 0;
      red += pixels[i] > pixels[i + 1] + 60 ? 1 : 0;
    }
    return {green, red, on: green > 500 && red < 50, off: red > 200 && green < 500};
  };
  const on = await switchArea();
  const playing = await page.evaluate(() => window.__watch.peak());
  check(playing > 0.01, 'with the starter settings, Web Audio carries the menu music',
        `peak ${playing.toFixed(4)}`);
  await tap(page, 'ArrowDown');  // music
  await tap(page, 'Enter');
  await tap(page, 'ArrowDown');  // back
  await sleep(300);
  const off = await switchArea();
  await tap(page, 'Escape');     // back to the options
  await sleep(500);
  await tap(page, 'Escape');     // back to the main menu, which saves the settings
  await sleep(1500);
  const stored = await storedFile(page, 'gameinfo.qsv');
  const expected = kStarterSettings.trim().split('\n');
  expected[6] = '0';
  check(stored !== null && stored.trim() === expected.join('\n'),
        'music switched off is kept in the browser\'s storage, the rest as it was',
        JSON.stringify(stored));
  const silent = await page.evaluate(() => window.__watch.peak());
  check(silent < 0.001, 'with music off, the menu is silent', `peak ${silent.toFixed(4)}`);

  await page.reload({waitUntil: 'load'});
  await page.waitForSelector('#overlay:not([hidden])', {timeout: 60000});
  await page.click('#overlay');
  await page.waitForFunction(() => window.__watch.frames > 0, {timeout: 30000});
  await skipToMainMenu(page);
  await sleep(500);
  await openSoundOptions(page);
  await sleep(300);
  const reloaded = await switchArea();
  const shown = (area) => `${area.green} green and ${area.red} red`;
  check(on.on && off.off && reloaded.off, 'a setting changed in the options survives a page reload',
        `switch pixels: ${shown(on)} before, ${shown(off)} switched off, ${shown(reloaded)} ` +
        'after the reload');
}

async function framesIn(page, ms) {
  const before = await page.evaluate(() => window.__watch.frames);
  await sleep(ms);
  return (await page.evaluate(() => window.__watch.frames)) - before;
}

// Waits for the main menu, skipping the logos with Space when `skip`: its
// credit lines are the only thing drawn across the bottom left of the screen.
// Reloads the page and goes from the logos to the high-score table.
async function openHighScores(page) {
  await reopen(page);
  await skipToMainMenu(page);
  await tap(page, 'ArrowDown');
  await tap(page, 'ArrowDown');  // high scores
  await tap(page, 'Enter');
  await gameFrames(page, 30);
}

async function skipToMainMenu(page, skip = true) {
  for (let tries = 0; tries < 40; ++tries) {
    const credits = await canvasPixels(page, 150, 565, 200, 30);
    if (!isBlack(credits)) return true;
    if (skip) await tap(page, 'Space');
    await sleep(400);
  }
  await page.screenshot({path: path.join(os.tmpdir(), 'vorlanx-web-no-menu.png')});
  return check(false, 'the logos lead to the main menu');
}

// A key pressed and let go, then time for the menus, which take one key
// every quarter of a second.
async function tap(page, code, holdMs = 120) {
  if (page.stepped) {
    // Held for exactly three frames of the stepped clock.
    await page.evaluate(() => window.__clock.allow(0));
    await page.keyboard.down(code);
    const from = await page.evaluate(() => window.__clock.frames);
    await page.evaluate(() => window.__clock.allow(3));
    // Escape holds the game out of its frames while it is down: a short
    // real time does then. Any other key waits for its three frames, however
    // busy the machine is.
    await page.waitForFunction((until) => window.__clock.frames >= until,
                               {polling: 5, timeout: code === 'Escape' ? 300 : 30000}, from + 3)
        .catch(() => {});
    await page.keyboard.up(code);
    await page.evaluate(() => window.__clock.allow(Infinity));
    await gameFrames(page, 20);
    return;
  }
  await page.keyboard.down(code);
  await sleep(holdMs);
  await page.keyboard.up(code);
  await sleep(300);
}

// Waits until the page has shown `count` more frames.
async function gameFrames(page, count) {
  const from = await page.evaluate(() => window.__watch.frames);
  await page.waitForFunction((until) => window.__watch.frames >= until,
                             {polling: 5, timeout: 60000}, from + count);
}

// Opens the page, waits for "click to play" and clicks it. The console's
// errors and any request that leaves our server are gathered in `log`;
// `prepare` may set the page up before it loads.
async function openGame(browser, origin, log, extraScripts = [], prepare = null) {
  const page = await browser.newPage();
  if (prepare) await prepare(page);
  await page.setViewport({width: 1024, height: 768});
  page.on('console', (message) => {
    if (message.type() === 'error') log.errors.push(message.text());
  });
  page.on('pageerror', (error) => log.errors.push(String(error)));
  page.on('request', (request) => {
    if (!request.url().startsWith(origin) && !request.url().startsWith('blob:') &&
        !request.url().startsWith('data:')) {
      log.foreign.push(request.url());
    }
  });
  await page.evaluateOnNewDocument(watchPage);
  for (const script of extraScripts) {
    const [fn, ...args] = Array.isArray(script) ? script : [script];
    await page.evaluateOnNewDocument(fn, ...args);
    if (fn === steppedClock) page.stepped = true;
  }
  await page.goto(origin + kPrefix, {waitUntil: 'load'});
  await page.waitForSelector('#overlay:not([hidden])', {timeout: 60000});
  page.readyAt = await page.evaluate(() => performance.now());
  await page.click('#overlay');
  await page.waitForFunction(() => window.__watch.frames > 0, {timeout: 30000});
  return page;
}

// Runs one group of checks; an exception it throws (a page that never got
// where the group waits for) fails the group instead of the whole run.
async function guarded(what, run) {
  try {
    await run();
  } catch (error) {
    check(false, what, String(error).split('\n')[0]);
  }
}

// The checks kept in suites/: each file exports a name and an async
// run(kit), which gets the browser, the server and the helpers above. They
// run in the order of their file names.
async function runSuites(kit) {
  const folder = path.join(__dirname, 'suites');
  if (!fs.existsSync(folder)) return;
  for (const name of fs.readdirSync(folder).filter((n) => n.endsWith('.js')).sort()) {
    const suite = require(path.join(folder, name));
    await guarded(suite.name, () => suite.run(kit));
  }
}

async function main() {
  const {server, requests, origin} = await serve(site, path.join(webBuild, 'probe'));
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlanx-chromium-'));
  const args = ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
                '--disable-backgrounding-occluded-windows', '--mute-audio'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true,
                                          userDataDir: profile, args});
  const log = {errors: [], foreign: []};
  try {
    const page = await openGame(browser, origin, log);

    // The first picture is the first logo, as the desktop shows it.
    await page.waitForFunction(() => window.__watch.firstPicture !== null, {timeout: 30000});
    const first = await page.evaluate(() => window.__watch.firstPicture.pixels);
    const desktop = desktopFrames(2, 8).find((frame) => !isBlack(frame.rgba));
    check(desktop !== undefined, 'the desktop shows a logo in its first frames');
    if (desktop) {
      const different = countDifferent(Buffer.from(first), desktop.rgba);
      check(different === 0, 'the first logo frame on the canvas equals the desktop\'s',
            `${different} pixels differ`);
    }
    const timing = await page.evaluate(() => window.__watch.firstPicture.time);
    figures.loadToLogo = `${timing.toFixed(0)} ms from navigation (ready to click at ` +
                         `${page.readyAt.toFixed(0)} ms, clicked at once)`;

    figures.menuFps = (await framesIn(page, 2000)) / 2;
    const peak = await page.evaluate(() => window.__watch.peak());
    check(peak > 0.01, 'the logo music reaches Web Audio', `peak ${peak.toFixed(4)}`);

    await starterSettingsStored(page);
    await focusChecks(page);
    await menuIntoGame(page);
    await settingSurvivesReload(page);
    await page.close();

    await guarded('the pictures are compared', () => picturesAlike(browser, origin, log));
    await guarded('a high score entered survives a page reload',
                  () => highScoreSurvivesReload(browser, origin, log));
    await guarded('a damaged package plays on', () => damagedPackagePlays(browser, origin, log));
    await guarded('Escape ends the pointer lock', () => pointerLockEscape(browser, origin, log));
    await guarded('damaged stored files are read as on the desktop',
                  () => damagedFilesReadAlike(browser, origin, log));
    await heaviestFrameTimes(browser, origin, log);
    await guarded('a program that cannot run is told of on the page',
                  () => unrunnableProgramTold(browser, origin));
    await guarded('the licence is linked', () => licenceLinked(browser, origin));
    await runSuites({browser, origin, log, site, webBuild, nativeBuild, nativeGame, kPrefix,
                     kTypes, siteFile, readPackage, writePackage,
                     check, guarded, figures, sleep, openGame, reopen, tap, gameFrames,
                     framesIn, canvasPixels, skipToMainMenu, storedFile, storeFiles,
                     desktopFrames, desktopGame, desktopReplay, readBmp24, region,
                     countDifferent, isBlack, watchPage, steppedClock, kSteppedWallClock,
                     storageRefused, kDesktopToMenu});

    // A second visit on a 120 Hz screen, in a browser that keeps no storage,
    // with a game controller.
    const fast = await openGame(browser, origin, log,
                                [animationAt120Hz, storageRefused, gamepadAttached]);
    const notice = await fast.evaluate(() => {
      const line = document.getElementById('notice');
      return line.hidden ? '' : line.textContent;
    });
    check(/settings and high scores/.test(notice),
          'a browser without storage is told once on the page, and the game plays', notice);
    const latency = await fast.evaluate(() => {
      const context = window.__watch.analysers.length ? window.__watch.analysers[0].context : null;
      return context ? [context.baseLatency || 0, context.outputLatency || 0] : null;
    });
    if (latency) figures.latency = latency;
    // Every second animation frame of a 120 Hz screen shows a game frame.
    await sleep(500);
    const counts = () => fast.evaluate(() => [window.__ticks, window.__watch.frames]);
    const [ticksFrom, framesFrom] = await counts();
    await sleep(3000);
    const [ticksTo, framesTo] = await counts();
    const ticks = ticksTo - ticksFrom;
    const shown = framesTo - framesFrom;
    check(ticks >= 120 && Math.abs(shown - ticks / 2) <= 2,
          'animation frames at 120 Hz show 60 game frames a second',
          `${shown} frames in ${ticks} animation frames, ${(shown * 120 / ticks).toFixed(1)} ` +
          'a second of 120 Hz time');

    // F11 and Alt+Enter switch the page's game to full screen and back.
    const fullScreen = () => fast.evaluate(() => {
      const element = document.fullscreenElement;
      return element ? element.id : '';
    });
    await tap(fast, 'F11');
    await sleep(500);
    const entered = await fullScreen();
    await tap(fast, 'F11');
    await sleep(500);
    const left = await fullScreen();
    await fast.keyboard.down('AltLeft');
    await tap(fast, 'Enter');
    await fast.keyboard.up('AltLeft');
    await sleep(500);
    const altEnter = await fullScreen();
    check(entered === 'stage' && left === '' && altEnter === 'stage',
          'F11 and Alt+Enter switch the game to full screen and back',
          `F11: "${entered}", again: "${left}", Alt+Enter: "${altEnter}"`);
    await tap(fast, 'F11');
    await sleep(500);
    await gamepadPlays(fast);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
  check(log.errors.length === 0, 'no error on the console', log.errors.slice(0, 5).join(' | '));
  check(log.foreign.length === 0, 'no request to any other host', log.foreign.slice(0, 5).join(' '));
  const outside = requests.filter((url) => !url.startsWith(kPrefix) && !url.startsWith(kProbe));
  check(outside.length === 0, 'every request stays in the page\'s folder', outside.join(' '));
  console.log('Measurements (not checks):');
  for (const line of sizes()) console.log(`  ${line}`);
  if (figures.menuFps) console.log(`  logos on the browser's own frames: ${figures.menuFps} frames a second`);
  if (figures.loadToLogo) console.log(`  page load to the first logo frame: ${figures.loadToLogo}`);
  if (figures.loadBytes) console.log(`  first visit: ${figures.loadBytes}`);
  if (figures.loadLocal) console.log(`  first visit, local server: ${figures.loadLocal}`);
  if (figures.loadThrottled) console.log(`  first visit, throttled: ${figures.loadThrottled}`);
  if (figures.loadMemory) console.log(`  memory: ${figures.loadMemory}`);
  if (figures.sounds) console.log(`  sounds: ${figures.sounds}`);
  if (figures.web) {
    console.log(`  browser, level 1 firing: ${figures.web.fps.toFixed(1)} frames a second, main ` +
                `thread ${figures.web.mean.toFixed(2)} ms a frame (95th percentile ` +
                `${figures.web.p95.toFixed(2)} ms)`);
  }
  if (figures.steppedGame) {
    console.log(`  a whole game on the stepped clock: ${figures.steppedGame}`);
  }
  if (figures.latency) {
    console.log(`  sound: 25 ms waiting in the worklet, and the context's own ` +
                `${(figures.latency[0] * 1000).toFixed(1)} ms base and ` +
                `${(figures.latency[1] * 1000).toFixed(1)} ms output latency`);
  }
  console.log(`  desktop build, same scene on the headless backend: ` +
              `${desktopFrameTime().toFixed(2)} ms a frame`);
  if (figures.heaviest) {
    const perSecond = (ms) => (1000 / ms).toFixed(0);
    console.log(`  the heaviest gameplay frame, ${kTimedFrames} frames on the headless backend: ` +
                `browser (WebAssembly) ${figures.heaviest.web.toFixed(2)} ms a frame ` +
                `(${perSecond(figures.heaviest.web)} a second at most), desktop ` +
                `${figures.heaviest.desktop.toFixed(2)} ms ` +
                `(${perSecond(figures.heaviest.desktop)})`);
  }
  console.log(failures === 0 ? 'All browser checks passed.' : `${failures} browser checks failed.`);
  process.exit(failures === 0 ? 0 : 1);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
