// Recording files in the browser: a game's recording is offered for download
// and verifies on the desktop; a recording dropped on the page plays to the
// same end as on the desktop; a damaged or foreign file dropped is refused as
// the desktop refuses it, and the game goes on.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

// The desktop's verdict on a recording: its exit code, its JSON line and the
// reason of a refusal.
function desktopVerify(kit, file) {
  const folder = kit.desktopGame({});
  const run = childProcess.spawnSync(path.join(kit.nativeGame, 'vorlanx-replay'),
                                     ['--dir', folder, '--verify', file], {encoding: 'utf8'});
  fs.rmSync(folder, {recursive: true, force: true});
  const lines = run.stdout.trim().split('\n');
  let result = null;
  try {
    result = JSON.parse(lines[lines.length - 1]);
  } catch (error) {
    // a refused file prints no JSON
  }
  const refused = /refused: (.*)/.exec(run.stderr);
  return {code: run.status, result, refusal: refused ? refused[1].trim() : null};
}

// A short game played by the desktop's replay runner, left through the pause
// menu: its recording's bytes.
function desktopRecording(kit) {
  const folder = kit.desktopGame({});
  fs.copyFileSync(path.join(kit.nativeGame, 'starter-settings.qsv'),
                  path.join(folder, 'data', 'gameinfo.qsv'));
  let script = '20 tap SPACE\n60 tap RETURN\n200 down UP\n';
  for (let f = 200; f < 1100; f += 60) script += `${f} tap ${f % 120 ? 'LEFT' : 'RIGHT'}\n`;
  script += '1100 up UP\n1150 tap ESCAPE\n1180 tap DOWN\n1210 tap DOWN\n1240 tap DOWN\n' +
            '1270 tap DOWN\n1300 tap RETURN\n';
  kit.desktopReplay(folder, script, 1400, 5);
  const replays = path.join(folder, 'data', 'replays');
  const made = fs.existsSync(replays) ? fs.readdirSync(replays) : [];
  const bytes = made.length === 1 ? fs.readFileSync(path.join(replays, made[0])) : null;
  fs.rmSync(folder, {recursive: true, force: true});
  return bytes;
}

// Drops a file on the game's picture, as a file manager does.
async function dropFile(page, name, bytes) {
  await page.evaluate((fileName, base64) => {
    const binary = atob(base64);
    const data = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) data[i] = binary.charCodeAt(i);
    const transfer = new DataTransfer();
    transfer.items.add(new File([data], fileName));
    const target = document.getElementById('screen');
    for (const type of ['dragenter', 'dragover', 'drop']) {
      target.dispatchEvent(new DragEvent(type, {dataTransfer: transfer, bubbles: true,
                                                cancelable: true}));
    }
  }, name, bytes.toString('base64'));
}

// The program's lines on the console, as they come.
function consoleLines(page) {
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  return lines;
}

// The first line from `from` on that matches `pattern`, within `ms`.
async function waitForLine(kit, lines, from, pattern, ms) {
  for (const until = Date.now() + ms; Date.now() < until; await kit.sleep(100)) {
    const found = lines.slice(from).find((line) => pattern.test(line));
    if (found) return found;
  }
  return null;
}

// What a watched recording came to, from the line the game prints at its end.
function playedTo(line) {
  const m = line && /played to its end: score (\d+), level (\d+), (\d+) frames/.exec(line);
  return m ? {score: Number(m[1]), level: Number(m[2]), frames: Number(m[3])} : null;
}

// The download offer: shown, its name, its bytes, and where the focus is.
async function offer(page) {
  return page.evaluate(async () => {
    const link = document.getElementById('download');
    if (!link || link.hidden || !link.href) return null;
    const bytes = new Uint8Array(await (await fetch(link.href)).arrayBuffer());
    let binary = '';
    for (const b of bytes) binary += String.fromCharCode(b);
    const box = link.getBoundingClientRect();
    const screen = document.getElementById('screen').getBoundingClientRect();
    return {name: link.download, base64: btoa(binary), focused: document.activeElement === link,
            overPicture: box.bottom > screen.top && box.top < screen.bottom};
  });
}

