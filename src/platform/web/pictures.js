// The page side of picture loading: BMP files decoded by the browser, in
// workers where it can, their pixels handed to the program
// (bitmap_decode.cpp). Linked with --js-library.
'use strict';

var VorlanxPictures = {
  $VXPictures: {
    image: null,  // the pixels of the last picture decoded, until taken

    // The browser's decoder on a picture file's bytes (an array of its own,
    // which the worker gets a copy of): a promise of {width, height,
    // data (RGBA), key (pictureKey of the bytes)}, or of null when the file
    // cannot be decoded. No colour correction and no premultiplied alpha: the
    // file's own values come out. A worker decodes when the browser lets one
    // draw (OffscreenCanvas), so that no picture holds up the page; else the
    // page decodes them itself, the same way.
    decode: function(bytes) {
      var worker = VXPictures.decoder();
      if (!worker) return VXPictures.decodeHere(bytes);
      return new Promise(function(resolve) {
        var id = ++VXPictures.decodeCount;
        VXPictures.decodeWaiting.set(id, {bytes: bytes, resolve: resolve});
        worker.postMessage({id: id, bytes: bytes});
      });
    },

    decodeCount: 0,
    decodeWaiting: null,  // what the workers are decoding, by request number
    decodeWorkers: null,
    decodeIdleTimer: 0,

    decodeHere: function(bytes) {
      var blob = new Blob([bytes], {type: 'image/bmp'});
      return createImageBitmap(blob, {premultiplyAlpha: 'none', colorSpaceConversion: 'none'})
          .then(function(bitmap) {
            var canvas = document.createElement('canvas');
            canvas.width = bitmap.width;
            canvas.height = bitmap.height;
            var context = canvas.getContext('2d', {willReadFrequently: true});
            context.drawImage(bitmap, 0, 0);
            var image = context.getImageData(0, 0, bitmap.width, bitmap.height);
            bitmap.close();
            return {width: image.width, height: image.height, data: image.data,
                    key: VXPictures.pictureKey(bytes)};
          })
          .catch(function() { return null; });
    },

    // The decoding workers (up to four, taken in turn), made on first use
    // from decoderMain's own text (so that they need no file of their own);
    // null where there can be none. When one fails, the page decodes what
    // they were given itself, and all that comes after.
    decoder: function() {
      if (!VXPictures.decodeWorkers) {
        VXPictures.decodeWorkers = [];
        VXPictures.decodeWaiting = new Map();
        try {
          if (typeof Worker === 'function' && typeof OffscreenCanvas === 'function' &&
              typeof createImageBitmap === 'function') {
            var text = '(' + VXPictures.decoderMain.toString() + ')(' + VXPictures.pictureKey.toString() + ');';
            var url = URL.createObjectURL(new Blob([text], {type: 'text/javascript'}));
            var count = Math.max(1, Math.min(4, (navigator.hardwareConcurrency || 2) - 1));
            for (var i = 0; i < count; ++i) VXPictures.decodeWorkers.push(VXPictures.startDecoder(url));
            URL.revokeObjectURL(url);
          }
        } catch (e) {
          VXPictures.decodersFailed();
        }
      }
      var workers = VXPictures.decodeWorkers;
      return workers.length ? workers[VXPictures.decodeCount % workers.length] : null;
    },

    startDecoder: function(url) {
      var worker = new Worker(url);
      worker.onmessage = function(e) {
        var waiting = VXPictures.decodeWaiting.get(e.data.id);
        if (!waiting) return;
        VXPictures.decodeWaiting.delete(e.data.id);
        waiting.resolve(e.data.data ? e.data : null);
        if (VXPictures.decodeWaiting.size === 0) VXPictures.decodersIdle();
      };
      worker.onerror = function(e) {
        e.preventDefault();
        VXPictures.decodersFailed();
      };
      return worker;
    },

    // Workers left with nothing to do for a second are ended, and the memory
    // of their decoding with them; the next picture starts them anew.
    decodersIdle: function() {
      clearTimeout(VXPictures.decodeIdleTimer);
      VXPictures.decodeIdleTimer = setTimeout(function() {
        if (!VXPictures.decodeWorkers || !VXPictures.decodeWorkers.length || VXPictures.decodeWaiting.size > 0) return;
        VXPictures.decodeWorkers.forEach(function(worker) { worker.terminate(); });
        VXPictures.decodeWorkers = null;
      }, 1000);
    },

    decodersFailed: function() {
      VXPictures.decodeWorkers.forEach(function(worker) { worker.terminate(); });
      VXPictures.decodeWorkers = [];
      VXPictures.decodeWaiting.forEach(function(waiting) {
        VXPictures.decodeHere(waiting.bytes).then(waiting.resolve);
      });
      VXPictures.decodeWaiting.clear();
    },

    // The worker's script: decodes each picture it is sent as decodeHere does
    // and sends back its pixels (moved, not copied) and its key.
    decoderMain: function(pictureKey) {
      self.onmessage = function(e) {
        var id = e.data.id;
        var bytes = e.data.bytes;
        var blob = new Blob([bytes], {type: 'image/bmp'});
        createImageBitmap(blob, {premultiplyAlpha: 'none', colorSpaceConversion: 'none'})
            .then(function(bitmap) {
              var canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
              var context = canvas.getContext('2d', {willReadFrequently: true});
              context.drawImage(bitmap, 0, 0);
              var image = context.getImageData(0, 0, bitmap.width, bitmap.height);
              bitmap.close();
              self.postMessage({id: id, width: image.width, height: image.height,
                                data: image.data, key: pictureKey(bytes)},
                               [image.data.buffer]);
            })
            .catch(function() { self.postMessage({id: id, data: null}); });
      };
    },

    // Names a file by its contents: its length and a 32-bit FNV-1a hash.
    pictureKey: function(bytes) {
      var hash = 0x811c9dc5;
      for (var i = 0; i < bytes.length; ++i) hash = Math.imul(hash ^ bytes[i], 0x01000193);
      return bytes.length + ':' + (hash >>> 0);
    },
  },

  vxImageDecode__deps: ['$VXPictures'],
  vxImageDecode: function(bytes, size, widthOut, heightOut) {
    return Asyncify.handleSleep(function(wakeUp) {
      var file = HEAPU8.slice(bytes, bytes + size);
      var done = function(image) {
        VXPictures.image = image ? image.data : null;
        if (image) {
          HEAP32[widthOut >> 2] = image.width;
          HEAP32[heightOut >> 2] = image.height;
        }
        wakeUp(image ? 1 : 0);
      };
      // A picture decoded ahead is taken at once, without waiting, and let go
      // by the page once every file with its contents has taken it: a later
      // read of the file (a display lost) decodes it again.
      // Once all are taken, no file is hashed to look for one.
      var ahead = Module['vorlanxDecoded'];
      if (ahead && ahead.size === 0) ahead = null;
      var key = ahead ? VXPictures.pictureKey(file) : null;
      var kept = ahead ? ahead.get(key) : null;
      if (kept) {
        if (--kept.files <= 0) ahead.delete(key);
        done(kept.image);
        return;
      }
      VXPictures.decode(file).then(done);
    });
  },

  vxImageTake__deps: ['$VXPictures'],
  vxImageTake: function(rgba) {
    if (VXPictures.image) HEAPU8.set(VXPictures.image, rgba);
    VXPictures.image = null;
  },
};

// The page's script decodes the package's pictures ahead with this.
VorlanxPictures['$VXPictures__postset'] =
    "Module['vorlanxDecode'] = VXPictures.decode;";

autoAddDeps(VorlanxPictures, '$VXPictures');
mergeInto(LibraryManager.library, VorlanxPictures);
