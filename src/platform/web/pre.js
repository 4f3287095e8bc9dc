// The page around the program, run before it: the download's progress bar,
// the "click to play" overlay that lets the browser start sound, the saves
// kept in the browser's storage (IndexedDB) under the game's "data/", and a
// plain message when the program cannot run or stops on an error.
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
  // game finishes writing is put back on its own. Nothing is ever deleted
  // from the store: a file the game has not written stays as it was.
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
  // time; files finished meanwhile go in the next.
  function save() {
    var paths = Object.keys(waiting);
    if (storing || !store || paths.length === 0) return;
    waiting = {};
    storing = true;
    var finished = function(ok) {
      storing = false;
      if (!ok) storageFailed();
      save();
    };
    try {
      var transaction = store.transaction([kStoreName], 'readwrite');
      var files = transaction.objectStore(kStoreName);
      paths.forEach(function(path) {
        var stat = FS.stat(path);
        if (!FS.isFile(stat.mode)) return;
        files.put({timestamp: new Date(stat.mtime), mode: stat.mode, contents: FS.readFile(path)},
                  path);
      });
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
      if (!store) return;
      waiting[path] = true;
      save();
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

  // The browser decodes pictures on other threads, many at once: every
  // picture of the package is decoded while the player is still to click,
  // and the program's reads of them find the pixels waiting
  // (Module.vorlanxDecoded, by the file's contents; see library.js).
  function decodeAhead() {
    var decoded = Module['vorlanxDecoded'] = new Map();
    var files = [];
    (function walk(folder) {
      FS.readdir(folder).forEach(function(name) {
        if (name === '.' || name === '..') return;
        var file = folder + '/' + name;
        if (FS.isDir(FS.stat(file).mode)) walk(file);
        else if (/\.bmp$/i.test(name)) files.push(file);
      });
    })(kGameFolder + '/pics');
    return Promise.all(files.map(function(file) {
      var bytes = FS.readFile(file);
      return Module['vorlanxDecode'](bytes).then(function(image) {
        if (image) decoded.set(Module['vorlanxPictureKey'](bytes), image);
      });
    })).catch(function() {});
  }

  function offerToPlay() {
    if (stopped) return;
    var overlay = byId('overlay');
    var progress = byId('progress');
    if (progress) progress.hidden = true;
    if (!overlay) return;
    overlay.hidden = false;
    overlay.addEventListener('click', function start() {
      overlay.removeEventListener('click', start);
      overlay.hidden = true;
      Promise.all([startAudio(), loadFont(), decoding]).then(function() {
        clickPending = false;
        removeRunDependency('vorlanx-click');
      });
    });
  }

  // The package loader reports "Downloading data... (loaded/total)".
  Module['setStatus'] = function(text) {
    var bar = byId('progress-bar');
    var match = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text);
    if (bar && match && Number(match[2]) > 0) {
      bar.value = Number(match[1]) / Number(match[2]);
    }
  };
  var offered = false;
  var clickPending = false;
  var decoding = null;
  Module['monitorRunDependencies'] = function(left) {
    // Only the click is left: everything is downloaded and ready.
    if (left === 1 && !offered && clickPending) {
      offered = true;
      try {
        decoding = decodeAhead();
      } catch (e) {
        decoding = null;
      }
      offerToPlay();
    }
  };
  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(setUpFiles);
})();
