// The page side of the game's text: a line drawn in the game's face by the
// browser's text renderer, its coverage handed to the program
// (text_render.cpp). Linked with --js-library.
'use strict';

var VorlanxText = {
  $VXText: {
    textContext: null,  // a hidden canvas the lines are drawn on
    text: null,         // the pixels of the last line drawn, until taken
    lineBox: null,     // the text face's ascent and descent at 12 px

    // The line box of the 12 px text: the face's own ascent and descent (its
    // hhea table), rounded to whole pixels as Chromium rounds its
    // fontBoundingBox*, so that every browser, also those that do not
    // measure a font's box (Firefox before 116, Safari), draws the same.
    textLineBox: function(metrics) {
      if (VXText.lineBox === null) VXText.lineBox = VXText.faceLineBox(12) || false;
      if (VXText.lineBox) return VXText.lineBox;
      if (metrics.fontBoundingBoxAscent !== undefined) {
        return [Math.ceil(metrics.fontBoundingBoxAscent),
                Math.ceil(metrics.fontBoundingBoxDescent)];
      }
      return [11, 3];  // DejaVu Sans Bold at 12 px
    },

    faceLineBox: function(pixels) {
      try {
        var bytes = FS.readFile('/game/fonts/DejaVuSans-Bold.ttf');
        var view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
        var tables = {};
        for (var i = 0, n = view.getUint16(4); i < n; ++i) {
          var record = 12 + 16 * i;
          var tag = String.fromCharCode(bytes[record], bytes[record + 1], bytes[record + 2],
                                        bytes[record + 3]);
          tables[tag] = view.getUint32(record + 8);
        }
        if (tables.head === undefined || tables.hhea === undefined) return null;
        var unitsPerEm = view.getUint16(tables.head + 18);
        var ascender = view.getInt16(tables.hhea + 4);
        var descender = view.getInt16(tables.hhea + 6);
        if (!(unitsPerEm > 0) || ascender <= 0) return null;
        return [Math.round(ascender * pixels / unitsPerEm),
                Math.round(-descender * pixels / unitsPerEm)];
      } catch (e) {
        return null;  // no face in the package, or a damaged one
      }
    },
  },

  vxTextRender__deps: ['$VXText', '$FS'],
  vxTextRender: function(text, widthOut, heightOut) {
    var font = "bold 12px 'Vorlanx Sans', sans-serif";
    if (!VXText.textContext) {
      VXText.textContext =
          document.createElement('canvas').getContext('2d', {willReadFrequently: true});
    }
    var context = VXText.textContext;
    var line = UTF8ToString(text);
    context.font = font;
    var metrics = context.measureText(line);
    var box = VXText.textLineBox(metrics);
    var ascent = box[0];
    var width = Math.ceil(metrics.width);
    var height = ascent + box[1];
    if (!(width > 0 && height > 0)) return 0;
    context.canvas.width = width;  // clears the canvas and its settings
    context.canvas.height = height;
    context.font = font;
    context.fillStyle = '#fff';
    context.textBaseline = 'alphabetic';
    context.fillText(line, 0, ascent);
    VXText.text = context.getImageData(0, 0, width, height).data;
    HEAP32[widthOut >> 2] = width;
    HEAP32[heightOut >> 2] = height;
    return 1;
  },

  vxTextTake__deps: ['$VXText'],
  vxTextTake: function(alpha) {
    var pixels = VXText.text;
    if (!pixels) return;
    for (var i = 0, n = pixels.length / 4; i < n; ++i) HEAPU8[alpha + i] = pixels[4 * i + 3];
    VXText.text = null;
  },
};

autoAddDeps(VorlanxText, '$VXText');
mergeInto(LibraryManager.library, VorlanxText);
