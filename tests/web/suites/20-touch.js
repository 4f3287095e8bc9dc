// The page on any screen: the picture sharp at every size and pixel density,
// the page's line of help and buttons never over it, and on a touch screen
// the game played by touch alone (taps on the menus, steering and firing at
// once, pausing), with names typed on any keyboard layout and on an
// on-screen keyboard.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const kWidth = 800;
const kHeight = 600;

// Installed before the page's scripts: keeps a copy of the last frame put on
// the screen, for window.__frame().
function keepLastFrame() {
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function(image) {
    put.apply(this, arguments);
    if (image.width === 800 && image.height === 600) window.__last = image.data.slice();
  };
  window.__frame = () => {
    const bytes = window.__last;
    if (!bytes) return '';
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
  };
}

async function lastFrame(page) {
  return Buffer.from(await page.evaluate(() => window.__frame()), 'base64');
}

// A screenshot of the whole window in device pixels, as RGBA.
async function screenPixels(page) {
  const file = path.join(os.tmpdir(), `vorlanx-touch-${process.pid}.png`);
  await page.screenshot({path: file});
  const size = childProcess.execFileSync('identify', ['-format', '%w %h', file], {encoding: 'utf8'})
                   .split(' ').map(Number);
  const rgba = childProcess.execFileSync('convert', [file, '-depth', '8', 'rgba:-'],
                                         {maxBuffer: 1 << 28});
  fs.rmSync(file, {force: true});
  return {width: size[0], height: size[1], rgba};
}

// Where an element is, in CSS pixels.
async function box(page, selector) {
  return page.evaluate((s) => {
    const element = document.querySelector(s);
    if (!element || element.hidden || element.offsetParent === null) return null;
    const r = element.getBoundingClientRect();
    return {left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width,
            height: r.height};
  }, selector);
}

// A page point of the picture at game pixel (x, y).
async function gamePoint(page, x, y) {
  const r = await box(page, '#screen');
  return {x: r.left + (x + 0.5) * r.width / kWidth, y: r.top + (y + 0.5) * r.height / kHeight};
}

function centre(r) {
  return {x: (r.left + r.right) / 2, y: (r.top + r.bottom) / 2};
}

// Puts `image` on the screen and keeps it there: the game's next frames are
// let pass until thaw().
async function freeze(page, lit) {
  await page.evaluate((points) => {
    const image = new ImageData(800, 600);
    for (let i = 3; i < image.data.length; i += 4) image.data[i] = 255;
    for (const [x, y] of points) image.data.fill(255, (y * 800 + x) * 4, (y * 800 + x) * 4 + 3);
    window.__present = window.__present || VX.present;
    window.__present(image);
    VX.present = () => {};
  }, lit);
}

async function thaw(page) {
  await page.evaluate(() => { if (window.__present) VX.present = window.__present; });
}

// Single lit pixels, apart from each other, at edges and at odd places.
const kLit = [[0, 0], [100, 100], [333, 217], [555, 444], [701, 59], [17, 581], [799, 599]];

