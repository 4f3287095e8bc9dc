// The page's life beside the player: a hidden tab or a lost focus pauses a
// game and silences it; the saves reach the browser's storage once each, after
// the game's write, and never take a stored file away; the goodbye plays out
// while the program counts its two seconds; and the text keeps its line box
// in browsers that do not measure a font's box.
'use strict';

const os = require('os');
const path = require('path');

// Installed before the page's scripts: records every put and delete that
// reaches IndexedDB, and the worklet's reports and the chunks sent to it.
function recordStorageAndSound() {
  const storage = window.__storage = {puts: [], deletes: [], clears: 0};
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function(value, key) {
    storage.puts.push({key: String(key), time: performance.now()});
    return put.apply(this, arguments);
  };
  const remove = IDBObjectStore.prototype.delete;
  IDBObjectStore.prototype.delete = function(key) {
    storage.deletes.push(String(key));
    return remove.apply(this, arguments);
  };
  const clear = IDBObjectStore.prototype.clear;
  IDBObjectStore.prototype.clear = function() {
    storage.clears++;
    return clear.apply(this, arguments);
  };

  const sound = window.__sound = {reports: [], chunks: []};
  const post = MessagePort.prototype.postMessage;
  MessagePort.prototype.postMessage = function(message) {
    if (message instanceof Float32Array) {
      sound.chunks.push({time: performance.now(), frames: message.length / 2});
    }
    return post.apply(this, arguments);
  };
  // The worklet's reports, also those that arrive after the page has let
  // its node go (while the program ran, they waited).
  const handler = Object.getOwnPropertyDescriptor(MessagePort.prototype, 'onmessage');
  Object.defineProperty(MessagePort.prototype, 'onmessage', {
    configurable: true,
    get() { return handler.get.call(this); },
    set(listener) {
      if (listener && !this.__recorded) {
        this.__recorded = true;
        this.addEventListener('message', (event) => {
          if (Array.isArray(event.data)) sound.reports.push(event.data);
        });
      }
      handler.set.call(this, listener);
    },
  });
}

// A browser whose stored files cannot be read (a damaged or locked store).
function loadRefused() {
  IDBObjectStore.prototype.openCursor = function() {
    throw new DOMException('The store cannot be read', 'UnknownError');
  };
}

// A browser whose storage takes nothing more (a full disk).
function putRefused() {
  IDBObjectStore.prototype.put = function() {
    throw new DOMException('The quota is exceeded', 'QuotaExceededError');
  };
}

// A storage that refuses the first file put into it, then takes the rest.
function firstPutRefused() {
  const put = IDBObjectStore.prototype.put;
  let refused = false;
  IDBObjectStore.prototype.put = function() {
    if (refused) return put.apply(this, arguments);
    refused = true;
    throw new DOMException('The quota is exceeded', 'QuotaExceededError');
  };
}

// A browser that does not measure a font's box (Firefox 89-115, Safari).
function noFontBox() {
  delete TextMetrics.prototype.fontBoundingBoxAscent;
  delete TextMetrics.prototype.fontBoundingBoxDescent;
}

