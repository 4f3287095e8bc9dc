// The sounds in the browser: the 16-bit WAV files travel in the package as
// MP3 and the page decodes each back into a WAV file of the same form and
// length before the game starts. Each decoded file is held against the one
// the site was made from: the same bytes around the samples, the same count
// of them, samples that differ only by what the codec leaves out and come
// at the same time (no delay). A made-up tune that loops (periodic over its
// length) shows its seam, and a browser that cannot decode is told so.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');

const kPrefix = '/games/vorlanx/';
// The most the RMS of the difference may be against the signal's. MP3 keeps
// a sound's spectrum, not the waveform of its noise (explosions come out
// near -8 dB, tones under -25 dB): for the game's sounds the bound only
// rules out what no codec does (a shift, a flipped sign or channel: 0 dB or
// more); the made-up tune and effect, tones at a high rate, are held closer.
const kMaxErrorDb = -5;
const kMadeUpErrorDb = -20;
// The most the level may differ on average, in dB, over the 10 ms blocks
// where the original is above -40 dBFS: the part of a sound MP3 does keep.
const kMaxLevelDb = 1.5;
const kMpegRates = [8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000];
const kMaxLag = 2400;  // samples looked at each way for a delay
const kSeamFrames = 64;  // frames each side of the seam
const kSeamLevel = 0.03;  // RMS of full scale (-30 dB)
// The most the difference may be at the seam: the codec is less exact at a
// sound's very ends, but a gap or a shift there makes it as loud as the
// signal (0 dB).
const kSeamMaxDb = -10;

// The layout of a WAV file that the site sends as MP3 (16-bit PCM, one or
// two channels, at a rate of MP3's, its data whole), or null.
function wavLayout(data) {
  if (data.length < 12 || data.toString('latin1', 0, 4) !== 'RIFF' ||
      data.toString('latin1', 8, 12) !== 'WAVE') {
    return null;
  }
  let fmt = null;
  for (let at = 12; at + 8 <= data.length;) {
    const kind = data.toString('latin1', at, at + 4);
    const size = data.readUInt32LE(at + 4);
    const body = at + 8;
    if (kind === 'fmt ' && size >= 16 && body + 16 <= data.length) {
      fmt = {tag: data.readUInt16LE(body), channels: data.readUInt16LE(body + 2),
             rate: data.readUInt32LE(body + 4), align: data.readUInt16LE(body + 12),
             bits: data.readUInt16LE(body + 14)};
    } else if (kind === 'data') {
      if (!fmt || body + size > data.length || fmt.tag !== 1 || fmt.bits !== 16 ||
          ![1, 2].includes(fmt.channels) || !kMpegRates.includes(fmt.rate) ||
          fmt.align !== 2 * fmt.channels || size === 0 || size % fmt.align) {
        return null;
      }
      return {channels: fmt.channels, start: body, end: body + size};
    }
    at = body + size + (size & 1);
  }
  return null;
}

// A WAV file's samples, interleaved, as floats of full scale 1.
function samples(data, layout) {
  const out = new Float32Array((layout.end - layout.start) / 2);
  for (let i = 0; i < out.length; ++i) out[i] = data.readInt16LE(layout.start + 2 * i) / 32768;
  return out;
}