// The picture of lit pixels as the screen shows it, against the scaling the
// page chose: a whole multiple k shows each as a k x k square of full light
// with black around; the sharp scale s shows each within its own span of s
// pixels (and at most one more at each edge), near full light at its
// brightest and with the light of one pixel in all.
function judgeScaling(shot, canvas, ratio, mode, scale) {
  const left = canvas.left * ratio;
  const top = canvas.top * ratio;
  const s = canvas.width * ratio / kWidth;
  const at = (x, y) => {
    if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) return 0;
    const i = (y * shot.width + x) * 4;
    return Math.min(shot.rgba[i], shot.rgba[i + 1], shot.rgba[i + 2]);
  };
  const faults = [];
  for (const [gx, gy] of kLit) {
    const x0 = left + gx * s;
    const y0 = top + gy * s;
    if (mode !== 'sharp') {
      const k = Math.round(s);
      let dark = 0;
      let lit = 0;
      for (let y = Math.round(y0) - 1; y <= Math.round(y0) + k; ++y) {
        for (let x = Math.round(x0) - 1; x <= Math.round(x0) + k; ++x) {
          const inside = x >= Math.round(x0) && x < Math.round(x0) + k &&
                         y >= Math.round(y0) && y < Math.round(y0) + k;
          const outsidePicture = x < left || y < top || x >= left + canvas.width * ratio ||
                                 y >= top + canvas.height * ratio;
          if (inside && at(x, y) >= 250) lit++;
          if (!inside && !outsidePicture && at(x, y) > 5) dark++;
        }
      }
      if (lit !== k * k || dark !== 0) {
        faults.push(`(${gx},${gy}): ${lit}/${k * k} lit, ${dark} lit around`);
      }
      continue;
    }
    let sum = 0;
    let peak = 0;
    let stray = 0;
    for (let y = Math.floor(y0) - 3; y <= Math.ceil(y0 + s) + 3; ++y) {
      for (let x = Math.floor(x0) - 3; x <= Math.ceil(x0 + s) + 3; ++x) {
        const v = at(x, y);
        if (v <= 8) continue;
        const near = x >= x0 - 1 && x < x0 + s + 1 && y >= y0 - 1 && y < y0 + s + 1;
        if (!near) stray++;
        sum += v / 255;
        peak = Math.max(peak, v);
      }
    }
    const expected = s * s;
    // Smaller than the game, a pixel can only be dimmer, by how its place
    // falls between the screen's pixels; larger, it is nearly full somewhere.
    const dim = s >= 1 ? peak < 200 : peak === 0;
    const [low, high] = s >= 1 ? [0.6, 1.25] : [0.5, 1.5];
    if (stray !== 0 || dim || sum < low * expected || sum > high * expected) {
      faults.push(`(${gx},${gy}): peak ${peak}, light ${sum.toFixed(2)} of ` +
                  `${expected.toFixed(2)}, ${stray} pixels beyond its span`);
    }
  }
  return faults;
}

// The page's header: one line 40 pixels high, every button and link wholly
// in the window; the picture below it, wholly in the window.
async function chromeFits(page) {
  return page.evaluate(() => {
    const header = document.querySelector('header');
    const width = window.innerWidth;
    const height = window.innerHeight;
    const faults = [];
    if (header.getBoundingClientRect().height !== 40) faults.push('header not 40 pixels high');
    for (const element of header.querySelectorAll('h1, a, button')) {
      const r = element.getBoundingClientRect();
      if (r.left < 0 || r.right > width || r.top < 0 || r.bottom > 40) {
        faults.push(`${element.tagName} outside the header line`);
      }
    }
    const picture = document.getElementById('screen').getBoundingClientRect();
    if (picture.top < 40 || picture.left < 0 || picture.right > width + 0.01 ||
        picture.bottom > height + 0.01) {
      faults.push(`picture at ${picture.left},${picture.top}-${picture.right},${picture.bottom}`);
    }
    return faults;
  });
}

// Opens the page on a touch screen of `width` x `height` CSS pixels and
// starts it with a tap.
async function openTouch(kit, width, height) {
  const page = await kit.browser.newPage();
  await page.setViewport({width, height, deviceScaleFactor: 1, isMobile: true, hasTouch: true});
  page.on('console', (message) => {
    if (message.type() === 'error') kit.log.errors.push(message.text());
  });
  page.on('pageerror', (error) => kit.log.errors.push(String(error)));
  await page.evaluateOnNewDocument(kit.watchPage);
  await page.evaluateOnNewDocument(keepLastFrame);
  await page.goto(kit.origin + kit.kPrefix, {waitUntil: 'load'});
  await page.waitForSelector('#overlay:not([hidden])', {timeout: 60000});
  const overlay = centre(await box(page, '#overlay'));
  await page.touchscreen.tap(overlay.x, overlay.y);
  await page.waitForFunction(() => window.__watch.frames > 0, {timeout: 30000});
  return page;
}

// The main menu is up: its credit lines are the only thing drawn across the
// bottom left of the screen.
function inMainMenu(kit, frame) {
  return frame.length === kWidth * kHeight * 4 &&
         !kit.isBlack(kit.region(frame, 150, 565, 200, 30));
}

// The ship's middle: the columns of rows 545 .. 590 with many lit pixels.
function shipX(frame) {
  let sum = 0;
  let count = 0;
  for (let x = 0; x < kWidth; ++x) {
    let lit = 0;
    for (let y = 545; y < 590; ++y) {
      const i = (y * kWidth + x) * 4;
      if (frame[i] || frame[i + 1] || frame[i + 2]) lit++;
    }
    if (lit >= 10) {
      sum += x;
      count++;
    }
  }
  return count > 0 ? sum / count : -1;
}