function setHidden(page, hidden) {
  return page.evaluate((value) => {
    Object.defineProperty(document, 'hidden', {value, configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

function setFocused(page, focused) {
  return page.evaluate((value) => window.dispatchEvent(new Event(value ? 'focus' : 'blur')),
                       focused);
}

function soundState(page) {
  return page.evaluate(() => {
    const analyser = window.__watch.analysers[0];
    return analyser ? analyser.context.state : 'none';
  });
}

function notice(page) {
  return page.evaluate(() => {
    const line = document.getElementById('notice');
    return line.hidden ? '' : line.textContent;
  });
}

// Turning away (a hidden tab, a lost focus) stops the frames and the sound;
// coming back finds a game in play paused as Escape leaves it on the
// desktop, and a menu as it was.
async function awayAndBack(kit) {
  const {check, sleep, tap} = kit;
  const band = [100, 0, 700, 170];  // the pause menu's top, clear of the mouse pointer
  const folder = kit.desktopGame({});
  const desktopPause = kit.region(
      kit.desktopReplay(folder,
                        `${kit.kDesktopToMenu}200 tap RETURN\n400 tap ESCAPE\n` +
                            '460 shot SHOT/pause.bmp\n',
                        461)
          .shots.pause.rgba,
      ...band);
  require('fs').rmSync(folder, {recursive: true, force: true});
  const page = await kit.openGame(kit.browser, kit.origin, kit.log);
  await kit.skipToMainMenu(page);
  await sleep(500);
  await tap(page, 'Enter');  // a new game
  await sleep(2500);

  const away = {
    'a hidden tab': (hidden) => setHidden(page, hidden),
    'a lost focus': (lost) => setFocused(page, !lost),
  };
  const pauseShown = async () =>
    kit.countDifferent(await kit.canvasPixels(page, ...band), desktopPause);
  const turnAway = async (how) => {
    const playingBefore = await pauseShown();
    await away[how](true);
    await sleep(400);
    const frames = await kit.framesIn(page, 1000);
    const sound = await soundState(page);
    await away[how](false);
    await sleep(800);
    const soundBack = await soundState(page);
    const framesBack = await kit.framesIn(page, 500);
    return {playingBefore, frames, sound, soundBack, framesBack, pause: await pauseShown()};
  };

  const outcomes = [];
  for (const [how, state] of [['a hidden tab', 'play'], ['a hidden tab', 'the pause menu'],
                              ['a lost focus', 'play']]) {
    if (state === 'play' && outcomes.length > 0) {
      await tap(page, 'Escape');  // the game carries on
      await sleep(1000);
    }
    outcomes.push({how, state, ...(await turnAway(how))});
  }
  await page.screenshot({path: path.join(os.tmpdir(), 'vorlanx-web-back-paused.png')});
  for (const o of outcomes) {
    const pauses = o.state === 'play';
    check(o.frames <= 1 && o.sound === 'suspended' && o.soundBack === 'running' &&
              o.framesBack >= 10 && o.pause === 0 && (!pauses || o.playingBefore > 1000),
          `${o.how} during ${o.state} stops the frames and the sound, and coming back finds ` +
              'the pause menu',
          `${o.frames} frames away, sound ${o.sound} away and ${o.soundBack} back, ` +
              `${o.framesBack} frames in 0.5 s back; ${o.playingBefore} pixels differed from ` +
              `the desktop's pause menu before, ${o.pause} after`);
  }

  // The main menu, where Escape would end the program, stays as it was.
  for (let i = 0; i < 4; ++i) await tap(page, 'ArrowDown');
  await tap(page, 'Enter');  // back to the main menu
  await kit.skipToMainMenu(page, false);
  await sleep(500);
  const credits = () => kit.canvasPixels(page, 0, 560, 480, 40);
  const before = await credits();
  const results = [];
  for (const how of Object.keys(away)) {
    await away[how](true);
    await sleep(400);
    const frames = await kit.framesIn(page, 600);
    await away[how](false);
    await sleep(800);
    const framesBack = await kit.framesIn(page, 500);
    const ended = await page.evaluate(() => !document.getElementById('ended').hidden);
    results.push({how, frames, framesBack, ended,
                  different: kit.countDifferent(await credits(), before)});
  }
  await page.close();
  check(!kit.isBlack(before) &&
            results.every((r) => r.frames <= 1 && r.framesBack >= 10 && !r.ended &&
                                 r.different === 0),
        'a hidden tab or a lost focus on the main menu leaves it as it was',
        results.map((r) => `${r.how}: ${r.frames} frames away, ${r.framesBack} in 0.5 s back, ` +
                           `${r.ended ? 'the game ended' : 'still running'}, ` +
                           `${r.different} pixels of the credit lines differ`)
            .join('; '));
}

// The settings a first visit writes, as shipped.
const kStarter = require('fs').readFileSync(
    path.join(__dirname, '..', '..', '..', 'src', 'persist', 'starter-settings.qsv'), 'latin1');
const kScores = '70\n60\n50\n40\n30\n20\n10\n5\n3\n1\n' + 'A\n'.repeat(100);

// Leaves the options by Escape from the main menu: the game writes its
// settings.
async function saveSettings(kit, page) {
  await kit.tap(page, 'ArrowDown');  // options
  await kit.tap(page, 'Enter');
  await kit.sleep(600);
  await kit.tap(page, 'Escape');
  await kit.sleep(1000);
  await kit.tap(page, 'ArrowUp');  // back on the first item
}

// Replaces the scores file as the game's file service does: a finished copy
// beside it, renamed over it.
function replaceScores(page, contents) {
  return page.evaluate((text) => {
    const temporary = '/game/data/scores.qsv.1-9.tmp';
    FS.writeFile(temporary, text);
    FS.rename(temporary, '/game/data/scores.qsv');
  }, contents);
}

// Each case is a visit in a fresh profile's storage: what the page stores,
// what it says, and what is kept for the next visit.
async function savesKept(kit) {
  const {check, sleep} = kit;
  const cases = [
    {what: 'a first visit keeps the starter settings',
     run: async () => {}, puts: ['gameinfo.qsv'], kept: {'gameinfo.qsv': kStarter}},
    {what: 'a settings save', seed: {'gameinfo.qsv': kStarter, 'scores.qsv': kScores},
     run: saveSettings, puts: ['gameinfo.qsv'],
     kept: {'gameinfo.qsv': kStarter, 'scores.qsv': kScores}},
    {what: 'a high-score file replaced', seed: {'gameinfo.qsv': kStarter, 'scores.qsv': kScores},
     run: async (kit, page) => replaceScores(page, kScores.replace('70', '99')),
     puts: ['scores.qsv'],
     kept: {'gameinfo.qsv': kStarter, 'scores.qsv': kScores.replace('70', '99')}},
    {what: 'a reload with stored files', seed: {'gameinfo.qsv': kStarter, 'scores.qsv': kScores},
     run: async () => {}, puts: [], kept: {'gameinfo.qsv': kStarter, 'scores.qsv': kScores}},
    {what: 'a failed load, then a settings save and a high-score file replaced',
     seed: {'gameinfo.qsv': kStarter, 'scores.qsv': kScores}, scripts: [loadRefused],
     run: async (kit, page) => {
       await saveSettings(kit, page);
       await replaceScores(page, '1\n');
     },
     puts: [], told: true, kept: {'gameinfo.qsv': kStarter, 'scores.qsv': kScores}},
    {what: 'a save refused once: the file goes in with the next save',
     seed: {'gameinfo.qsv': kStarter, 'scores.qsv': kScores}, scripts: [firstPutRefused],
     run: async (kit, page) => {
       await saveSettings(kit, page);
       await replaceScores(page, kScores.replace('70', '99'));
     },
     puts: ['gameinfo.qsv', 'scores.qsv'], told: true,
     kept: {'gameinfo.qsv': kStarter, 'scores.qsv': kScores.replace('70', '99')}},
    {what: 'a storage that takes nothing', seed: {'gameinfo.qsv': kStarter, 'scores.qsv': kScores},
     scripts: [putRefused], run: saveSettings, puts: [], told: true,
     kept: {'gameinfo.qsv': kStarter, 'scores.qsv': kScores}},
  ];
  const outcomes = [];
  for (const c of cases) {
    const context = await kit.browser.createBrowserContext();
    const warnings = [];
    const watch = async (page) => {
      page.on('console', (message) => {
        if (/in flight/i.test(message.text())) warnings.push(message.text());
      });
    };
    try {
      if (c.seed) {
        // A first visit makes the store; the files then go in as kept.
        const first = await kit.openGame(context, kit.origin, kit.log);
        await sleep(1000);
        await kit.storeFiles(first, c.seed);
        await first.close();
      }
      const page = await kit.openGame(context, kit.origin, kit.log,
                                      [recordStorageAndSound, ...(c.scripts || [])], watch);
      await kit.skipToMainMenu(page);
      await sleep(500);
      const loaded = await page.evaluate(() => window.__storage.puts.length);
      await c.run(kit, page);
      await sleep(1500);
      const storage = await page.evaluate(() => window.__storage);
      const told = await notice(page);
      await page.close();
      // What the next visit finds.
      const next = await kit.openGame(context, kit.origin, kit.log, [], watch);
      const kept = {};
      for (const name of Object.keys(c.kept)) kept[name] = await kit.storedFile(next, name);
      await next.close();
      const puts = storage.puts.map((p) => p.key.replace('/game/data/', ''));
      outcomes.push({c, puts, loaded, deletes: storage.deletes.length + storage.clears, told,
                     warnings, keptOk: Object.keys(c.kept).every((n) => kept[n] === c.kept[n])});
    } finally {
      await context.close();
    }
  }
  for (const o of outcomes) {
    const c = o.c;
    check(o.deletes === 0 && o.warnings.length === 0 && o.keptOk &&
              JSON.stringify(o.puts) === JSON.stringify(c.puts) &&
              (c.told ? /settings and high scores/.test(o.told) : o.told === ''),
          `saves: ${c.what}`,
          `stored: [${o.puts.join(', ')}] (${o.loaded} before the main menu), ` +
              `${o.deletes} deletes, ` +
              `notice: "${o.told}", ${o.warnings.length} "in flight" warnings, ` +
              `${o.keptOk ? 'the next visit finds the files expected' : 'the next visit ' +
               'finds other files'}`);
  }
}

// The sound the worklet played in a stretch of the context's time, from its
// reports: seconds played and the frames of them silent.
function soundIn(reports, from, seconds) {
  const within = reports.filter((r) => r[1] >= from && r[1] <= from + seconds);
  const first = within[0];
  const last = within[within.length - 1];
  if (!first || !last) return {played: 0, silent: 0};
  return {played: last[0] - first[0], silent: last[2] - first[2]};
}

// While Escape is held the game runs no frames and the program spins on its
// messages; on Escape in the main menu it plays the goodbye for two seconds
// while it counts them on the clock. The worklet is fed all the while.
async function soundFedWhileBusy(kit) {
  const {check, sleep, tap} = kit;
  // A first visit: the starter settings, sound and music on.
  const context = await kit.browser.createBrowserContext();
  const page = await kit.openGame(context, kit.origin, kit.log, [recordStorageAndSound]);
  await kit.skipToMainMenu(page);
  await sleep(1000);
  const now = () => page.evaluate(() => [performance.now(),
                                         window.__watch.analysers[0].context.currentTime]);
  const menu = await now();
  await sleep(2000);
  await tap(page, 'ArrowDown');  // options
  await tap(page, 'Enter');
  await sleep(1000);
  await page.keyboard.down('Escape');  // back to the main menu, and held there
  await sleep(200);
  const held = await now();
  await sleep(1500);
  await page.keyboard.up('Escape');
  await sleep(1000);

  const from = await now();
  await page.keyboard.down('Escape');  // the quit
  await sleep(100);
  await page.keyboard.up('Escape');
  await page.waitForFunction(() => !document.getElementById('ended').hidden, {timeout: 10000});
  await sleep(500);
  const sound = await page.evaluate(() => window.__sound);
  const rate = await page.evaluate(() => window.__watch.analysers[0].context.sampleRate);
  await context.close();
  // The sound waiting in the worklet in two seconds of the main menu.
  const waiting = sound.reports.filter((r) => r[1] >= menu[1] && r[1] <= menu[1] + 2)
                      .map((r) => 1000 * r[3] / rate);
  if (waiting.length) {
    waiting.sort((a, b) => a - b);
    const mean = waiting.reduce((a, b) => a + b, 0) / waiting.length;
    console.log('  measured: sound waiting in the worklet in the main menu: ' +
                `${mean.toFixed(1)} ms on average, ${waiting[0].toFixed(1)} to ` +
                `${waiting[waiting.length - 1].toFixed(1)} ms`);
  }
  const stretches = [['Escape held for 1.5 s', held, 1.4], ['the goodbye\'s two seconds', from, 2]];
  for (const [what, at, seconds] of stretches) {
    const {played, silent} = soundIn(sound.reports, at[1], seconds);
    const chunks = sound.chunks.filter((c) => c.time >= at[0] && c.time <= at[0] + 1000 * seconds);
    const fed = chunks.reduce((sum, c) => sum + c.frames, 0);
    let gap = 0;
    for (let i = 1; i < chunks.length; ++i) {
      gap = Math.max(gap, chunks[i].time - chunks[i - 1].time);
    }
    check(played > 0.95 * seconds * rate && silent < 0.02 * played && fed > 0.9 * seconds * rate,
          `the sound reaches the worklet all through ${what}`,
          `${(played / rate).toFixed(2)} s played, ${silent} frames of them silent, ` +
              `${(fed / rate).toFixed(2)} s sent in ${chunks.length} chunks, at most ` +
              `${gap.toFixed(1)} ms apart (a measurement)`);
  }
}

// Text measured without the font's box draws the same pixels: the credit
// lines and the version of the main menu.
async function textWithoutFontBox(kit) {
  const {check} = kit;
  const shown = [];
  for (const scripts of [[], [noFontBox]]) {
    const page = await kit.openGame(kit.browser, kit.origin, kit.log, scripts);
    await kit.skipToMainMenu(page);
    await kit.sleep(500);
    const box = await page.evaluate(() => 'fontBoundingBoxAscent' in TextMetrics.prototype);
    shown.push({box, credits: await kit.canvasPixels(page, 0, 560, 480, 40),
                version: await kit.canvasPixels(page, 700, 575, 100, 25)});
    if (scripts.length) {
      await page.screenshot({path: path.join(os.tmpdir(), 'vorlanx-web-no-font-box.png')});
    }
    await page.close();
  }
  const [withBox, without] = shown;
  const credits = kit.countDifferent(withBox.credits, without.credits);
  const version = kit.countDifferent(withBox.version, without.version);
  check(withBox.box && !without.box && !kit.isBlack(without.credits) &&
            !kit.isBlack(without.version) && credits === 0 && version === 0,
        'text in a browser without fontBoundingBox* draws as with it',
        `font box measured: ${withBox.box} and ${without.box}; ${credits} pixels of the ` +
            `credit lines and ${version} of the version differ`);
}

module.exports = {
  name: 'away, saves, the goodbye and text',
  run: async (kit) => {
    await kit.guarded('a hidden tab or a lost focus pauses', () => awayAndBack(kit));
    await kit.guarded('the saves', () => savesKept(kit));
    await kit.guarded('the sound is fed while the program is busy', () => soundFedWhileBusy(kit));
    await kit.guarded('text without the font box', () => textWithoutFontBox(kit));
  },
};
