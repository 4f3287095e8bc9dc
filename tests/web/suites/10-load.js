// The first load, the cache and playing offline: what a first visit fetches
// before "click to play" and how long the page is held up meanwhile, the
// overlay started with Enter, the memory let go after start-up, a visit
// without the network, and an update that replaces the kept site as a whole.
// Each part runs on a server of its own (a new origin: a first visit, with no
// service worker yet), whose site folder can be switched and whose network
// can be cut.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');

const kPrefix = '/games/vorlanx/';
// What a first visit may receive before the offer, everything counted: the
// package carries the full-fidelity sounds as MP3.
const kMaxBytesBeforeOffer = 6e6;
const kRate = 20e6;  // the throttled visit: 20 Mbit/s each way and 20 ms latency
const kLatency = 20;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A static server of `state.folder` under kPrefix as a host that knows the
// hashed names would serve it: those for ever, the page and the service
// worker always asked anew. With `state.offline` every connection is cut.
function siteServer(kit, folder) {
  const state = {folder, offline: false, requests: []};
  const server = http.createServer((request, response) => {
    if (state.offline) {
      request.socket.destroy();
      return;
    }
    const url = decodeURIComponent(request.url.split('?')[0]);
    state.requests.push(url);
    const name = url.startsWith(kPrefix) ? url.slice(kPrefix.length) || 'index.html' : '';
    const file = path.join(state.folder, name);
    if (!name || name.includes('/') || !fs.existsSync(file)) {
      response.writeHead(404);
      response.end();
      return;
    }
    const hashed = /\.[0-9a-f]{10}\.[^.]+$/.test(name);
    response.writeHead(200, {
      'Content-Type': kit.kTypes[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': hashed ? 'public, max-age=31536000, immutable' : 'no-cache',
    });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
    state.server = server;
    state.origin = `http://127.0.0.1:${server.address().port}`;
    resolve(state);
  }));
}

// Installed before the page's scripts: the main thread's long tasks, and the
// moment the offer to play shows.
function watchLoad() {
  const load = window.__load = {longTasks: [], offeredAt: 0};
  try {
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) {
        load.longTasks.push({start: entry.startTime, duration: entry.duration});
      }
    }).observe({type: 'longtask', buffered: true});
  } catch (e) {
    load.longTasks = null;
  }
  document.addEventListener('DOMContentLoaded', () => {
    const overlay = document.getElementById('overlay');
    new MutationObserver(() => {
      if (!overlay.hidden && !load.offeredAt) load.offeredAt = performance.now();
    }).observe(overlay, {attributes: true});
  });
}