async function sharpEverywhere(kit) {
  const {check} = kit;
  const page = await kit.openGame(kit.browser, kit.origin, kit.log, [keepLastFrame]);
  const cases = [
    {width: 1280, height: 720, ratio: 1, mode: 'direct'},
    {width: 1920, height: 1080, ratio: 1, mode: 'sharp'},
    {width: 1280, height: 720, ratio: 2, mode: 'integer'},
    {width: 1024, height: 768, ratio: 1.5, mode: 'sharp'},
    // Twice the game's size at 1.5 is 1066.67 CSS pixels, which the layout
    // cannot hold: sharp, one pixel short.
    {width: 1280, height: 1024, ratio: 1.5, mode: 'sharp'},
  ];
  for (const c of cases) {
    await page.setViewport({width: c.width, height: c.height, deviceScaleFactor: c.ratio});
    await kit.sleep(400);
    await freeze(page, kLit);
    await kit.sleep(200);
    const chosen = await page.evaluate(() => [VX.mode, VX.scale, VX.canvas.width,
                                              VX.canvas.height]);
    const canvas = await box(page, '#screen');
    const shot = await screenPixels(page);
    const faults = judgeScaling(shot, canvas, c.ratio, chosen[0], chosen[1]);
    const aligned = Number.isInteger(Math.round(canvas.left * c.ratio * 1000) / 1000) &&
                    Math.abs(canvas.width * c.ratio - chosen[2]) < 0.01;
    check(chosen[0] === c.mode && aligned && faults.length === 0,
          `at ${c.width} x ${c.height} and ${c.ratio} device pixels a pixel, one lit pixel of ` +
          'the game is a whole square, or a sharp one at a fraction',
          `${chosen[0]} x${Number(chosen[1]).toFixed(3)}, canvas ${chosen[2]} x ${chosen[3]} ` +
          `at ${canvas.left},${canvas.top}; ` +
          `${faults.slice(0, 3).join('; ') || 'every pixel right'}`);
    const chrome = await chromeFits(page);
    check(chrome.length === 0, `at ${c.width} x ${c.height} the header is one line above the ` +
          'whole picture', chrome.join('; '));
    await thaw(page);
  }
  // A long notice takes one line and the picture moves down out of its way.
  await page.setViewport({width: 1920, height: 1080});
  await kit.sleep(300);
  const frames = await kit.framesIn(page, 2000);
  console.log(`  measured (not a check): ${frames / 2} frames a second at the sharp 1.73 scale`);
  await page.setViewport({width: 480, height: 640});
  await page.evaluate(() => {
    const line = document.getElementById('notice');
    line.textContent = 'A notice far too long for one line of a narrow window: '.repeat(4);
    line.hidden = false;
  });
  await kit.sleep(300);
  const noticed = await chromeFits(page);
  const line = await box(page, '#notice');
  const picture = await box(page, '#screen');
  check(noticed.length === 0 && line && line.height === 20 && picture.top >= line.bottom,
        'a long notice is one line, and the picture stays whole below it',
        `${noticed.join('; ')} notice ${line ? line.height : 0} high, picture at ${picture.top}`);
  await page.evaluate(() => { document.getElementById('notice').hidden = true; });
  await page.setViewport({width: 1024, height: 768});
  const hidden = await page.evaluate(() => document.getElementById('touch').hidden);
  check(hidden, 'a desktop page shows no touch controls');
  await page.close();
}

// A touch moved over `steps` steps of `dx` CSS pixels while another touch
// holds (x, y): two fingers at once, through the browser's touch input.
async function steerAndFire(page, steer, fire, dx, steps) {
  const client = await page.target().createCDPSession();
  const points = (x) => [{x, y: steer.y, id: 1}, {x: fire.x, y: fire.y, id: 2}];
  await client.send('Input.dispatchTouchEvent',
                    {type: 'touchStart', touchPoints: [points(steer.x)[0]]});
  await client.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: points(steer.x)});
  for (let i = 1; i <= steps; ++i) {
    await client.send('Input.dispatchTouchEvent',
                      {type: 'touchMove', touchPoints: points(steer.x + i * dx)});
    await new Promise((resolve) => setTimeout(resolve, 30));
  }
  await client.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await client.detach();
}