// A decoded file against its original: header and tail bytes, length, the
// difference's RMS against the signal's (dB), the lag of the best
// cross-correlation around the loudest moment, and the difference's RMS
// against the signal's where the sound meets itself as it loops (its last
// frames and its first; null where they are quieter than kSeamLevel, as the
// ends of sounds that do not loop are, whose error says nothing of a seam).
function compare(original, decoded) {
  const layout = wavLayout(original);
  const same = decoded.length === original.length &&
               decoded.subarray(0, layout.start).equals(original.subarray(0, layout.start)) &&
               decoded.subarray(layout.end).equals(original.subarray(layout.end));
  if (!same) return {same};
  const a = samples(original, layout);
  const b = samples(decoded, layout);
  const channels = layout.channels;
  let signal = 0;
  let error = 0;
  for (let i = 0; i < a.length; ++i) {
    signal += a[i] * a[i];
    error += (a[i] - b[i]) * (a[i] - b[i]);
  }
  const frames = a.length / channels;
  const mono = (x, frame) => {
    let sum = 0;
    for (let c = 0; c < channels; ++c) sum += x[frame * channels + c];
    return sum;
  };
  // The window starts just before the sound first reaches a tenth of its
  // peak: its onset, which a periodic sound's later stretches lack.
  let peak = 0;
  for (let f = 0; f < frames; ++f) peak = Math.max(peak, Math.abs(mono(a, f)));
  let onset = 0;
  while (onset < frames && Math.abs(mono(a, onset)) < peak / 10) ++onset;
  const window = Math.min(4096, frames);
  const from = Math.max(0, Math.min(frames - window, onset - 256));
  // Normalised by the decoded stretch's own power, so that a lag into a
  // louder part does not win by its loudness.
  let lag = 0;
  let best = -Infinity;
  for (let d = -kMaxLag; d <= kMaxLag; ++d) {
    let sum = 0;
    let power = 0;
    for (let f = from; f < from + window; ++f) {
      if (f + d < 0 || f + d >= frames) continue;
      const v = mono(b, f + d);
      sum += mono(a, f) * v;
      power += v * v;
    }
    const score = power > 0 ? sum / Math.sqrt(power) : -Infinity;
    if (score > best) {
      best = score;
      lag = d;
    }
  }
  // The level in blocks of 10 ms where the original is above -40 dBFS: the
  // mean of the decoded's difference from it, in dB.
  const block = 441;
  let levelSum = 0;
  let blocks = 0;
  for (let f = 0; f + block <= frames; f += block) {
    let pa = 0;
    let pb = 0;
    for (let i = f * channels; i < (f + block) * channels; ++i) {
      pa += a[i] * a[i];
      pb += b[i] * b[i];
    }
    if (pa / (block * channels) < 1e-4) continue;
    levelSum += Math.abs(10 * Math.log10(Math.max(pb, 1e-12) / pa));
    ++blocks;
  }
  let seamSignal = 0;
  let seamError = 0;
  const side = Math.min(kSeamFrames, frames) * channels;
  for (const i of [...Array(side).keys()].flatMap((k) => [k, a.length - 1 - k])) {
    seamSignal += a[i] * a[i];
    seamError += (a[i] - b[i]) * (a[i] - b[i]);
  }
  const db = (e, s) => 10 * Math.log10(e / Math.max(s, 1e-12));
  return {same, errorDb: db(error, signal), lag, frames, levelDb: blocks ? levelSum / blocks : 0,
          seamDb: seamSignal >= kSeamLevel ** 2 * 2 * side ? db(seamError, seamSignal) : null};
}

// Serves `folder` under kPrefix on a port of its own.
function serveFolder(kit, folder) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(request.url.split('?')[0]).slice(kPrefix.length) ||
                 'index.html';
    const file = path.join(folder, name);
    if (!request.url.startsWith(kPrefix) || name.includes('/') || !fs.existsSync(file)) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {'Content-Type': kit.kTypes[path.extname(file)] ||
                                             'application/octet-stream'});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(
      {server, origin: `http://127.0.0.1:${server.address().port}`})));
}

// Opens the page and waits for the offer to play (or the page's message);
// `prepare` may change the page before it loads.
async function loadPage(kit, origin, prepare = null) {
  const page = await kit.browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  if (prepare) await prepare(page);
  await page.goto(origin + kPrefix, {waitUntil: 'load'});
  await page.waitForSelector('#overlay:not([hidden]), #ended:not([hidden])', {timeout: 60000});
  page.errors = errors;
  return page;
}

// The page's copy of a file in its file system, or null.
async function pageFile(page, name) {
  const text = await page.evaluate((name) => {
    try {
      const bytes = FS.readFile(name);
      let text = '';
      for (let i = 0; i < bytes.length; i += 32768) {
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 32768));
      }
      return btoa(text);
    } catch (e) {
      return null;
    }
  }, name);
  return text === null ? null : Buffer.from(text, 'base64');
}

