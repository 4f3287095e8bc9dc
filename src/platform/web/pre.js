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

  // Every save replaces its file by renaming a finished copy over it, and a
  // first visit writes the starter settings as a new file; after each, the
  // data folder goes to the browser's storage, one sync at a time.
  var syncing = false;
  var syncAgain = false;
  function save() {
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function(error) {
      syncing = false;
      if (error) storageFailed();
      if (syncAgain) {
        syncAgain = false;
        save();
      }
    });
  }

  function watchSaves() {
    var inData = function(path) { return String(path).indexOf(kDataFolder + '/') === 0; };
    var rename = FS.rename;
    FS.rename = function(from, to) {
      rename(from, to);
      if (inData(to)) save();
    };
    var close = FS.close;
    FS.close = function(stream) {
      var written = (stream.flags & 3) !== 0;  // opened for writing
      close(stream);
      if (written && inData(stream.path)) save();
    };
    var unlink = FS.unlink;
    FS.unlink = function(path) {
      unlink(path);
      if (inData(path)) save();
    };
  }

  function setUpFiles() {
    FS.mkdirTree(kDataFolder);
    // The program finds its game folder from its own path, as on Linux.
    FS.symlink(kGameFolder + '/vorlanx', '/proc/self/exe');
    addRunDependency('vorlanx-storage');
    try {
      FS.mount(IDBFS, {}, kDataFolder);
      FS.syncfs(true, function(error) {
        if (error) storageFailed();
        removeRunDependency('vorlanx-storage');
      });
    } catch (e) {
      storageFailed();
      removeRunDependency('vorlanx-storage');
    }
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