// The picture of lit pixels on the screen (dpr 1) is the canvas itself,
// untouched: nothing of the page over it, no scaling after it; and its lit
// pixels are judged as above.
async function shownAsDrawn(kit, page) {
  await freeze(page, kLit);
  await kit.sleep(200);
  const canvas = await box(page, '#screen');
  const onScreen = await screenPixels(page);
  const [backingWidth, backing] = await page.evaluate(() => {
    const c = document.getElementById('screen');
    return [c.width, Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data)];
  });
  let differ = 0;
  for (let y = 0; y < backing.length / 4 / backingWidth; ++y) {
    for (let x = 0; x < backingWidth; ++x) {
      const i = (y * backingWidth + x) * 4;
      const j = ((y + Math.round(canvas.top)) * onScreen.width + x + Math.round(canvas.left)) * 4;
      if (Math.abs(backing[i] - onScreen.rgba[j]) > 2) differ++;
    }
  }
  const chosen = await page.evaluate(() => [VX.mode, VX.scale]);
  const faults = judgeScaling(onScreen, canvas, 1, chosen[0], chosen[1]);
  await thaw(page);
  return {differ, faults};
}

async function playedByTouch(kit) {
  const {check, sleep} = kit;
  const page = await openTouch(kit, 400, 800);
  const shown = await page.evaluate(() => !document.getElementById('touch').hidden);
  const canvas = await box(page, '#screen');
  const controls = {};
  for (const id of ['touch-steer', 'touch-fire', 'touch-weapon', 'touch-pause']) {
    controls[id] = await box(page, '#' + id);
  }
  const below = Object.values(controls).every((r) => r && r.top >= canvas.bottom - 0.01);
  check(shown && canvas.top >= 40 && Math.abs(canvas.width - 400) < 1 && below,
        'upright, a touch screen shows the picture on top and the controls below it',
        `picture ${canvas.left},${canvas.top} ${canvas.width} x ${canvas.height}; ` +
        Object.entries(controls)
            .map(([id, r]) => `${id} ${r ? r.top.toFixed(0) : 'missing'}`)
            .join(', '));
  const chrome = await chromeFits(page);
  check(chrome.length === 0, 'on a phone the header is one line above the whole picture',
        chrome.join('; '));
  await page.screenshot({path: path.join(os.tmpdir(), 'vorlanx-touch-upright.png')});
  const drawn = await shownAsDrawn(kit, page);
  check(drawn.differ === 0 && drawn.faults.length === 0,
        'upright, the screen shows the picture as drawn, sharp at half size',
        `${drawn.differ} pixels differ from the canvas; ` +
        `${drawn.faults.slice(0, 2).join('; ') || 'lit pixels right'}`);

  // Taps on the picture skip the logos and start a game from the menu.
  let menu = null;
  for (let tries = 0; tries < 30 && !menu; ++tries) {
    const frame = await lastFrame(page);
    if (inMainMenu(kit, frame)) {
      menu = frame;
      break;
    }
    const middle = await gamePoint(page, 400, 150);
    await page.touchscreen.tap(middle.x, middle.y);
    await sleep(400);
  }
  check(menu !== null, 'taps on the picture skip the logos to the main menu');
  await sleep(400);
  const start = await gamePoint(page, 399, 254);  // the start item
  await page.touchscreen.tap(start.x, start.y);
  await sleep(3500);  // the level's countdown
  const playing = await lastFrame(page);
  const menuCorner = (frame) => kit.region(frame, 600, 0, 200, 150);
  check(menu && kit.countDifferent(menuCorner(playing), menuCorner(menu)) > 1000 &&
        shipX(playing) > 0, 'a tap on the menu\'s start item starts a game');

  // One finger steers on the strip while another holds the fire button.
  const scoreOf = (frame) => kit.region(frame, 200, 0, 200, 40);
  const fromX = shipX(playing);
  await steerAndFire(page, {x: controls['touch-steer'].left + 20,
                            y: controls['touch-steer'].bottom - 20},
                     centre(controls['touch-fire']), 4, 60);
  await sleep(600);
  const fired = await lastFrame(page);
  const toX = shipX(fired);
  const scored = kit.countDifferent(scoreOf(playing), scoreOf(fired));
  // The score starts at 0 and only shots that hit change it.
  check(fromX > 0 && toX > fromX + 50 && scored > 0,
        'a finger dragging on the strip steers while another holds fire, and the score changes',
        `ship ${fromX.toFixed(0)} -> ${toX.toFixed(0)}, ${scored} score pixels changed`);
  await page.screenshot({path: path.join(os.tmpdir(), 'vorlanx-touch-playing.png')});

  // The pause button pauses: the menu's background is back.
  const pause = centre(controls['touch-pause']);
  await page.touchscreen.tap(pause.x, pause.y);
  await sleep(800);
  const paused = await lastFrame(page);
  const pausedDiff = kit.countDifferent(menuCorner(paused), menuCorner(menu));
  check(pausedDiff === 0, 'the pause button pauses the game',
        `${pausedDiff} pixels of the menu background differ`);

  // A real key takes the controls away and gives the picture the room.
  await page.keyboard.press('ShiftLeft');
  await sleep(300);
  const gone = await page.evaluate(() => document.getElementById('touch').hidden);
  const wider = await box(page, '#screen');
  check(gone && wider.top > canvas.top + 100, 'the first key pressed hides the touch controls ' +
        'and the picture takes the middle of the window',
        `picture at ${canvas.top} -> ${wider.top}`);

  // No page zoom or scroll from touches.
  const still = await page.evaluate(() => [
    window.scrollX, window.scrollY, window.visualViewport ? window.visualViewport.scale : 1]);
  check(still[0] === 0 && still[1] === 0 && still[2] === 1, 'touches never scroll or zoom the page',
        still.join(', '));
  await page.close();

  // Wide: the picture in the middle, the controls at its sides.
  const wide = await openTouch(kit, 800, 400);
  const picture = await box(wide, '#screen');
  const left = [await box(wide, '#touch-steer'), await box(wide, '#touch-pause')];
  const right = [await box(wide, '#touch-fire'), await box(wide, '#touch-weapon')];
  const sides = left.every((r) => r && r.right <= picture.left + 0.01) &&
                right.every((r) => r && r.left >= picture.right - 0.01);
  check(sides && picture.height >= 350, 'wide, the controls stand at the sides of the picture',
        `picture ${picture.left.toFixed(0)}..${picture.right.toFixed(0)} x ${picture.height}`);
  const wideChrome = await chromeFits(wide);
  check(wideChrome.length === 0, 'on a wide phone the header is one line above the whole picture',
        wideChrome.join('; '));
  await wide.screenshot({path: path.join(os.tmpdir(), 'vorlanx-touch-wide.png')});
  const wideDrawn = await shownAsDrawn(kit, wide);
  check(wideDrawn.differ === 0 && wideDrawn.faults.length === 0,
        'wide, the screen shows the picture as drawn, sharp', `${wideDrawn.differ} pixels ` +
        `differ from the canvas; ${wideDrawn.faults.slice(0, 2).join('; ') || 'lit pixels right'}`);
  await wide.close();
}