// Decodes every MP3 sound of the site at `origin` (a package in `site`)
// and compares it with its original in the folder `sounds`; `prepare(page,
// files)` may change the page before it loads.
async function decodedAlike(kit, origin, site, sounds, prepare = null) {
  const packed = fs.readFileSync(path.join(site, kit.siteFile('vorlanx.pack', site)));
  const files = kit.readPackage(packed);
  const page = await loadPage(kit, origin, prepare && ((page) => prepare(page, files)));
  const results = [];
  for (const [name, form] of files.forms) {
    if (form.codec !== 'mp3') continue;
    const original = fs.readFileSync(path.join(sounds, name.slice('/game/sounds/'.length)));
    const decoded = await pageFile(page, name);
    results.push({name: path.basename(name), channels: form.channels,
                  ...(decoded ? compare(original, decoded) : {same: false})});
  }
  const measure = await page.evaluate(() => {
    const entry = performance.getEntriesByName('vorlanx-sounds')[0];
    return entry ? {start: entry.startTime, duration: entry.duration} : null;
  });
  const offered = await page.evaluate(() => !document.getElementById('overlay').hidden);
  await page.close();
  return {files, results, measure, offered, errors: page.errors};
}

function summary(results) {
  const worst = (key) => results.reduce((a, b) => (b[key] > a[key] ? b : a), results[0]);
  const error = worst('errorDb');
  const level = worst('levelDb');
  const lags = results.filter((r) => r.lag !== 0).map((r) => `${r.name} ${r.lag}`);
  return `${results.length} sounds; difference at worst ${error.errorDb.toFixed(1)} dB ` +
         `(${error.name}), level off by ${level.levelDb.toFixed(2)} dB on average at worst ` +
         `(${level.name}); best lag 0 but for [${lags.join(', ')}]`;
}

// Installed before the page's scripts: the browser's MP3 decoder made into
// one that does not read the LAME tag, which leaves the encoder's and its
// own delay in front and the padding at the end, and with `tagFrame` plays
// the tag's frame as one of silence too. `forms` are the sounds' forms by
// the size of their MP3.
function uncutDecoder(forms, tagFrame) {
  const decode = OfflineAudioContext.prototype.decodeAudioData;
  OfflineAudioContext.prototype.decodeAudioData = function(data, done, failed) {
    const form = forms[data.byteLength];
    const context = this;
    return decode.call(this, data, (cut) => {
      const frame = tagFrame ? form.frameSamples : 0;
      const front = frame + form.delay + form.decoderDelay;
      const length = frame + form.mp3Frames * form.frameSamples;
      const whole = context.createBuffer(cut.numberOfChannels, length, cut.sampleRate);
      for (let c = 0; c < cut.numberOfChannels; ++c) {
        whole.copyToChannel(cut.getChannelData(c).subarray(0, whole.length - front), c, front);
      }
      done(whole);
    }, failed);
  };
}

// A made-up tune of `seconds` at 44.1 kHz: stereo chords whose frequencies
// fit the length a whole number of times, so that it loops without a seam;
// or (mono) an effect that starts at full strength on its first sample.
function madeUpWav(seconds, channels) {
  const rate = 44100;
  const frames = Math.round(seconds * rate);
  const data = Buffer.alloc(44 + frames * channels * 2);
  data.write('RIFF', 0, 'latin1');
  data.writeUInt32LE(data.length - 8, 4);
  data.write('WAVEfmt ', 8, 'latin1');
  data.writeUInt32LE(16, 16);
  data.writeUInt16LE(1, 20);
  data.writeUInt16LE(channels, 22);
  data.writeUInt32LE(rate, 24);
  data.writeUInt32LE(rate * channels * 2, 28);
  data.writeUInt16LE(channels * 2, 32);
  data.writeUInt16LE(16, 34);
  data.write('data', 36, 'latin1');
  data.writeUInt32LE(frames * channels * 2, 40);
  for (let f = 0; f < frames; ++f) {
    const t = f / frames;  // of the whole length
    for (let c = 0; c < channels; ++c) {
      let v;
      if (channels === 2) {
        v = 0;
        for (const [cycles, level] of [[660, 0.2], [832, 0.15], [990, 0.12], [3960, 0.05]]) {
          v += level * Math.sin(2 * Math.PI * cycles * t + c * 0.7 * cycles);
        }
      } else {
        v = 0.7 * Math.exp(-f / 4000) * Math.cos(2 * Math.PI * f * (400 + f * 0.05) / rate);
      }
      data.writeInt16LE(Math.round(v * 32767), 44 + 2 * (f * channels + c));
    }
  }
  return data;
}

