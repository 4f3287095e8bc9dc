// The page side of the web backend: the canvas, its layout and its 60 Hz
// pacing, keys, mouse, focus and full screen, and game controllers. Linked
// with --js-library, with its neighbours for pictures (pictures.js), text
// (text.js), sound (sound.js) and touch (touch.js); the C++ side declares
// their functions in web.h.
'use strict';

var VorlanxPage = {
  $VX: {
    width: 800,
    height: 600,
    period: 1000 / 60,
    canvas: null,
    context: null,
    frameCanvas: null,  // the picture at 1:1 when the canvas shows it larger
    frameContext: null,
    next: 0,            // when the next frame falls due, in animation-frame time
    framePointer: 0,
    wake: null,
    focused: true,
    active: true,
    lastEscapeKey: -1e9,
    lastLockEscape: -1e9,
    unlocking: false,

    // How the 800 x 600 picture meets the screen, in device pixels (the
    // canvas's own pixels are the screen's, devicePixelRatio included, and it
    // sits on whole device pixels, so the browser never scales it again):
    // - 'direct': 1:1, the frames put straight into the canvas;
    // - 'integer': a whole multiple k, by nearest neighbour, black bars round;
    // - 'sharp': any size s, made as a nearest-neighbour copy at the whole
    //   multiple just above s and smoothed down from there, so that each
    //   game pixel stays a solid block with at most one blended pixel at its
    //   edges instead of a blur over its neighbours.
    // The rule: the largest whole multiple k that fits is taken whenever it
    // is at least kIntegerShare of the size that fits (the bars then take at
    // most a fifth of the width or height); otherwise the picture fills the
    // space at the sharp scale. So 1280 x 720 shows 1:1 and 1920 x 1080 a
    // sharp 1.75, and a high-density screen mostly a whole multiple.
    kIntegerShare: 0.8,
    mode: 'direct',
    scale: 1,
    upCanvas: null,     // the nearest-neighbour copy of the sharp scale
    upContext: null,
    box: null,          // where the picture is, in CSS pixels of the stage

    fit: function(width, height) {
      var scale = Math.min(width / VX.width, height / VX.height);
      var whole = Math.floor(scale);
      if (whole >= 1 && whole >= VX.kIntegerShare * scale) {
        return {mode: whole === 1 ? 'direct' : 'integer', scale: whole};
      }
      return {mode: 'sharp', scale: scale};
    },

    layout: function() {
      var stage = VX.canvas.parentElement;
      var ratio = window.devicePixelRatio || 1;
      var stageWidth = stage.clientWidth;
      var stageHeight = stage.clientHeight;
      if (stageWidth <= 0 || stageHeight <= 0) return;
      // The space the touch controls leave the picture (all of it without).
      var space = VX.touchSpace ? VX.touchSpace(stageWidth, stageHeight)
                                : {left: 0, top: 0, width: stageWidth, height: stageHeight,
                                   alignTop: false};
      var chosen = VX.fit(Math.floor(space.width * ratio), Math.floor(space.height * ratio));
      var width = VX.exact(Math.max(1, Math.round(VX.width * chosen.scale)), ratio, -1);
      var height = VX.exact(Math.max(1, Math.round(VX.height * chosen.scale)), ratio, -1);
      // A whole multiple that the layout units cannot hold exactly (800 x 600
      // at 1.5 device pixels a CSS pixel) loses a pixel row or column: the
      // sharp scale makes that up without a gap.
      if (chosen.mode !== 'sharp' &&
          (width !== VX.width * chosen.scale || height !== VX.height * chosen.scale)) {
        chosen.mode = 'sharp';
      }
      // Whole device pixels from the page's corner, whatever the stage's offset.
      var origin = stage.getBoundingClientRect();
      var left = VX.exact(Math.round((origin.left + space.left) * ratio +
                                     (Math.floor(space.width * ratio) - width) / 2), ratio, 0) -
                 origin.left * ratio;
      var top = VX.exact(Math.round((origin.top + space.top) * ratio +
                                    (space.alignTop ? 0 : (Math.floor(space.height * ratio) -
                                                           height) / 2)), ratio, 0) -
                origin.top * ratio;
      if (chosen.mode !== VX.mode || VX.canvas.width !== width || VX.canvas.height !== height) {
        // Frames put straight into the canvas are kept for the redraw.
        if (VX.mode === 'direct' && VX.context) {
          VX.frame().drawImage(VX.canvas, 0, 0);
        }
        VX.mode = chosen.mode;
        VX.scale = chosen.scale;
        VX.canvas.width = width;
        VX.canvas.height = height;
        VX.context = VX.canvas.getContext('2d', {alpha: false});
        if (VX.mode === 'sharp') {
          var up = Math.max(1, Math.ceil(chosen.scale));
          if (!VX.upCanvas) VX.upCanvas = document.createElement('canvas');
          VX.upCanvas.width = VX.width * up;
          VX.upCanvas.height = VX.height * up;
          VX.upContext = VX.upCanvas.getContext('2d', {alpha: false});
        }
        VX.canvas.style.imageRendering = VX.mode === 'sharp' ? 'auto' : 'pixelated';
        if (VX.frameContext) VX.draw();
      }
      var style = VX.canvas.style;
      style.left = (left / ratio) + 'px';
      style.top = (top / ratio) + 'px';
      style.width = (width / ratio) + 'px';
      style.height = (height / ratio) + 'px';
      VX.box = {left: left / ratio, top: top / ratio, width: width / ratio, height: height / ratio};
      if (VX.placeTouchControls) VX.placeTouchControls(VX.box, stageWidth, stageHeight);
    },

    // A number of device pixels near `pixels` that is also a whole number of
    // the browser's layout units (1/64 of a CSS pixel): sizes and places of
    // the canvas in CSS pixels are rounded to those, and the canvas is then
    // scaled again, blurred, unless they fall on whole device pixels too.
    // `direction` -1 looks only below (a size must still fit), 0 both ways.
    exact: function(pixels, ratio, direction) {
      for (var step = 0; step < 64; ++step) {
        var candidates = direction < 0 ? [pixels - step] : [pixels - step, pixels + step];
        for (var i = 0; i < candidates.length; ++i) {
          var units = candidates[i] / ratio * 64;
          var least = direction < 0 ? 1 : 0;
          if (candidates[i] >= least && Math.abs(units - Math.round(units)) < 1e-6) {
            return candidates[i];
          }
        }
      }
      return pixels;
    },

    // The picture at 1:1 off the screen, made when first wanted.
    frame: function() {
      if (!VX.frameContext) {
        VX.frameCanvas = document.createElement('canvas');
        VX.frameCanvas.width = VX.width;
        VX.frameCanvas.height = VX.height;
        VX.frameContext = VX.frameCanvas.getContext('2d', {alpha: false});
      }
      return VX.frameContext;
    },

    draw: function() {
      if (!VX.frameContext) return;
      var context = VX.context;
      if (VX.mode === 'direct') {
        context.drawImage(VX.frameCanvas, 0, 0);
      } else if (VX.mode === 'integer') {
        context.imageSmoothingEnabled = false;
        context.drawImage(VX.frameCanvas, 0, 0, VX.canvas.width, VX.canvas.height);
      } else {
        VX.upContext.imageSmoothingEnabled = false;
        VX.upContext.drawImage(VX.frameCanvas, 0, 0, VX.upCanvas.width, VX.upCanvas.height);
        context.imageSmoothingEnabled = true;
        context.imageSmoothingQuality = 'low';  // bilinear: less than a pixel of blend
        context.drawImage(VX.upCanvas, 0, 0, VX.canvas.width, VX.canvas.height);
      }
    },

    // Puts one 800 x 600 ImageData on the screen.
    present: function(image) {
      if (VX.mode === 'direct') {
        VX.context.putImageData(image, 0, 0);
        return;
      }
      VX.frame().putImageData(image, 0, 0);
      VX.draw();
    },

    show: function(pointer) {
      var pixels = new Uint8ClampedArray(HEAPU8.buffer, pointer, VX.width * VX.height * 4);
      VX.present(new ImageData(pixels, VX.width, VX.height));
    },

    // Runs once per animation frame while a picture waits. A frame comes due
    // every 1/60 s: on a faster screen the frames between are let pass, and
    // a frame more than a period late starts a new cadence instead of
    // hurrying the ones after it.
    onAnimationFrame: function(time) {
      if (VX.next !== 0 && time < VX.next - VX.period / 4) {
        requestAnimationFrame(VX.onAnimationFrame);
        return;
      }
      VX.next = VX.next !== 0 && time - VX.next < VX.period ? VX.next + VX.period
                                                            : time + VX.period;
      VX.show(VX.framePointer);
      if (VX.onShown) VX.onShown();
      var wake = VX.wake;
      VX.wake = null;
      wake();
    },

    // A lost focus or a hidden tab makes the game inactive, as on the
    // desktop, and silences it until the player is back.
    setActive: function() {
      var active = VX.focused && !document.hidden;
      if (active === VX.active) return;
      VX.active = active;
      var context = Module['vorlanxAudio'];
      if (context && context.state !== 'closed') {
        try {
          var done = active ? context.resume() : context.suspend();
          if (done && done.catch) done.catch(function() {});
        } catch (e) {
          // a context that cannot be paused plays on
        }
      }
      _vx_web_active(active ? 1 : 0);
    },

    toggleFullScreen: function() {
      if (document.fullscreenElement) {
        document.exitFullscreen().catch(function() {});
      } else if (VX.canvas.parentElement.requestFullscreen) {
        VX.canvas.parentElement.requestFullscreen().catch(function() {});
      }
    },

    onKey: function(event, down) {
      var alt = event.altKey;
      var enter = event.code === 'Enter' || event.code === 'NumpadEnter';
      // The display switch belongs to the page, not to the game.
      if (event.code === 'F11' || (enter && alt)) {
        event.preventDefault();
        if (down && !event.repeat) VX.toggleFullScreen();
        return;
      }
      if (event.code === 'Escape' && down) {
        // The browser may have reported this press already, by ending the
        // pointer lock.
        VX.lastEscapeKey = performance.now();
        if (!event.repeat && VX.lastEscapeKey - VX.lastLockEscape < 300) return;
      }
      if (down && VX.onKeyDown) VX.onKeyDown(event);
      var used = VX.sendKey(event.code, event.key || '', down, event.repeat);
      // Keys the game uses do nothing else: no scrolling, going back, help
      // page or menu. Shortcuts with Ctrl or the system key stay the
      // browser's, and so do reloading (F5) and the developer tools (F12).
      var browserKey = event.ctrlKey || event.metaKey || event.code === 'F5' ||
                       event.code === 'F12';
      if (used && !browserKey) event.preventDefault();
    },

    // A key by its KeyboardEvent.code, with the text `typed` it typed (its
    // KeyboardEvent.key). True when the game uses the key.
    sendKey: function(code, typed, down, repeat) {
      return withStackSave(function() {
        return _vx_web_key(allocateUTF8OnStack(code), allocateUTF8OnStack(typed), down ? 1 : 0,
                           repeat ? 1 : 0);
      }) !== 0;
    },

    // DOM buttons 0 left, 1 middle, 2 right; ours 0 left, 1 right, 2 middle.
    button: function(domButton) {
      return domButton === 0 ? 0 : domButton === 2 ? 1 : domButton === 1 ? 2 : -1;
    },

    locked: function() {
      return document.pointerLockElement === VX.canvas;
    },

    onPointerLockChange: function() {
      if (VX.locked()) return;
      for (var button = 0; button < 3; ++button) _vx_web_mouse_button(button, 0);
      // Escape ends the lock in the browser, which may keep the key to
      // itself; the game still takes its Escape action.
      var now = performance.now();
      if (!VX.unlocking && VX.active && document.hasFocus() &&
          now - VX.lastEscapeKey > 300) {
        VX.lastLockEscape = now;
        _vx_web_escape();
      }
      VX.unlocking = false;
    },

    // A file dropped on the page goes to a folder outside the saves, where
    // nothing keeps it, and the program is told of it; the one before is
    // removed. Files larger than the program ever reads are refused here.
    kDroppedFolder: '/tmp/dropped',
    kLargestDrop: 64 * 1024 * 1024,

    onDragOver: function(e) {
      var types = e.dataTransfer ? Array.prototype.slice.call(e.dataTransfer.types) : [];
      if (types.indexOf('Files') < 0) return;
      e.preventDefault();
      e.dataTransfer.dropEffect = 'copy';
    },

    onDrop: function(e) {
      var files = e.dataTransfer ? e.dataTransfer.files : null;
      if (!files || files.length === 0) return;
      e.preventDefault();
      var file = files[0];
      var name = file.name.replace(/[\/\\\x00-\x1f]/g, '_').replace(/^\.+/, '').slice(-100);
      var refuse = function(why) {
        var line = document.getElementById('notice');
        if (!line) return;
        line.textContent = 'Vorlanx: cannot play ' + (name || 'the file') + ': ' + why;
        line.hidden = false;
      };
      if (file.size > VX.kLargestDrop) {
        refuse('it is far too large to be a recording');
        return;
      }
      file.arrayBuffer().then(function(buffer) {
        var folder = VX.kDroppedFolder;
        try {
          FS.mkdirTree(folder);
          FS.readdir(folder).forEach(function(old) {
            if (old !== '.' && old !== '..') FS.unlink(folder + '/' + old);
          });
          var path = folder + '/' + (name || 'dropped');
          FS.writeFile(path, new Uint8Array(buffer));
          withStackSave(function() { _vx_web_file_dropped(allocateUTF8OnStack(path)); });
        } catch (error) {
          refuse('it cannot be read');
        }
      }, function() { refuse('it cannot be read'); });
    },

    gamepad: function() {
      if (!navigator.getGamepads) return null;
      var pads = navigator.getGamepads();
      for (var i = 0; i < pads.length; ++i) {
        if (pads[i] && pads[i].connected) return pads[i];
      }
      return null;
    },
  },

  vxPageStart__deps: ['$VX', 'vx_web_key', 'vx_web_active', 'vx_web_escape',
                      'vx_web_mouse_motion', 'vx_web_mouse_button', 'vx_web_file_dropped'],
  vxPageStart: function() {
    VX.canvas = document.getElementById('screen');
    VX.context = VX.canvas.getContext('2d', {alpha: false});
    if (VX.startTouch) VX.startTouch();
    VX.layout();
    // The stage changes size with the window, full screen and a notice line
    // shown, which the observer sees; the window's resize also tells of a new
    // pixel density at the same size (another monitor).
    window.addEventListener('resize', VX.layout);
    if (window.ResizeObserver) {
      new ResizeObserver(VX.layout).observe(VX.canvas.parentElement);
    } else {
      document.addEventListener('fullscreenchange', VX.layout);
    }
    window.addEventListener('keydown', function(e) { VX.onKey(e, true); });
    window.addEventListener('keyup', function(e) { VX.onKey(e, false); });
    window.addEventListener('blur', function() { VX.focused = false; VX.setActive(); });
    window.addEventListener('focus', function() { VX.focused = true; VX.setActive(); });
    document.addEventListener('visibilitychange', VX.setActive);
    document.addEventListener('dragover', VX.onDragOver);
    document.addEventListener('drop', VX.onDrop);

    VX.canvas.addEventListener('mousedown', function(e) {
      e.preventDefault();
      // The first click takes the mouse; clicks count for the game after.
      if (!VX.locked() && VX.canvas.requestPointerLock) VX.canvas.requestPointerLock();
    });
    VX.canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
    document.addEventListener('mousedown', function(e) {
      if (VX.locked() && VX.button(e.button) >= 0) _vx_web_mouse_button(VX.button(e.button), 1);
    });
    document.addEventListener('mouseup', function(e) {
      if (VX.button(e.button) >= 0) _vx_web_mouse_button(VX.button(e.button), 0);
    });
    document.addEventListener('mousemove', function(e) {
      if (VX.locked()) _vx_web_mouse_motion(e.movementX | 0, e.movementY | 0);
    });
    document.addEventListener('pointerlockchange', VX.onPointerLockChange);
    var button = document.getElementById('fullscreen');
    if (button) button.addEventListener('click', VX.toggleFullScreen);
  },

  vxPresent__deps: ['$VX'],
  vxPresent: function(rgba) {
    return Asyncify.handleSleep(function(wakeUp) {
      VX.framePointer = rgba;
      VX.wake = wakeUp;
      requestAnimationFrame(VX.onAnimationFrame);
    });
  },

  vxGamepadConnected__deps: ['$VX'],
  vxGamepadConnected: function() {
    return VX.gamepad() ? 1 : 0;
  },

  // A controller the browser knows the layout of ("standard") gives its left
  // stick, A and B, and the d-pad; any other its first two axes and buttons.
  vxGamepadRead__deps: ['$VX'],
  vxGamepadRead: function(state) {
    var pad = VX.gamepad();
    if (!pad) return 0;
    var axis = function(i) {
      var value = pad.axes.length > i ? pad.axes[i] : 0;
      return Math.max(-32768, Math.min(32767, Math.round(value * 32767)));
    };
    var held = function(i) { return pad.buttons.length > i && pad.buttons[i].pressed ? 1 : 0; };
    var standard = pad.mapping === 'standard';
    var values = [axis(0), axis(1), held(0), held(1), standard ? held(14) : 0,
                  standard ? held(15) : 0, standard ? held(12) : 0, standard ? held(13) : 0];
    for (var i = 0; i < 8; ++i) HEAP32[(state >> 2) + i] = values[i];
    return 1;
  },

  vxPageMessage: function(text, caption) {
    var line = document.getElementById('notice');
    var message = UTF8ToString(caption) + ': ' + UTF8ToString(text);
    if (line) {
      line.textContent = message;
      line.hidden = false;
    }
  },

  vxPageEnded__deps: ['$VX'],
  vxPageEnded: function() {
    if (VX.locked()) {
      VX.unlocking = true;
      document.exitPointerLock();
    }
    var overlay = document.getElementById('ended');
    if (overlay) overlay.hidden = false;
  },
};

autoAddDeps(VorlanxPage, '$VX');
mergeInto(LibraryManager.library, VorlanxPage);
