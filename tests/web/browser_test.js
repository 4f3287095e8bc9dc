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

const webBuild = path.resolve(process.argv[2] || 'build-web');
const nativeBuild = path.resolve(process.argv[3] || 'build-test');
const site = path.join(webBuild, 'site');
const nativeGame = path.join(nativeBuild, 'game');
const kPrefix = '/games/vorlanx/';  // the page is hosted in a sub-folder
const kProbe = '/probe/';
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
                '.data': 'application/octet-stream'};
function serve(folder, probeFolder) {
  const requests = [];
  const server = http.createServer((request, response) => {
    requests.push(request.url);
    const url = decodeURIComponent(request.url.split('?')[0]);
    let file = null;
    if (url.startsWith(kPrefix)) {
      file = path.join(folder, url.slice(kPrefix.length) || 'index.html');
      if (!file.startsWith(folder)) file = null;
    } else if (url === kProbe + 'index.html') {
      response.writeHead(200, {'Content-Type': 'text/html'});
      response.end('<!doctype html><link rel="icon" href="data:,"><script>var Module = {arguments: ["/game/pics", "/samples"]};' +
                   '</script><script src="vorlanx-bitmap-probe.js"></script>');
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

// The desktop build's main-thread time per frame of the same scene (a game
// on level 1 with the fire key held), on the headless backend as fast as it
// runs: wall-clock milliseconds per frame.
function desktopFrameTime() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlanx-bench-'));
  fs.writeFileSync(path.join(folder, 'script'),
                   '10 tap SPACE\n60 tap RETURN\n240 down SPACE\n');
  const frames = 1440;
  const start = process.hrtime.bigint();
  childProcess.execFileSync(path.join(nativeGame, 'vorlanx-replay'),
                            ['--dir', nativeGame, '--frames', String(frames), '--seed', '1',
                             '--script', path.join(folder, 'script')], {stdio: 'ignore'});
  const ms = Number(process.hrtime.bigint() - start) / 1e6;
  fs.rmSync(folder, {recursive: true, force: true});
  return ms / frames;
}

function sizes() {
  const zlib = require('zlib');
  const line = (name) => {
    const bytes = fs.readFileSync(path.join(site, name));
    return `${name} ${(bytes.length / 1048576).toFixed(2)} MiB raw, ` +
           `${(zlib.gzipSync(bytes, {level: 9}).length / 1048576).toFixed(2)} MiB gzip`;
  };
  return ['vorlanx.wasm', 'vorlanx.data', 'vorlanx.js'].map(line);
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

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Every picture of the game, and one picture as an 8-bit, a 24-bit and a
// 32-bit BMP, read to the same 5-6-5 pixels in the browser as on the desktop.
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
        'every game picture and 8-, 24- and 32-bit BMPs read alike in the browser and on the desktop',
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
  await page.keyboard.down(code);
  await sleep(holdMs);
  await page.keyboard.up(code);
  await sleep(300);
}

// Opens the page, waits for "click to play" and clicks it. The console's
// errors and any request that leaves our server are gathered in `log`.
async function openGame(browser, origin, log, extraScripts = []) {
  const page = await browser.newPage();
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
  for (const script of extraScripts) await page.evaluateOnNewDocument(script);
  await page.goto(origin + kPrefix, {waitUntil: 'load'});
  await page.waitForSelector('#overlay:not([hidden])', {timeout: 60000});
  page.readyAt = await page.evaluate(() => performance.now());
  await page.click('#overlay');
  await page.waitForFunction(() => window.__watch.frames > 0, {timeout: 30000});
  return page;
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

    try {
      await picturesAlike(browser, origin, log);
    } catch (error) {
      check(false, 'the pictures are compared', String(error).split('\n')[0]);
    }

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
  if (figures.web) {
    console.log(`  browser, level 1 firing: ${figures.web.fps.toFixed(1)} frames a second, main ` +
                `thread ${figures.web.mean.toFixed(2)} ms a frame (95th percentile ` +
                `${figures.web.p95.toFixed(2)} ms)`);
  }
  if (figures.latency) {
    console.log(`  sound: 25 ms waiting in the worklet, and the context's own ` +
                `${(figures.latency[0] * 1000).toFixed(1)} ms base and ` +
                `${(figures.latency[1] * 1000).toFixed(1)} ms output latency`);
  }
  console.log(`  desktop build, same scene on the headless backend: ` +
              `${desktopFrameTime().toFixed(2)} ms a frame`);
  console.log(failures === 0 ? 'All browser checks passed.' : `${failures} browser checks failed.`);
  process.exit(failures === 0 ? 0 : 1);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