// A site of the build's program and pictures with only the two made-up
// sounds, made by make_site.py into a folder of its own.
function madeUpSite(kit) {
  const cache = fs.readFileSync(path.join(kit.webBuild, 'CMakeCache.txt'), 'utf8');
  const setting = (name) => new RegExp(`^${name}:[A-Z]+=(.*)$`, 'm').exec(cache)[1];
  const source = path.join(__dirname, '..', '..', '..');
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlanx-sounds-'));
  const sounds = path.join(work, 'sounds');
  fs.mkdirSync(sounds);
  fs.writeFileSync(path.join(sounds, 'loop.WAV'), madeUpWav(3, 2));
  fs.writeFileSync(path.join(sounds, 'bang.WAV'), madeUpWav(0.5, 1));
  const host = setting('VORLANX_HOST_GAME_DIR');
  const out = path.join(work, 'site');
  childProcess.execFileSync('python3', [
    path.join(source, 'src/platform/web/make_site.py'), path.join(kit.webBuild, 'stage'),
    path.join(source, 'src/platform/web'), path.join(host, 'pics'), sounds,
    setting('VORLANX_FONT_FILE'), path.join(source, 'src/persist/starter-settings.qsv'),
    path.join(source, 'dist/vorlanx.svg'), path.join(source, 'LICENSE'), out],
  {encoding: 'utf8'});
  return {work, sounds, out};
}

