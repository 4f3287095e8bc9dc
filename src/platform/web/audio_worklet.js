// The game's sound on the audio thread: plays the stereo chunks the page
// mixes, and tells the page every two render quanta (about 5 ms) how many
// frames it has played and when the last of them ends in the context's time,
// so that the page keeps about 25 ms of sound waiting here. The report also
// counts the frames it had to play silent because nothing was waiting, and
// the frames waiting now (for whoever measures the sound's latency).
'use strict';

class VorlanxOutput extends AudioWorkletProcessor {
  constructor() {
    super();
    this.chunks = [];  // interleaved stereo Float32Arrays
    this.offset = 0;   // frames of the first chunk already played
    this.played = 0;
    this.silent = 0;   // frames played silent since the first chunk came
    this.started = false;
    this.quanta = 0;
    this.port.onmessage = (event) => {
      this.chunks.push(event.data);
      this.started = true;
    };
  }

  process(inputs, outputs) {
    const left = outputs[0][0];
    const right = outputs[0][1] || left;
    let i = 0;
    while (i < left.length && this.chunks.length > 0) {
      const chunk = this.chunks[0];
      const frames = chunk.length / 2;
      while (i < left.length && this.offset < frames) {
        left[i] = chunk[2 * this.offset];
        right[i] = chunk[2 * this.offset + 1];
        ++i;
        ++this.offset;
      }
      if (this.offset >= frames) {
        this.chunks.shift();
        this.offset = 0;
      }
    }
    // Whatever is left of the quantum stays silent: the page fell behind.
    if (this.started) this.silent += left.length - i;
    this.played += left.length;
    if (++this.quanta % 2 === 0) {
      let waiting = -this.offset;
      for (const chunk of this.chunks) waiting += chunk.length / 2;
      this.port.postMessage(
          [this.played, currentTime + left.length / sampleRate, this.silent, waiting]);
    }
    return true;
  }
}

registerProcessor('vorlanx-output', VorlanxOutput);
