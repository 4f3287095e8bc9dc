// The page around the program, run before it: the game's package (fetched with
// a progress bar, unpacked into /game, its pictures decoded ahead), the "click
// to play" overlay that lets the browser start sound, the saves kept in the
// browser's storage (IndexedDB) under the game's "data/", the service worker
// that keeps the site for playing offline, and a plain message when the
// program cannot run or stops on an error.
'use strict';

(function() {
  var byId = function(id) { return document.getElementById(id); };
  var kGameFolder = '/game';
  var kDataFolder = '/game/data';
  var storageWorks = true;

  // Says once on the page that the saves are not kept, and plays on.
  function storageFailed() {
    if (!storageWorks) return;
    storageWorks = false;
    var notice = byId('notice');
    if (notice) {
      notice.textContent = 'This browser does not let the game keep its settings and high ' +
                           'scores: they last until the page is closed.';
      notice.hidden = false;
    }
  }

  // The program is built for WebAssembly with SIMD, which a browser without it
  // cannot compile: the page then says so rather than loading for ever. The
  // probe is the smallest module that uses SIMD: one function returning
  // i8x16.splat(0).
  var kSimdProbe = new Uint8Array([
    0, 0x61, 0x73, 0x6d, 1, 0, 0, 0,                    // magic and version
    1, 5, 1, 0x60, 0, 1, 0x7b,                          // type: () -> v128
    3, 2, 1, 0,                                         // one function of it
    0x0a, 8, 1, 6, 0, 0x41, 0, 0xfd, 0x0f, 0x0b         // i32.const 0, i8x16.splat
  ]);
  function browserRunsGame() {
    try {
      return typeof WebAssembly === 'object' && WebAssembly.validate(kSimdProbe);
    } catch (e) {
      return false;
    }
  }
  var kTooOld = 'This browser cannot run the game: it needs WebAssembly with SIMD, as in ' +
                'current Chrome, Edge, Firefox and Safari (16.4 or later).';

  // Ends the page's part: the covers give way to the message.
  var stopped = false;
  function stopWithMessage(text) {
    stopped = true;
    ['progress', 'overlay'].forEach(function(id) {
      var cover = byId(id);
      if (cover) cover.hidden = true;
    });
    var ended = byId('ended');
    if (ended) {
      ended.textContent = text;
      ended.hidden = false;
    }
  }
  var runsGame = browserRunsGame();
  if (!runsGame) stopWithMessage(kTooOld);
  Module['onAbort'] = function() {
    stopWithMessage(runsGame ? 'The game stopped on an error. Reload the page to try again.' :
                               kTooOld);
  };

  // The saves live in the browser's IndexedDB, one record a file, keyed by
  // its path, in the layout of Emscripten's IDBFS (so that what earlier
  // versions of the page kept is found): database "/game/data", store
  // FILE_DATA, records {timestamp, mode, contents}. They are read into the
  // data folder once, before the program starts; afterwards every file the
  // game finishes writing is put back on its own, and a file the game
  // removes (a recording of a game no longer kept) leaves the store too. A
  // file the game has neither written nor removed stays as it was.
  var kStoreName = 'FILE_DATA';
  var kStoreVersion = 21;
  var store = null;        // the open database, once the saves are read
  var storing = false;     // a save is on its way to the store
  var waiting = {};        // paths that wait for the next save

  function openStore(done) {
    var request;
    try {
      request = window.indexedDB.open(kDataFolder, kStoreVersion);
    } catch (e) {
      done(e, null);
      return;
    }
    request.onupgradeneeded = function() {
      var db = request.result;
      var files = db.objectStoreNames.contains(kStoreName) ?
                      request.transaction.objectStore(kStoreName) :
                      db.createObjectStore(kStoreName);
      if (!files.indexNames.contains('timestamp')) {
        files.createIndex('timestamp', 'timestamp', {unique: false});
      }
    };
    request.onsuccess = function() { done(null, request.result); };
    request.onerror = function(event) {
      if (event && event.preventDefault) event.preventDefault();
      done(request.error || new Error('the storage cannot be opened'), null);
    };
  }

  // Puts one stored record into the data folder; a record that is not a
  // file of ours (a folder, a finished copy a save left behind, a damaged
  // entry) is passed over.
  function restore(path, entry) {
    if (typeof path !== 'string' || path.indexOf(kDataFolder + '/') !== 0) return;
    if (/(^|\/)\.\.?(\/|$)/.test(path.slice(kDataFolder.length + 1))) return;
    if (/\.tmp$/.test(path) || !entry || !FS.isFile(entry.mode)) return;
    var contents = entry.contents;
    if (contents instanceof ArrayBuffer) contents = new Uint8Array(contents);
    if (!(contents instanceof Uint8Array)) return;
    try {
      FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
      FS.writeFile(path, contents);
      FS.chmod(path, entry.mode & 0x1ff);
      var time = new Date(entry.timestamp).getTime();
      if (time > 0) FS.utime(path, time, time);
    } catch (e) {
      // one file that cannot be put back leaves the others
    }
  }

  // Reads every stored file into the data folder; `done(ok)`.
  function loadSaves(done) {
    openStore(function(error, db) {
      if (error) {
        done(false);
        return;
      }
      var found = [];
      try {
        var transaction = db.transaction([kStoreName], 'readonly');
        var cursor = transaction.objectStore(kStoreName).openCursor();
        cursor.onsuccess = function() {
          var at = cursor.result;
          if (!at) return;
          found.push([at.key, at.value]);
          at.continue();
        };
        transaction.oncomplete = function() {
          found.forEach(function(record) { restore(record[0], record[1]); });
          store = db;
          done(true);
        };
        transaction.onabort = function() { done(false); };
      } catch (e) {
        done(false);
      }
    });
  }

  // Puts the files waiting to be saved into the store, one transaction at a
  // time; files finished meanwhile go in the next. Files a failed save could
  // not keep wait again, for the game's next save.
  function save() {
    var paths = Object.keys(waiting);
    if (storing || !store || paths.length === 0) return;
    waiting = {};
    var entries = [];
    paths.forEach(function(path) {
      try {
        var stat = FS.stat(path);
        if (FS.isFile(stat.mode)) {
          entries.push([path, {timestamp: new Date(stat.mtime), mode: stat.mode,
                               contents: FS.readFile(path)}]);
        }
      } catch (e) {
        // gone since it was put in place: nothing to keep
      }
    });
    if (entries.length === 0) return;
    storing = true;
    var finished = function(ok) {
      storing = false;
      if (ok) {
        save();
        return;
      }
      entries.forEach(function(entry) { waiting[entry[0]] = true; });
      storageFailed();
    };
    try {
      var transaction = store.transaction([kStoreName], 'readwrite');
      var files = transaction.objectStore(kStoreName);
      entries.forEach(function(entry) { files.put(entry[1], entry[0]); });
      transaction.oncomplete = function() { finished(true); };
      transaction.onabort = function() { finished(false); };
    } catch (e) {
      finished(false);
    }
  }

  // Every save of the game replaces its file by renaming a finished copy
  // over it (the first visit's starter settings are put in place the same
  // way): the file is saved once it is in place, never a copy half written.
  // Saves made before the stored files are read, or after they could not
  // be, are not kept: they would put a file over one never read.
  function watchSaves() {
    var rename = FS.rename;
    FS.rename = function(from, to) {
      rename(from, to);
      var path;
      try {
        path = FS.lookupPath(to).path;
      } catch (e) {
        return;
      }
      if (path.indexOf(kDataFolder + '/') !== 0 || /\.tmp$/.test(path)) return;
      offerRecording(path);
      if (!store) return;
      waiting[path] = true;
      save();
    };
  }

  // A game's recording, as it is put in place after the game, is offered for
  // download under its own name until the next game's replaces it. The link
  // is the page's own: it never takes the focus.
  var kRecordings = kDataFolder + '/replays/';
  var offeredUrl = null;
  function offerRecording(path) {
    var name = path.slice(kRecordings.length);
    var link = byId('download');
    if (!link || path.indexOf(kRecordings) !== 0 || !/^[^/]+\.vxr$/.test(name)) return;
    var bytes;
    try {
      bytes = FS.readFile(path);
    } catch (e) {
      return;
    }
    if (offeredUrl) URL.revokeObjectURL(offeredUrl);
    offeredUrl = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.href = offeredUrl;
    link.download = name;
    link.title = name;
    link.hidden = false;
  }

  // A data file the game removes leaves the store, after any save of it
  // already on its way (IndexedDB runs the transactions in order).
  function watchRemovals() {
    var unlink = FS.unlink;
    FS.unlink = function(name) {
      var path = null;
      try {
        path = FS.lookupPath(name).path;
      } catch (e) {
        // not there: the unlink says so itself
      }
      unlink(name);
      if (!path || path.indexOf(kDataFolder + '/') !== 0 || /\.tmp$/.test(path)) return;
      delete waiting[path];
      if (!store) return;
      try {
        store.transaction([kStoreName], 'readwrite').objectStore(kStoreName).delete(path);
      } catch (e) {
        // the record stays; the game removes the file again on a later visit
      }
    };
  }

  function setUpFiles() {
    FS.mkdirTree(kDataFolder);
    // The program finds its game folder from its own path, as on Linux.
    FS.symlink(kGameFolder + '/vorlanx', '/proc/self/exe');
    addRunDependency('vorlanx-storage');
    loadSaves(function(ok) {
      if (!ok) storageFailed();
      removeRunDependency('vorlanx-storage');
    });
    watchSaves();
    watchRemovals();
    addRunDependency('vorlanx-package');
    // The offer to play waits for the pictures too, so that the game starts
    // at once on the click.
    unpacked.then(function(files) {
      writeGameFiles(files);
      return Promise.all([soundsDecoded, decoding]);
    }).then(function(done) {
      writeGameFiles(done[0]);
      removeRunDependency('vorlanx-package');
    }, function(error) {
      stopWithMessage(error && error.vorlanxMessage ? error.vorlanxMessage : kNotLoaded);
    });
    clickPending = true;
    addRunDependency('vorlanx-click');
  }

  // The face of the game's text, from the package.
  function loadFont() {
    try {
      var bytes = FS.readFile(kGameFolder + '/fonts/DejaVuSans-Bold.ttf');
      var face = new FontFace('Vorlanx Sans', bytes, {weight: 'bold'});
      return face.load().then(function(loaded) { document.fonts.add(loaded); },
                              function() {});
    } catch (e) {
      return Promise.resolve();
    }
  }

  // The audio context, made on the click so that the browser lets it sound;
  // none when the browser has no Web Audio (the game then runs silent).
  function startAudio() {
    var AudioContextType = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextType) return Promise.resolve();
    var context;
    try {
      context = new AudioContextType({latencyHint: 'interactive'});
      context.resume();
    } catch (e) {
      return Promise.resolve();
    }
    Module['vorlanxAudio'] = context;
    if (!context.audioWorklet) return Promise.resolve();
    return context.audioWorklet.addModule('vorlanx-audio.js').then(
        function() { Module['vorlanxWorklet'] = true; }, function() {});
  }

  // The game's files come in one gzip package (its name and size are written
  // in when the site is made): the length of its index (32 bits, little
  // endian), the index (JSON: [[path, size], ...]; a sound sent as MP3 has a
  // third item, see decodeSound) and the files' bytes in that order. It is
  // unpacked as it arrives; each picture goes to the browser's decoder at
  // once, on another thread, and the program's reads of it find the pixels
  // waiting (Module.vorlanxDecoded, by the file's contents; see pictures.js).
  var kPackage = 'vorlanx.pack';
  var kPackageBytes = Number('@VORLANX_PACKAGE_BYTES@');
  var kNotLoaded = 'The game could not be loaded. Check the connection and reload the page.';
  var kNoUnpacking = 'This browser cannot unpack the game: it needs a current Chrome, Edge, ' +
                     'Firefox (113 or later) or Safari (16.4 or later).';
  var kNoSounds = 'This browser cannot decode the game\'s sounds: it needs a current Chrome, ' +
                  'Edge, Firefox or Safari (16.4 or later).';

  // The bar shows the package's bytes received and its sounds' bytes
  // decoded, of both.
  var received = 0;
  var soundBytes = {total: 0, decoded: 0};
  function showProgress() {
    var bar = byId('progress-bar');
    var share = (received + soundBytes.decoded) / (kPackageBytes + soundBytes.total);
    if (bar && share >= 0) bar.value = Math.min(1, share);
  }

  // Feeds the package's bytes through `take(path, bytes, form)` file by file
  // (`form` is the index's third item, if any); `onIndex(index)` once the
  // index is read.
  function unpacker(take, onIndex) {
    var stage = 'length';
    var index = null;
    var next = 0;
    var target = new Uint8Array(4);
    var filled = 0;
    var done = false;
    function finished() {
      if (stage === 'length') {
        var length = target[0] | target[1] << 8 | target[2] << 16 | target[3] << 24;
        stage = 'index';
        target = new Uint8Array(length >>> 0);
      } else {
        if (stage === 'index') {
          index = JSON.parse(new TextDecoder().decode(target));
          stage = 'files';
          onIndex(index);
        } else {
          take(index[next][0], target, index[next][2]);
          ++next;
        }
        if (next === index.length) {
          done = true;
          target = null;
          return;
        }
        target = new Uint8Array(index[next][1]);
      }
      filled = 0;
    }
    return {
      feed: function(chunk) {
        var at = 0;
        while (!done) {
          if (filled === target.length) {
            finished();
            continue;
          }
          if (at === chunk.length) return;
          var count = Math.min(target.length - filled, chunk.length - at);
          target.set(chunk.subarray(at, at + count), filled);
          filled += count;
          at += count;
        }
        if (at < chunk.length) throw new Error('the package runs on past its files');
      },
      done: function() {
        if (!done && filled === target.length) finished();
        return done;
      },
    };
  }

  var decoded = Module['vorlanxDecoded'] = new Map();
  var decodes = [];
  function decodeAhead(bytes) {
    if (!Module['vorlanxDecode']) return;
    decodes.push(Module['vorlanxDecode'](bytes).then(function(image) {
      if (!image) return;
      var kept = decoded.get(image.key);
      if (kept) ++kept.files;  // another file with the same contents
      else decoded.set(image.key, {image: image, files: 1});
    }));
  }

  // The 16-bit sounds come as MP3 (make_site.py): each is decoded as soon as
  // it arrives, by Web Audio at the file's own rate (so nothing is
  // resampled), into the WAV file it was made from: its own bytes before and
  // after its samples (`form.head` and `form.tail` bytes, in front of the MP3
  // in the package) around exactly `form.frames` frames of 16-bit PCM. The
  // MP3 starts late by the encoder's delay (from its LAME tag) and the
  // decoder's: a browser that reads the tag cuts them, and the padding at the
  // end, itself; one that does not leaves all its frames, and the page cuts
  // them, so that a sound starts on its first sample and a loop meets itself
  // at the seam.
  var soundDecodes = [];
  var soundContexts = {};
  var soundsFrom = 0;
  function decodeSound(path, bytes, form) {
    if (!soundsFrom) soundsFrom = performance.now();
    var mp3 = bytes.slice(form.head + form.tail);
    var decode = new Promise(function(resolve, reject) {
      var Offline = window.OfflineAudioContext || window.webkitOfflineAudioContext;
      if (typeof Offline !== 'function') throw new Error('no OfflineAudioContext');
      var key = form.channels + '/' + form.rate;
      var context = soundContexts[key] ||
                    (soundContexts[key] = new Offline(form.channels, 1, form.rate));
      // The callbacks, which every browser has; the promise some also return
      // is left alone.
      var promise = context.decodeAudioData(mp3.buffer, resolve, reject);
      if (promise && promise.catch) promise.catch(function() {});
    }).then(function(decoded) {
      return soundFile(bytes, form, decoded);
    }).then(function(file) {
      soundBytes.decoded += bytes.length;
      showProgress();
      return [path, file];
    }).catch(function() {
      return [path, null];  // not decoded, or a form that does not fit its bytes
    });
    soundDecodes.push(decode);
  }

  // Where the sound's first sample lies in what the browser decoded.
  function soundStart(form, length) {
    var frames = form.mp3Frames * form.frameSamples;
    var delay = form.delay + form.decoderDelay;
    if (length === frames) return delay;  // nothing cut
    if (length === frames + form.frameSamples) return form.frameSamples + delay;  // tag played
    return 0;  // cut as the tag says
  }

  // A promise of the WAV file of a decoded sound (an AudioBuffer). Its
  // samples as 16-bit PCM, written in the machine's byte order, which is
  // little endian on every machine a browser runs on, as WAV files are; a
  // stretch of them a task, so that the page answers in between.
  var kFramesAtOnce = 65536;
  function soundFile(bytes, form, decoded) {
    var channels = form.channels;
    var frames = form.frames;
    var start = soundStart(form, decoded.length);
    var count = Math.max(0, Math.min(frames, decoded.length - start));
    var pcm = new Int16Array(frames * channels);
    var sources = [];
    for (var c = 0; c < channels; ++c) {
      sources.push(decoded.getChannelData(Math.min(c, decoded.numberOfChannels - 1)));
    }
    function convert(from) {
      var to = Math.min(count, from + kFramesAtOnce);
      for (var c = 0; c < channels; ++c) {
        var source = sources[c];
        for (var i = from; i < to; ++i) {
          var value = Math.round(source[start + i] * 32768);
          pcm[i * channels + c] = value > 32767 ? 32767 : value < -32768 ? -32768 : value;
        }
      }
      if (to < count) return nextTask().then(function() { return convert(to); });
      var file = new Uint8Array(form.head + pcm.byteLength + form.tail);
      file.set(bytes.subarray(0, form.head));
      file.set(new Uint8Array(pcm.buffer), form.head);
      file.set(bytes.subarray(form.head, form.head + form.tail), form.head + pcm.byteLength);
      return file;
    }
    return Promise.resolve(0).then(convert);
  }

  // A promise of the package's files, [[path, bytes], ...], but for the
  // sounds decodeSound takes.
  function loadPackage() {
    if (typeof DecompressionStream !== 'function' || typeof ReadableStream !== 'function') {
      var refused = new Error('no DecompressionStream');
      refused.vorlanxMessage = kNoUnpacking;
      return Promise.reject(refused);
    }
    var files = [];
    var unpack = unpacker(function(path, bytes, form) {
      if (form && form.codec === 'mp3') {
        decodeSound(path, bytes, form);
        return;
      }
      files.push([path, bytes]);
      if (/\.bmp$/i.test(path)) decodeAhead(bytes);
    }, function(index) {
      index.forEach(function(entry) {
        if (entry[2] && entry[2].codec === 'mp3') soundBytes.total += entry[1];
      });
    });
    return fetch(kPackage).then(function(response) {
      if (!response.ok || !response.body) throw new Error('package: ' + response.status);
      var source = response.body.getReader();
      var left = new Uint8Array(0);
      var counted = new ReadableStream({
        pull: function(controller) {
          if (left.length) {
            // At most 64 KiB at a time into the decompressor, whose work on
            // a chunk is done at once.
            var piece = left.subarray(0, 65536);
            left = left.subarray(piece.length);
            controller.enqueue(piece);
            return;
          }
          return source.read().then(function(step) {
            if (step.done) {
              controller.close();
              return;
            }
            received += step.value.length;
            showProgress();
            var piece = step.value.subarray(0, 65536);
            left = step.value.subarray(piece.length);
            controller.enqueue(piece);
          });
        },
      });
      var reader = counted.pipeThrough(new DecompressionStream('gzip')).getReader();
      var since = performance.now();
      return (function pump() {
        return reader.read().then(function(step) {
          if (step.done) {
            if (!unpack.done()) throw new Error('the package ends before its files');
            return files;
          }
          unpack.feed(step.value);
          // The unpacking runs in short stretches, letting the page answer
          // in between.
          if (performance.now() - since < 8) return pump();
          return nextTask().then(function() {
            since = performance.now();
            return pump();
          });
        });
      })();
    });
  }

  // A promise kept in a task of its own, after what the page has waiting.
  function nextTask() {
    return new Promise(function(resolve) {
      var channel = new MessageChannel();
      channel.port1.onmessage = function() {
        channel.port1.close();
        resolve();
      };
      channel.port2.postMessage(0);
    });
  }

  // Puts the package's files into /game. The file system keeps the very
  // arrays (nothing is copied) and the page lets go of its list.
  function writeGameFiles(files) {
    files.forEach(function(file) {
      var path = file[0];
      var folder = path.slice(0, path.lastIndexOf('/'));
      if (folder) FS.mkdirTree(folder);
      FS.writeFile(path, file[1], {canOwn: true});
    });
    files.length = 0;
  }

  var unpacked = runsGame ? loadPackage() : new Promise(function() {});
  // Every picture decoded ahead, or failed.
  var decoding = unpacked.then(function() {
    return Promise.all(decodes).then(function() { decodes = []; });
  }).catch(function() {});
  // The sounds' WAV files, [[path, bytes], ...]. One that cannot be decoded
  // is left out, as a missing file is; when none can be, the browser cannot
  // decode MP3 and the game does not start without its sounds.
  var soundsDecoded = unpacked.then(function() {
    return Promise.all(soundDecodes);
  }).then(function(sounds) {
    soundDecodes = [];
    soundContexts = {};
    var made = sounds.filter(function(sound) { return sound[1] !== null; });
    if (sounds.length && !made.length) {
      var refused = new Error('no sound decoded');
      refused.vorlanxMessage = kNoSounds;
      throw refused;
    }
    if (sounds.length) {
      try {
        performance.measure('vorlanx-sounds', {start: soundsFrom, end: performance.now()});
      } catch (e) {
        // a browser without measures of its own
      }
    }
    return made;
  });
  soundsDecoded.catch(function() {});  // told of where the files are written

  // The service worker keeps this build's files for a visit without the
  // network. It starts once the page has all it needs, so that it takes the
  // files the browser has just loaded instead of fetching them again.
  function keepForOffline() {
    if (!('serviceWorker' in navigator)) return;
    try {
      navigator.serviceWorker.register('vorlanx-sw.js').catch(function() {});
    } catch (e) {
      // no service worker here (a page that is not served securely)
    }
  }

  function offerToPlay() {
    if (stopped) return;
    var overlay = byId('overlay');
    var progress = byId('progress');
    if (progress) progress.hidden = true;
    keepForOffline();
    if (!overlay) return;
    overlay.hidden = false;
    // A button: Enter and Space start the game as a click does.
    overlay.focus();
    overlay.addEventListener('click', function start() {
      overlay.removeEventListener('click', start);
      overlay.hidden = true;
      Promise.all([startAudio(), loadFont(), decoding]).then(function() {
        clickPending = false;
        removeRunDependency('vorlanx-click');
      });
    });
  }

  var offered = false;
  var clickPending = false;
  Module['monitorRunDependencies'] = function(left) {
    // Only the click is left: everything is downloaded and ready.
    if (left === 1 && !offered && clickPending) {
      offered = true;
      offerToPlay();
    }
  };
  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(setUpFiles);
})();
