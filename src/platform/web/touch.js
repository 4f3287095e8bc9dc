// The page's touch controls and typed text: on a touch screen, buttons beside
// or below the picture (fire, weapon, pause) and a strip to steer on, a finger
// on the picture acting as the mouse, and a hidden text field that brings up
// the on-screen keyboard while a name is typed. Linked with --js-library
// after library.js, whose layout and key handling call the hooks set here.
'use strict';

var VorlanxTouch = {
  $VXTouch: {
    shown: false,
    controls: null,
    typingField: null,
    typing: false,
    fingers: {},        // by pointerId: what each finger on the screen does
    remainder: [0, 0],  // motion short of a whole game pixel, carried on
    queue: [],          // characters typed on an on-screen keyboard, to press
    pressed: null,      // the one being pressed: {character, since, up}
    kBand: 150,         // CSS pixels kept below the picture when upright
    kColumn: 110,       // and on each side of it when wide
    kTapMs: 300,        // a finger lifted within this, having moved less
    kTapMove: 12,       // than this many CSS pixels, is a click
    kClickMs: 100,
    kHoldMs: 120,       // a typed character is held this long, then let go
    kGapMs: 100,        // for this long: the name entry takes one a 0.17 s
    kSentinel: '##',    // the field's text, so that a Backspace has text to delete
    lastText: '##',

    touchScreen: function() {
      return (navigator.maxTouchPoints || 0) > 0 ||
             (!!window.matchMedia && window.matchMedia('(pointer: coarse)').matches);
    },

    setShown: function(shown) {
      if (shown === VXTouch.shown || !VXTouch.controls) return;
      VXTouch.shown = shown;
      VXTouch.controls.hidden = !shown;
      document.body.classList.toggle('touch', shown);
      VX.layout();
    },

    // The part of the stage left for the picture: all of it without the
    // controls; upright, the top, with a band below for the controls; wide,
    // the middle, with a column on each side.
    space: function(width, height) {
      if (!VXTouch.shown) return {left: 0, top: 0, width: width, height: height, alignTop: false};
      if (width < height) {
        var band = Math.max(VXTouch.kBand, height - width * 3 / 4);
        return {left: 0, top: 0, width: width, height: Math.max(1, height - band), alignTop: true};
      }
      var column = Math.max(VXTouch.kColumn, (width - height * 4 / 3) / 2);
      return {left: column, top: 0, width: Math.max(1, width - 2 * column), height: height,
              alignTop: false};
    },

    put: function(id, left, top, width, height) {
      var element = document.getElementById(id);
      if (!element) return;
      element.style.left = left + 'px';
      element.style.top = top + 'px';
      element.style.width = width + 'px';
      element.style.height = height + 'px';
    },

    // The controls in the space the picture leaves: upright, pause, steering
    // strip, weapon and fire in the band under it; wide, pause and the strip
    // on the left, weapon and fire on the right.
    place: function(box, width, height) {
      if (!VXTouch.shown) return;
      var gap = 10;
      var size;
      if (width < height) {
        var top = Math.ceil(box.top + box.height);
        var band = height - top;
        size = Math.max(44, Math.min(110, band - 2 * gap, width / 4));
        var fireLeft = width - gap - size;
        var weapon = Math.round(size * 0.75);
        VXTouch.put('touch-steer', 0, top, width, band);
        VXTouch.put('touch-fire', fireLeft, top + (band - size) / 2, size, size);
        VXTouch.put('touch-weapon', fireLeft - gap - weapon, top + (band - weapon) / 2, weapon,
                    weapon);
        VXTouch.put('touch-pause', gap, top + gap, 48, 36);
        return;
      }
      var left = Math.floor(box.left);
      var right = Math.ceil(box.left + box.width);
      var column = Math.min(left, width - right);
      size = Math.max(44, Math.min(110, column - 2 * gap));
      VXTouch.put('touch-pause', (left - 48) / 2, gap, 48, 36);
      VXTouch.put('touch-steer', 0, 36 + 2 * gap, left, height - 36 - 2 * gap);
      VXTouch.put('touch-weapon', right + (width - right - size * 0.75) / 2, height * 0.25,
                  size * 0.75, size * 0.75);
      VXTouch.put('touch-fire', right + (width - right - size) / 2, height - gap - size, size,
                  size);
    },

    // CSS pixels of the screen to pixels of the game.
    perGamePixel: function() {
      return VX.box && VX.box.width > 0 ? VX.width / VX.box.width : 1;
    },

    // Motion in game pixels, whole counts only, the rest carried on.
    move: function(dx, dy) {
      var scale = VXTouch.perGamePixel();
      var x = VXTouch.remainder[0] + dx * scale;
      var y = VXTouch.remainder[1] + dy * scale;
      var wholeX = Math.trunc(x);
      var wholeY = Math.trunc(y);
      VXTouch.remainder = [x - wholeX, y - wholeY];
      if (wholeX !== 0 || wholeY !== 0) _vx_web_mouse_motion(wholeX, wholeY);
    },

    // The pointer put where a finger is on the picture.
    placeAt: function(clientX, clientY) {
      var rect = VX.canvas.getBoundingClientRect();
      if (rect.width <= 0 || rect.height <= 0) return;
      var x = Math.floor((clientX - rect.left) * VX.width / rect.width);
      var y = Math.floor((clientY - rect.top) * VX.height / rect.height);
      _vx_web_mouse_place(Math.max(0, Math.min(VX.width - 1, x)),
                          Math.max(0, Math.min(VX.height - 1, y)));
    },

    // The game key each button holds: Space fires (and confirms, and skips),
    // Down changes the weapon, Escape pauses a game (and, as the key does,
    // goes back in the menus and leaves the main menu).
    kButtons: {'touch-fire': 'Space', 'touch-weapon': 'ArrowDown', 'touch-pause': 'Escape'},

    onPointerDown: function(event) {
      if (event.pointerType === 'mouse') return;
      if (!VXTouch.shown && VXTouch.touchScreen()) VXTouch.setShown(true);
      var target = event.currentTarget;
      var kind = target === VX.canvas ? 'picture' : target.id;
      event.preventDefault();
      if (target.setPointerCapture) {
        try { target.setPointerCapture(event.pointerId); } catch (e) {}
      }
      VXTouch.fingers[event.pointerId] = {kind: kind, x: event.clientX, y: event.clientY,
                                          startX: event.clientX, startY: event.clientY,
                                          since: performance.now()};
      var code = VXTouch.kButtons[kind];
      if (code) {
        target.classList.add('held');
        VX.sendKey(code, '', true, false);
      } else if (kind === 'picture') {
        VXTouch.placeAt(event.clientX, event.clientY);
      }
    },

    onPointerMove: function(event) {
      var finger = VXTouch.fingers[event.pointerId];
      if (!finger) return;
      event.preventDefault();
      if (finger.kind === 'picture' || finger.kind === 'touch-steer') {
        VXTouch.move(event.clientX - finger.x, event.clientY - finger.y);
        if (finger.kind === 'picture') VXTouch.placeAt(event.clientX, event.clientY);
      }
      finger.x = event.clientX;
      finger.y = event.clientY;
    },

    onPointerUp: function(event) {
      var finger = VXTouch.fingers[event.pointerId];
      if (!finger) return;
      delete VXTouch.fingers[event.pointerId];
      var code = VXTouch.kButtons[finger.kind];
      if (code) {
        var button = document.getElementById(finger.kind);
        if (button) button.classList.remove('held');
        VX.sendKey(code, '', false, false);
        return;
      }
      if (finger.kind !== 'picture' || event.type === 'pointercancel') return;
      // A tap on the picture clicks where it touched; while a name is typed
      // it also brings the on-screen keyboard back (a tap may, a program not).
      if (VXTouch.typing) VXTouch.focusField();
      var moved = Math.hypot(event.clientX - finger.startX, event.clientY - finger.startY);
      if (performance.now() - finger.since < VXTouch.kTapMs && moved < VXTouch.kTapMove) {
        _vx_web_mouse_button(0, 1);
        setTimeout(function() { _vx_web_mouse_button(0, 0); }, VXTouch.kClickMs);
      }
    },

    // A key of a real keyboard hides the controls; the keys of an on-screen
    // keyboard (no code, or the "composing" 229) do not. Enter on one of
    // those has no text to send and is pressed from here.
    onKeyDown: function(event) {
      var real = event.code && event.code !== 'Unidentified' && event.keyCode !== 229;
      if (real) {
        VXTouch.setShown(false);
        return;
      }
      if (event.key === 'Enter' && VXTouch.typing) VXTouch.type('\r');
    },

    focusField: function() {
      var field = VXTouch.typingField;
      if (!field || document.activeElement === field) return;
      field.value = VXTouch.lastText = VXTouch.kSentinel;
      try {
        field.focus({preventScroll: true});
      } catch (e) {
        field.focus();
      }
    },

    // What the field gained or lost since the last look, typed: letters and
    // spaces as they appear (also while an input method is still composing
    // a word), a Backspace for each character taken away. Once nothing is
    // being composed the field holds just the sentinel again.
    takeTyped: function(event) {
      var field = VXTouch.typingField;
      var before = VXTouch.lastText;
      var text = field.value;
      var same = 0;
      while (same < before.length && same < text.length && before[same] === text[same]) ++same;
      for (var i = same; i < before.length; ++i) VXTouch.type('\b');
      for (var j = same; j < text.length; ++j) {
        if (/[A-Za-z ]/.test(text[j])) VXTouch.type(text[j]);
      }
      VXTouch.lastText = text;
      if (event && event.isComposing) return;
      field.value = VXTouch.lastText = VXTouch.kSentinel;
      try {
        field.setSelectionRange(field.value.length, field.value.length);
      } catch (e) {}
    },

    type: function(character) {
      VXTouch.queue.push(character);
      VXTouch.step();
    },

    // Run at every frame shown and at every character queued: each typed
    // character is held down for kHoldMs and let go for kGapMs, on the
    // game's clock, long enough to be seen and too short to repeat.
    step: function() {
      var now = performance.now();
      var pressed = VXTouch.pressed;
      if (pressed && !pressed.up && now - pressed.since >= VXTouch.kHoldMs) {
        _vx_web_type(pressed.character.charCodeAt(0), 0);
        pressed.up = true;
        pressed.since = now;
      }
      if (pressed && pressed.up && now - pressed.since >= VXTouch.kGapMs) {
        VXTouch.pressed = pressed = null;
      }
      if (!pressed && VXTouch.queue.length > 0) {
        var character = VXTouch.queue.shift();
        _vx_web_type(character.charCodeAt(0), 1);
        VXTouch.pressed = {character: character, since: now, up: false};
      }
    },

    install: function() {
      VX.touchSpace = VXTouch.space;
      VX.placeTouchControls = VXTouch.place;
      VX.onKeyDown = VXTouch.onKeyDown;
      VX.onShown = VXTouch.step;
      VX.startTouch = VXTouch.start;
    },

    start: function() {
      VXTouch.controls = document.getElementById('touch');
      VXTouch.typingField = document.getElementById('typing');
      var surfaces = [VX.canvas];
      Object.keys(VXTouch.kButtons).concat(['touch-steer']).forEach(function(id) {
        var element = document.getElementById(id);
        if (element) surfaces.push(element);
      });
      surfaces.forEach(function(element) {
        element.addEventListener('pointerdown', VXTouch.onPointerDown);
        element.addEventListener('pointermove', VXTouch.onPointerMove);
        element.addEventListener('pointerup', VXTouch.onPointerUp);
        element.addEventListener('pointercancel', VXTouch.onPointerUp);
        // No mouse events made up from touches, no double-tap zoom.
        element.addEventListener('touchstart', function(e) { e.preventDefault(); },
                                 {passive: false});
      });
      // No menu or callout on a long press anywhere on the page.
      document.addEventListener('contextmenu', function(e) { e.preventDefault(); });
      var field = VXTouch.typingField;
      if (field) {
        field.value = VXTouch.lastText = VXTouch.kSentinel;
        field.addEventListener('input', VXTouch.takeTyped);
        field.addEventListener('compositionend', function() { VXTouch.takeTyped(null); });
      }
      if (VXTouch.touchScreen()) VXTouch.setShown(true);
    },
  },
  // What the touch controls call into the program.
  $VXTouch__deps: ['$VX', 'vx_web_mouse_place', 'vx_web_type', 'vx_web_mouse_motion',
                   'vx_web_mouse_button'],
  $VXTouch__postset: 'VXTouch.install();',

  vxTextInput__deps: ['$VXTouch'],
  vxTextInput: function(on) {
    VXTouch.typing = on !== 0;
    var field = VXTouch.typingField;
    if (!field) return;
    if (VXTouch.typing) {
      VXTouch.focusField();
    } else if (document.activeElement === field) {
      field.blur();
    }
  },
};

mergeInto(LibraryManager.library, VorlanxTouch);