// Opens the site at `origin` and waits for the offer to play, counting the
// bytes the browser receives (CDP), optionally on a throttled network.
async function firstLoad(kit, origin, throttle) {
  const page = await kit.browser.newPage();
  await page.setViewport({width: 1024, height: 768});
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  const session = await page.createCDPSession();
  await session.send('Network.enable');
  if (throttle) {
    await session.send('Network.emulateNetworkConditions', {
      offline: false, latency: kLatency, downloadThroughput: kRate / 8,
      uploadThroughput: kRate / 8});
  }
  const received = new Map();  // request id -> bytes so far
  let counting = true;
  session.on('Network.dataReceived', (event) => {
    if (counting) received.set(event.requestId, (received.get(event.requestId) || 0) +
                                                event.encodedDataLength);
  });
  session.on('Network.loadingFinished', (event) => {
    if (counting) received.set(event.requestId, Math.max(received.get(event.requestId) || 0,
                                                         event.encodedDataLength));
  });
  await page.evaluateOnNewDocument(kit.watchPage);
  await page.evaluateOnNewDocument(watchLoad);
  await page.goto(origin + kPrefix, {waitUntil: 'load'});
  await page.waitForFunction(() => window.__load.offeredAt > 0, {timeout: 60000, polling: 5});
  counting = false;
  const bytes = [...received.values()].reduce((a, b) => a + b, 0);
  const load = await page.evaluate(() => {
    const pack = performance.getEntriesByType('resource').find((e) => /\.pack$/.test(e.name));
    return {offeredAt: window.__load.offeredAt, longTasks: window.__load.longTasks,
            pack: pack ? {bytes: pack.encodedBodySize, start: pack.responseStart,
                          end: pack.responseEnd} : null,
            focused: document.activeElement ? document.activeElement.id : ''};
  });
  if (throttle) {
    await session.send('Network.emulateNetworkConditions', {
      offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
  }
  return {page, session, bytes, errors, ...load};
}

function longest(tasks) {
  if (!tasks) return 'not reported by this browser';
  if (!tasks.length) return 'none over 50 ms';
  const worst = tasks.reduce((a, b) => (b.duration > a.duration ? b : a));
  return `${tasks.length} over 50 ms, the longest ${worst.duration.toFixed(0)} ms at ` +
         `${worst.start.toFixed(0)} ms`;
}

// The JS heap in use after a garbage collection, in MiB, with the array
// buffers' memory where the browser tells it.
async function heap(session) {
  await session.send('HeapProfiler.collectGarbage');
  const usage = await session.send('Runtime.getHeapUsage');
  const mib = (n) => (n / 1048576).toFixed(1);
  const buffers = usage.backingStorageSize !== undefined ?
      `, array buffers ${mib(usage.backingStorageSize)} MiB` : '';
  return {used: usage.usedSize + (usage.backingStorageSize || 0),
          text: `JS heap ${mib(usage.usedSize)} MiB${buffers}`};
}

// The first picture on the canvas (the first logo) against the desktop's.
async function firstLogoDiffers(kit, page) {
  await page.waitForFunction(() => window.__watch.firstPicture !== null, {timeout: 30000});
  const first = Buffer.from(await page.evaluate(() => window.__watch.firstPicture.pixels));
  const desktop = kit.desktopFrames(2, 8).find((frame) => !kit.isBlack(frame.rgba));
  return desktop ? kit.countDifferent(first, desktop.rgba) : -1;
}

// What the service worker keeps: the caches of the site's origin and the
// names in each.
function keptSite(page) {
  return page.evaluate(async () => {
    const kept = {};
    for (const key of await caches.keys()) {
      const cache = await caches.open(key);
      kept[key] = (await cache.keys()).map((r) => new URL(r.url).pathname.split('/').pop());
    }
    return kept;
  });
}

function buildOf(folder) {
  return /var kBuild = ["']([0-9a-f]+)["']/.exec(fs.readFileSync(path.join(folder, 'vorlanx-sw.js'),
                                                          'utf8'))[1];
}

// Waits until the origin's only cache is that of `build`, holding all its
// files; returns what is kept.
async function waitForKept(page, folder) {
  const wanted = `vorlanx-${buildOf(folder)}`;
  const files = fs.readdirSync(folder).filter((n) => n !== 'index.html' && n !== 'vorlanx-sw.js');
  const deadline = Date.now() + 30000;
  let kept = {};
  while (Date.now() < deadline) {
    kept = await keptSite(page);
    const names = Object.keys(kept);
    if (names.length === 1 && names[0] === wanted && kept[wanted].length === files.length + 1) {
      break;
    }
    await sleep(250);
  }
  return kept;
}

// The same site made again with another licence text: every name that
// depends on it, the build and its service worker change.
function updatedSite(kit) {
  const cache = fs.readFileSync(path.join(kit.webBuild, 'CMakeCache.txt'), 'utf8');
  const setting = (name) => new RegExp(`^${name}:[A-Z]+=(.*)$`, 'm').exec(cache)[1];
  const source = path.join(__dirname, '..', '..', '..');
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlanx-update-'));
  const licence = path.join(work, 'LICENSE');
  fs.writeFileSync(licence, fs.readFileSync(path.join(source, 'LICENSE'), 'utf8') + '\nUpdated.\n');
  const host = setting('VORLANX_HOST_GAME_DIR');
  const out = path.join(work, 'site');
  childProcess.execFileSync('python3', [
    path.join(source, 'src/platform/web/make_site.py'), path.join(kit.webBuild, 'stage'),
    path.join(source, 'src/platform/web'), path.join(host, 'pics'), path.join(host, 'sounds'),
    setting('VORLANX_FONT_FILE'), path.join(source, 'src/persist/starter-settings.qsv'),
    path.join(source, 'dist/vorlanx.svg'), licence, out], {encoding: 'utf8'});
  return {work, out};
}

async function startWithEnter(page) {
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.__watch.frames > 0, {timeout: 30000});
}