module.exports = {
  name: 'the sounds decoded from MP3',
  run: async (kit) => {
    const {check, figures} = kit;
    const cache = fs.readFileSync(path.join(kit.webBuild, 'CMakeCache.txt'), 'utf8');
    const hostSounds = path.join(/^VORLANX_HOST_GAME_DIR:[A-Z]+=(.*)$/m.exec(cache)[1], 'sounds');

    // The build's own sounds: the 16-bit ones as MP3, any other as it is.
    const real = await decodedAlike(kit, kit.origin, kit.site, hostSounds);
    const misplaced = [];
    for (const name of fs.readdirSync(hostSounds)) {
      const original = fs.readFileSync(path.join(hostSounds, name));
      const packed = real.files.get(`/game/sounds/${name}`);
      const form = real.files.forms.get(`/game/sounds/${name}`);
      const wanted = wavLayout(original) !== null;
      if (!packed || wanted !== Boolean(form) || (!form && !packed.equals(original))) {
        misplaced.push(name);
      }
    }
    check(misplaced.length === 0, 'the package holds each 16-bit sound as MP3 and any other ' +
          'file as it is', `${real.results.length} as MP3; wrong: [${misplaced.join(', ')}]`);
    if (real.results.length) {
      const unlike = real.results.filter((r) => !r.same).map((r) => r.name);
      check(unlike.length === 0, 'each decoded sound has its original\'s header and sample ' +
            'count exactly', `differ: [${unlike.join(', ')}]`);
      const alike = real.results.filter((r) => r.same);
      const off = alike.filter((r) => r.errorDb > kMaxErrorDb || r.levelDb > kMaxLevelDb ||
                                      r.lag !== 0);
      check(alike.length > 0 && off.length === 0, 'each decoded sound is its original as MP3 ' +
            `keeps it (difference under ${kMaxErrorDb} dB, level within ${kMaxLevelDb} dB) and ` +
            'without delay', alike.length ? summary(alike) : 'none');
      // The music is what loops.
      const seams = alike.filter((r) => r.seamDb !== null && r.channels > 1);
      const worstSeam = seams.reduce((a, b) => (b.seamDb > a.seamDb ? b : a), seams[0]);
      check(seams.every((r) => r.seamDb <= kSeamMaxDb), 'no decoded tune gains a step where ' +
            `it loops: the difference there stays under ${kSeamMaxDb} dB`,
            `${seams.length} with sound at the seam` + (worstSeam ? `, the worst ` +
            `${worstSeam.name} at ${worstSeam.seamDb.toFixed(1)} dB` : ''));
      check(real.errors.length === 0, 'no error on the console while the sounds are decoded',
            real.errors.slice(0, 3).join(' | '));
      const kinds = {};
      for (const r of real.results) {
        const kind = r.channels > 1 ? 'music' : 'effects';
        const mp3 = real.files.get(`/game/sounds/${r.name}`).length;
        kinds[kind] = kinds[kind] || {count: 0, bytes: 0, worst: -Infinity};
        kinds[kind].count++;
        kinds[kind].bytes += mp3;
        kinds[kind].worst = Math.max(kinds[kind].worst, r.errorDb || 0);
      }
      figures.sounds = Object.entries(kinds).map(([kind, k]) =>
        `${k.count} ${kind} ${(k.bytes / 1e6).toFixed(2)} MB as MP3 (worst ` +
        `${k.worst.toFixed(1)} dB)`).join(', ') + (real.measure ?
        `; decoded by ${(real.measure.start + real.measure.duration).toFixed(0)} ms from ` +
        `navigation, ${real.measure.duration.toFixed(0)} ms from the first MP3 received` : '');
    }

    // The made-up tune and effect: alike, and the tune's seam as clean as
    // its original's.
    const madeUp = madeUpSite(kit);
    const {server, origin} = await serveFolder(kit, madeUp.out);
    try {
      // Decoders that cut the delay as the tag says (as this browser's does)
      // or not: each sound starts on its first sample.
      const decoders = [['cut as the tag says', null], ['left whole', false],
                        ['left whole, the tag frame played', true]];
      for (const [decoder, tagFrame] of decoders) {
        const prepare = tagFrame === null ? null : (page, files) => {
          const forms = {};
          for (const [name, form] of files.forms) {
            forms[files.get(name).length - form.head - form.tail] = form;
          }
          return page.evaluateOnNewDocument(uncutDecoder, forms, tagFrame);
        };
        const made = await decodedAlike(kit, origin, madeUp.out, madeUp.sounds, prepare);
        const loop = made.results.find((r) => r.name === 'loop.WAV') || {};
        const bang = made.results.find((r) => r.name === 'bang.WAV') || {};
        check(made.results.length === 2 && loop.same && bang.same && loop.lag === 0 &&
              bang.lag === 0 && loop.errorDb < kMadeUpErrorDb && bang.errorDb < kMadeUpErrorDb &&
              loop.seamDb < kMadeUpErrorDb,
              `a made-up looping tune and effect from an MP3 decoder that is ${decoder}: alike, ` +
              'on time, the tune\'s seam as its original\'s',
              made.results.map((r) => `${r.name}: ${r.same ? `${r.errorDb.toFixed(1)} dB, lag ` +
                                       `${r.lag}, at the seam ${r.seamDb.toFixed(1)} dB` :
                                                            'differs'}`).join('; '));
      }

      // A package whose effect's MP3 is damaged: the effect is left out, as
      // a missing file is, and the tune is made as before.
      const packName = path.join(madeUp.out, kit.siteFile('vorlanx.pack', madeUp.out));
      const files = kit.readPackage(fs.readFileSync(packName));
      const bang = files.get('/game/sounds/bang.WAV');
      const form = files.forms.get('/game/sounds/bang.WAV');
      const damaged = Buffer.from(bang);
      damaged.fill(0x5a, form.head + form.tail);
      files.set('/game/sounds/bang.WAV', damaged);
      fs.writeFileSync(packName, kit.writePackage(files));
      // (The site's service worker would answer with the package it keeps.)
      const broken = await decodedAlike(kit, origin, madeUp.out, madeUp.sounds,
                                        (page) => page.setBypassServiceWorker(true));
      const left = broken.results.map((r) => `${r.name}: ${r.same ? 'made' : 'left out'}`);
      check(broken.results.length === 2 && broken.results.every((r) => r.same === (r.name ===
            'loop.WAV')) && broken.offered && broken.errors.length === 0,
            'a damaged MP3 leaves its sound out and the game is offered with the others',
            `${left.join(', ')}; offered to play: ${broken.offered}; ` +
            `errors: [${broken.errors.slice(0, 2).join(' | ')}]`);

      // A browser that cannot decode sounds is told so, and not offered a
      // silent game.
      const refused = await loadPage(kit, origin, (page) => page.evaluateOnNewDocument(() => {
        delete window.OfflineAudioContext;
        delete window.webkitOfflineAudioContext;
      }));
      const told = await refused.evaluate(() => {
        const ended = document.getElementById('ended');
        return {text: ended.hidden ? '' : ended.textContent,
                offered: !document.getElementById('overlay').hidden};
      });
      await refused.screenshot({path: path.join(os.tmpdir(), 'vorlanx-web-no-sound-decoder.png')});
      await refused.close();
      check(/cannot decode the game's sounds/.test(told.text) && !told.offered,
            'a browser that cannot decode the sounds is told so on the page',
            `"${told.text}", offered to play: ${told.offered}`);
    } finally {
      server.close();
      fs.rmSync(madeUp.work, {recursive: true, force: true});
    }
  },
};