module.exports = {
  name: 'replay files',
  run: async (kit) => {
    const {check, sleep} = kit;
    const work = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlanx-replay-files-'));
    const context = await kit.browser.createBrowserContext();
    try {
      const page = await kit.openGame(context, kit.origin, kit.log);
      const lines = consoleLines(page);
      await kit.skipToMainMenu(page);
      await sleep(500);
      const before = await offer(page);

      // A game played in the browser, left through the pause menu.
      await kit.tap(page, 'Enter');
      await page.keyboard.down('ArrowUp');
      for (let i = 0; i < 6; ++i) await kit.tap(page, i % 2 ? 'ArrowLeft' : 'ArrowRight', 400);
      await page.keyboard.up('ArrowUp');
      await kit.tap(page, 'Escape');
      await sleep(600);
      for (let i = 0; i < 4; ++i) await kit.tap(page, 'ArrowDown');
      await kit.tap(page, 'Enter');
      await kit.skipToMainMenu(page, false);
      await sleep(1000);
      const offered = await offer(page);
      const stored = offered ? await page.evaluate((name) => new Promise((resolve) => {
        const open = indexedDB.open('/game/data');
        open.onerror = () => resolve(null);
        open.onsuccess = () => {
          const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA')
                          .get('/game/data/replays/' + name);
          get.onsuccess = () => {
            const contents = get.result ? new Uint8Array(get.result.contents) : null;
            resolve(contents ? btoa(String.fromCharCode.apply(null, contents)) : null);
          };
          get.onerror = () => resolve(null);
        };
      }), offered.name) : null;
      await page.screenshot({path: path.join(os.tmpdir(), 'vorlanx-web-download.png')});
      check(before === null && offered && /^\d{4}-\d\d-\d\d_.*_\d+\.vxr$/.test(offered.name) &&
                offered.base64 === stored && !offered.focused && !offered.overPicture,
            'after a game the page offers its recording, under its own name and with its bytes',
            offered ? `${offered.name}, ${Buffer.from(offered.base64, 'base64').length} bytes, ` +
                          `the same as stored: ${offered.base64 === stored}, focused: ` +
                          `${offered.focused}` : `offered before: ${before !== null}, after: none`);

      const cases = [];
      if (offered) {
        const browserMade = path.join(work, offered.name);
        fs.writeFileSync(browserMade, Buffer.from(offered.base64, 'base64'));
        const desktop = desktopVerify(kit, browserMade);
        const score = Number(/_(\d+)\.vxr$/.exec(offered.name)[1]);
        check(desktop.code === 0 && desktop.result && desktop.result.score === score &&
                  desktop.result.frames > 100,
              'the browser\'s recording of a game verifies on the desktop to its score',
              JSON.stringify(desktop.result));
        cases.push(['the browser\'s own game', browserMade]);
      }
      const demo = path.join(kit.nativeGame, 'demo.vxr');
      if (check(fs.existsSync(demo), 'the demo recording is built', demo)) {
        cases.push(['the demo', demo]);
      }
      const runnerMade = desktopRecording(kit);
      if (check(runnerMade !== null, 'the desktop\'s replay runner records a game')) {
        fs.writeFileSync(path.join(work, 'runner.vxr'), runnerMade);
        cases.push(['a game of the desktop\'s replay runner', path.join(work, 'runner.vxr')]);
      }

      // Each dropped on the main menu plays to the desktop's end, four times
      // faster with the right arrow held; it goes back to the menu.
      for (const [what, file] of cases) {
        const desktop = desktopVerify(kit, file);
        const from = lines.length;
        await dropFile(page, path.basename(file), fs.readFileSync(file));
        await sleep(300);
        await page.keyboard.down('ArrowRight');
        const line = await waitForLine(kit, lines, from, /played to its end|stopped:|cannot play/,
                                       120000);
        await page.keyboard.up('ArrowRight');
        const browser = playedTo(line);
        const same = desktop.result && browser && desktop.result.matches &&
                     ['score', 'level', 'frames'].every((k) => browser[k] === desktop.result[k]);
        check(same, `${what}, dropped on the page, plays to the desktop's final state`,
              `browser: ${line}; desktop: ${JSON.stringify(desktop.result)}`);
        await sleep(500);
      }
      const backOnMenu = await kit.skipToMainMenu(page, false);
      check(backOnMenu, 'a watched recording goes back to the main menu');

      // A damaged recording and a file of another kind: the desktop's
      // refusal on the notice line; the menu still answers.
      const damaged = Buffer.from(fs.readFileSync(demo));
      damaged[Math.floor(damaged.length / 2)] ^= 0x55;
      fs.writeFileSync(path.join(work, 'damaged.vxr'), damaged);
      fs.writeFileSync(path.join(work, 'notes.txt'), 'not a recording of any game\n');
      for (const name of ['damaged.vxr', 'notes.txt']) {
        const desktop = desktopVerify(kit, path.join(work, name));
        await dropFile(page, name, fs.readFileSync(path.join(work, name)));
        await sleep(800);
        const notice = await page.evaluate(() => {
          const line = document.getElementById('notice');
          return line && !line.hidden ? line.textContent : '';
        });
        const menuBefore = await kit.canvasPixels(page, 0, 100, 800, 400);
        await kit.tap(page, 'ArrowDown');
        await sleep(300);
        const menuAfter = await kit.canvasPixels(page, 0, 100, 800, 400);
        if (name === 'damaged.vxr') {
          await page.screenshot({path: path.join(os.tmpdir(), 'vorlanx-web-refused.png')});
        }
        await kit.tap(page, 'ArrowUp');
        check(desktop.code === 1 && desktop.refusal &&
                  notice === `Vorlanx: cannot play ${name}: ${desktop.refusal}` &&
                  kit.countDifferent(menuBefore, menuAfter) > 100,
              `${name} dropped is refused as on the desktop, and the menu goes on`,
              `page: "${notice}", desktop: "${desktop.refusal}", ` +
                  `${kit.countDifferent(menuBefore, menuAfter)} menu pixels changed by a key`);
      }
      await page.close();
    } finally {
      await context.close();
      fs.rmSync(work, {recursive: true, force: true});
    }
  },
};