// A key of a French keyboard: where Q is on a US one, typing 'a'.
async function layoutKey(page, code, key) {
  const client = await page.target().createCDPSession();
  await page.evaluate(() => window.__clock.allow(0));
  const from = await page.evaluate(() => window.__clock.frames);
  const keyCode = key.toUpperCase().charCodeAt(0);
  await client.send('Input.dispatchKeyEvent',
                    {type: 'keyDown', code, key, text: key, windowsVirtualKeyCode: keyCode});
  await page.evaluate(() => window.__clock.allow(3));
  await page.waitForFunction((until) => window.__clock.frames >= until, {polling: 5, timeout: 300},
                             from + 3).catch(() => {});
  await client.send('Input.dispatchKeyEvent',
                    {type: 'keyUp', code, key, windowsVirtualKeyCode: keyCode});
  await page.evaluate(() => window.__clock.allow(Infinity));
  await client.detach();
}

async function namesOnAnyKeyboard(kit) {
  const {check} = kit;
  const empty = Array(10).fill('0').concat(Array(100).fill('*')).join('\n') + '\n';
  const folder = kit.desktopGame({'scores.qsv': empty});
  const script = `${kit.kDesktopToMenu}200 tap RETURN\n300 tap SPACE\n500 down SPACE\n` +
                 '5380 up SPACE\n5500 tap RETURN\n5540 tap A\n5560 tap Z\n5580 tap E\n' +
                 '5600 shot SHOT/typed.bmp\n';
  // Seed 2: a game whose last life is lost well before frame 5380.
  const typedShot = kit.desktopReplay(folder, script, 5601, 2).shots.typed;
  fs.rmSync(folder, {recursive: true, force: true});
  const desktopPanel = kit.region(typedShot.rgba, 210, 160, 380, 280);

  const page = await kit.openGame(kit.browser, kit.origin, kit.log,
                                  [[kit.steppedClock, kit.kSteppedWallClock], keepLastFrame]);
  await kit.storeFiles(page, {'scores.qsv': empty});
  await kit.reopen(page);
  const panel = async () => kit.region(await lastFrame(page), 210, 160, 380, 280);
  await kit.skipToMainMenu(page);
  await kit.tap(page, 'Enter');
  await page.keyboard.down('Space');
  let shown = false;
  for (let tries = 0; tries < 40 && !shown; ++tries) {
    await kit.gameFrames(page, 300);
    await kit.tap(page, 'Enter');
    const now = await panel();
    shown = kit.countDifferent(now, desktopPanel) < desktopPanel.length / 4 / 20;
  }
  await page.keyboard.up('Space');
  await kit.gameFrames(page, 20);
  const asked = await page.evaluate(() => document.activeElement &&
                                          document.activeElement.id === 'typing');
  // A: the key where a US keyboard has Q, on a French layout.
  await layoutKey(page, 'KeyQ', 'a');
  await kit.gameFrames(page, 20);
  // Z and E from an on-screen keyboard: a key with no code, then the text.
  const client = await page.target().createCDPSession();
  await client.send('Input.dispatchKeyEvent', {type: 'keyDown', key: 'Unidentified', code: '',
                                               windowsVirtualKeyCode: 229});
  await client.send('Input.dispatchKeyEvent', {type: 'keyUp', key: 'Unidentified', code: '',
                                               windowsVirtualKeyCode: 229});
  await client.send('Input.insertText', {text: 'zex'});
  await kit.gameFrames(page, 60);
  // And the on-screen keyboard's Backspace takes the X away again.
  await client.send('Input.dispatchKeyEvent', {type: 'rawKeyDown', key: 'Backspace', code: '',
                                               windowsVirtualKeyCode: 8});
  await client.send('Input.dispatchKeyEvent', {type: 'keyUp', key: 'Backspace', code: '',
                                               windowsVirtualKeyCode: 8});
  await kit.gameFrames(page, 40);
  const typed = kit.countDifferent(await panel(), desktopPanel);
  await page.screenshot({path: path.join(os.tmpdir(), 'vorlanx-touch-name.png')});
  // Enter from the on-screen keyboard confirms, and the keyboard goes.
  await client.send('Input.dispatchKeyEvent', {type: 'keyDown', key: 'Enter', code: '',
                                               windowsVirtualKeyCode: 13});
  await client.send('Input.dispatchKeyEvent', {type: 'keyUp', key: 'Enter', code: '',
                                               windowsVirtualKeyCode: 13});
  await client.detach();
  await kit.gameFrames(page, 40);
  const released = await page.evaluate(() => document.activeElement === null ||
                                             document.activeElement.id !== 'typing');
  let stored = null;
  for (let tries = 0; tries < 20 && (stored === null || stored === empty); ++tries) {
    await kit.sleep(250);
    stored = await kit.storedFile(page, 'scores.qsv');
  }
  const name = (stored || '').split('\n').slice(10, 13).join('');
  check(shown && asked, 'the name entry asks for typed text (the page focuses its text field)');
  check(typed === 0, 'a name typed on a French layout and an on-screen keyboard (ZEX, then ' +
        'Backspace) shows as on the desktop', `${typed} panel pixels differ from the ` +
        'desktop\'s with AZE typed');
  check(released && name === 'AZE', 'Enter of an on-screen keyboard stores the name and ends ' +
        'the typing', `stored name "${name}", field ${released ? 'let go' : 'still focused'}`);
  await page.close();
}

module.exports = {
  name: 'the page on any screen, and by touch',
  run: async (kit) => {
    await kit.guarded('the picture is sharp on every screen', () => sharpEverywhere(kit));
    await kit.guarded('the game is played by touch', () => playedByTouch(kit));
    await kit.guarded('names are typed on any keyboard', () => namesOnAnyKeyboard(kit));
  },
};
