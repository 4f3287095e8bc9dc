// The page side of the sound device: the shared mixer's output sent to the
// audio worklet (audio_worklet.js), or to a script processor where the
// browser has no worklets (audio.cpp). Linked with --js-library.
'use strict';

var VorlanxSound = {
  $VXSound: {
    audioNode: null,   // the worklet or script processor the sound goes to
    audioTimer: 0,     // the page's own timer that feeds the worklet
    audioSent: 0,      // frames sent to the worklet
    audioPlayed: 0,    // frames it last said it had played
    audioOrigin: 0,    // the context's time when it would have played frame 0
    audioFed: 0,       // when the page last fed it, in page time

    // The worklet says how many frames it has played, and when: between its
    // reports the context's clock tells how far it has got since.
    onAudioReport: function(report) {
      var rate = VXSound.audioNode.context.sampleRate;
      VXSound.audioPlayed = report[0];
      VXSound.audioOrigin = report[1] - report[0] / rate;
      VXSound.feedAudio();
    },

    audioConsumed: function() {
      var context = VXSound.audioNode.context;
      if (context.state !== 'running') return VXSound.audioPlayed;
      var since = Math.floor((context.currentTime - VXSound.audioOrigin) * context.sampleRate);
      return Math.max(VXSound.audioPlayed, since);
    },

    // Keeps about 25 ms of sound waiting in the worklet: short enough to
    // follow the picture, long enough to ride over a slow frame. Fed on the
    // worklet's reports, on a timer of the page's while the program waits,
    // and by the program itself while it runs (vxAudioFeed), so that the
    // sound never runs dry while the program keeps it fed every 25 ms.
    feedAudio: function() {
      var node = VXSound.audioNode;
      if (!node || !node.port) return;
      VXSound.audioFed = performance.now();
      var rate = node.context.sampleRate;
      var consumed = VXSound.audioConsumed();
      if (VXSound.audioSent < consumed) VXSound.audioSent = consumed;  // it ran dry
      var wanted = Math.round(rate * 0.025) - (VXSound.audioSent - consumed);
      if (wanted < 128) return;
      var pointer = _vx_web_mix(wanted) >> 1;
      var chunk = new Float32Array(2 * wanted);
      for (var i = 0; i < 2 * wanted; ++i) chunk[i] = HEAP16[pointer + i] / 32768;
      node.port.postMessage(chunk, [chunk.buffer]);
      VXSound.audioSent += wanted;
    },
  },

  // The page makes the audio context on the player's first click
  // (Module.vorlanxAudio), since browsers start sound only after one, and
  // loads the worklet when the browser has them (Module.vorlanxWorklet).
  vxAudioStart__deps: ['$VXSound', 'vx_web_mix'],
  vxAudioStart: function(rateOut) {
    var context = Module['vorlanxAudio'];
    if (!context) return 0;
    var node;
    try {
      if (Module['vorlanxWorklet']) {
        node = new AudioWorkletNode(context, 'vorlanx-output',
                                    {numberOfInputs: 0, numberOfOutputs: 1,
                                     outputChannelCount: [2]});
        VXSound.audioSent = VXSound.audioPlayed = 0;
        VXSound.audioOrigin = context.currentTime;
        node.port.onmessage = function(e) { VXSound.onAudioReport(e.data); };
      } else {
        // 1024 frames a callback: about 21 ms at 48000.
        node = context.createScriptProcessor(1024, 0, 2);
        node.onaudioprocess = function(e) {
          var out = e.outputBuffer;
          var frames = out.length;
          var pointer = _vx_web_mix(frames) >> 1;
          var left = out.getChannelData(0);
          var right = out.getChannelData(1);
          for (var i = 0; i < frames; ++i) {
            left[i] = HEAP16[pointer + 2 * i] / 32768;
            right[i] = HEAP16[pointer + 2 * i + 1] / 32768;
          }
        };
      }
      node.connect(context.destination);
    } catch (e) {
      return 0;
    }
    VXSound.audioNode = node;
    if (Module['vorlanxWorklet']) {
      VXSound.feedAudio();
      VXSound.audioTimer = setInterval(VXSound.feedAudio, 5);
    }
    HEAP32[rateOut >> 2] = context.sampleRate;
    return 1;
  },

  // The program, running without waiting for the page, feeds the sound
  // itself, every few milliseconds.
  vxAudioFeed__deps: ['$VXSound'],
  vxAudioFeed: function() {
    if (VXSound.audioNode && VXSound.audioNode.port && performance.now() - VXSound.audioFed >= 4) VXSound.feedAudio();
  },

  vxAudioStop__deps: ['$VXSound'],
  vxAudioStop: function() {
    if (!VXSound.audioNode) return;
    if (VXSound.audioTimer) clearInterval(VXSound.audioTimer);
    VXSound.audioTimer = 0;
    VXSound.audioNode.disconnect();
    if (VXSound.audioNode.port) VXSound.audioNode.port.onmessage = null;
    VXSound.audioNode.onaudioprocess = null;
    VXSound.audioNode = null;
  },
};

autoAddDeps(VorlanxSound, '$VXSound');
mergeInto(LibraryManager.library, VorlanxSound);