// An offline visit: the page (from the service worker's cache) reaches the
// first logo, as the desktop shows it; returns what it found.
async function offlineVisit(kit, state) {
  state.offline = true;
  const page = await kit.browser.newPage();
  await page.setViewport({width: 1024, height: 768});
  await page.evaluateOnNewDocument(kit.watchPage);
  await page.goto(state.origin + kPrefix, {waitUntil: 'load'});
  await page.waitForSelector('#overlay:not([hidden])', {timeout: 60000});
  await startWithEnter(page);
  const different = await firstLogoDiffers(kit, page);
  const licence = await page.evaluate(() => {
    const link = [...document.querySelectorAll('a')].find((a) => /licen[cs]e/i.test(a.textContent));
    return link ? link.getAttribute('href') : '';
  });
  await page.screenshot({path: path.join(os.tmpdir(), 'vorlanx-web-offline.png')});
  await page.close();
  state.offline = false;
  return {different, licence};
}

module.exports = {
  name: 'the first load, the cache and playing offline',
  run: async (kit) => {
    const {check, figures} = kit;
    const state = await siteServer(kit, kit.site);
    let update = null;
    try {
      // A first visit, on the local server.
      const first = await firstLoad(kit, state.origin, false);
      const page = first.page;
      check(first.bytes > 1e6 && first.bytes <= kMaxBytesBeforeOffer,
            'a first visit receives at most 6 MB before the offer to play',
            `${(first.bytes / 1e6).toFixed(2)} MB received`);
      check(first.focused === 'overlay', 'the offer to play has the focus',
            `focus on "${first.focused}"`);
      // The browser reads the manifest and finds nothing against installing.
      const manifest = await first.session.send('Page.getAppManifest');
      const parsed = manifest.data ? JSON.parse(manifest.data) : {};
      const installable = await first.session.send('Page.getInstallabilityErrors');
      const refusals = installable.installabilityErrors.map((e) => e.errorId);
      check(manifest.errors.length === 0 && parsed.name === 'Vorlanx' &&
            parsed.display === 'fullscreen' && parsed.orientation === 'landscape' &&
            refusals.length === 0,
            'the page is an installable web app: full screen, landscape',
            `manifest errors ${JSON.stringify(manifest.errors)}, name "${parsed.name}", ` +
            `installability errors ${JSON.stringify(refusals)}`);
      const before = await heap(first.session);
      const decodedAhead = await page.evaluate(() => Module['vorlanxDecoded'].size);
      const pressedAt = await page.evaluate(() => performance.now());
      await startWithEnter(page);
      const different = await firstLogoDiffers(kit, page);
      const logoAt = await page.evaluate(() => window.__watch.firstPicture.time);
      check(different === 0, 'Enter on the offer starts the game: its first logo frame is the ' +
            'desktop\'s', `${different} pixels differ`);
      await page.waitForFunction(() => window.__watch.frames >= 120, {timeout: 30000});
      const after = await heap(first.session);
      const decodedLeft = await page.evaluate(() => Module['vorlanxDecoded'].size);
      figures.loadLocal = `ready to click at ${first.offeredAt.toFixed(0)} ms, main thread: ` +
                          `${longest(first.longTasks)}; the first logo ` +
                          `${(logoAt - pressedAt).toFixed(0)} ms after Enter`;
      figures.loadMemory = `at the offer ${before.text} (${decodedAhead} pictures decoded ` +
                           `ahead), two seconds into the logos ${after.text} (${decodedLeft} ` +
                           'of them not taken yet)';
      figures.loadBytes = `${(first.bytes / 1e6).toFixed(2)} MB received before the offer`;

      // The service worker keeps the site: a second visit without the network
      // plays.
      const kept = await waitForKept(page, kit.site);
      await page.close();
      const files = fs.readdirSync(kit.site).filter((n) => n !== 'vorlanx-sw.js').length;
      const packRequests = state.requests.filter((url) => /\.pack$/.test(url)).length;
      check(Object.keys(kept).length === 1 && Object.values(kept)[0].length === files,
            'the first visit keeps the whole site in one cache named by its build',
            `${JSON.stringify(Object.keys(kept))}, ${Object.values(kept).map((k) => k.length)} ` +
            `files of ${files}`);
      check(packRequests === 1, 'the package is fetched once on a first visit',
            `${packRequests} requests for it`);
      const offline = await offlineVisit(kit, state);
      check(offline.different === 0, 'a second visit without the network plays: its first ' +
            'logo frame is the desktop\'s', `${offline.different} pixels differ`);

      // An update on the server replaces the kept site as a whole, and then
      // plays offline.
      update = updatedSite(kit);
      state.folder = update.out;
      state.requests.length = 0;
      const updated = await firstLoad(kit, state.origin, false);
      const updatedKept = await waitForKept(updated.page, update.out);
      const shownLicence = await updated.page.evaluate(
          () => document.querySelector('a[href^="LICENSE"]').getAttribute('href'));
      await updated.page.close();
      const newFiles = fs.readdirSync(update.out).filter((n) => n !== 'vorlanx-sw.js');
      const keptNames = Object.values(updatedKept)[0] || [];
      const wantedNames = newFiles.map((n) => (n === 'index.html' ? '' : n)).sort();
      check(JSON.stringify(Object.keys(updatedKept)) ===
                JSON.stringify([`vorlanx-${buildOf(update.out)}`]) &&
            JSON.stringify([...keptNames].sort()) === JSON.stringify(wantedNames) &&
            shownLicence === kit.siteFile('LICENSE.txt', update.out),
            'an updated site shows at once and its cache replaces the old one as a whole',
            `caches ${JSON.stringify(Object.keys(updatedKept))}, ${keptNames.length} files ` +
            `kept, page links ${shownLicence}`);
      const offlineUpdated = await offlineVisit(kit, state);
      check(offlineUpdated.different === 0 &&
            offlineUpdated.licence === kit.siteFile('LICENSE.txt', update.out),
            'the updated site plays without the network',
            `${offlineUpdated.different} pixels of the first logo differ, page links ` +
            `${offlineUpdated.licence}`);
      const errors = first.errors.concat(updated.errors);
      check(errors.length === 0, 'no error on the console while loading',
            errors.slice(0, 3).join(' | '));
    } finally {
      state.server.close();
      if (update) fs.rmSync(update.work, {recursive: true, force: true});
    }

    // A first visit on a throttled network, on a new origin.
    const slow = await siteServer(kit, kit.site);
    try {
      const throttled = await firstLoad(kit, slow.origin, true);
      await throttled.page.close();
      const rate = throttled.pack ?
          `${(throttled.pack.bytes * 8 / (throttled.pack.end - throttled.pack.start) / 1000)
              .toFixed(1)} Mbit/s measured over the package` : 'rate not measured';
      figures.loadThrottled = `ready to click at ${throttled.offeredAt.toFixed(0)} ms ` +
                              `(${kRate / 1e6} Mbit/s and ${kLatency} ms asked; ${rate}), ` +
                              `main thread: ${longest(throttled.longTasks)}`;
    } finally {
      slow.server.close();
    }
  },
};
