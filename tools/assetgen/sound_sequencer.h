// A small step sequencer for the game's music: parts written as text on a grid
// of sixteen steps a bar, played by simple instruments into stereo mixing
// buses, each placed in the stereo image.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "sound_synth.h"

namespace assetgen::snd {

// Plays one note into `out` from sample `start`: held for `gate` seconds at
// `hz` with `velocity` 0..1. Percussion ignores `hz` or takes it as a tuning.
using Voice = std::function<void(Wave& out, long start, double gate, double hz, double velocity,
                                 Noise& noise)>;

namespace voices {
// A drum and where it stands within its bus's spread.
struct Drum {
  Voice voice;
  double position = 0.0;
};
}  // namespace voices

class Song {
 public:
  static constexpr int kStepsPerBar = 16;

  Song(double bpm, int bars, uint32_t seed);

  double stepSeconds() const { return stepSeconds_; }
  long stepSample(double step) const;

  // A new mixing bus with its level; returns its number.
  int bus(double gain);
  // Where a bus stands: `pan` from -1 (left) to 1 (right); notes of chords
  // and broken chords, and the drums of a kit, spread `spread` either side
  // of it, the lower tones to the left.
  void place(int bus, double pan, double spread = 0.0);
  // A feedback echo on a bus, its repeats going from side to side: delay in
  // steps, feedback and wet level 0..1.
  void echo(int bus, double steps, double feedback, double wet);

  // A line of notes from bar `bar`, one token a step separated by spaces:
  // a note name ("C5", "F#4", "Bb3") starts a note, "-" holds it, "." rests.
  void line(int bus, const Voice& voice, int bar, std::string_view tokens, double velocity,
            int transpose = 0, double legato = 0.92);

  // Parts that follow chords. `chords` holds one symbol a bar ("Am", "F",
  // "G7", "Bbmaj7", "Dsus4", "Bdim"); a suffix "*n" makes it last n beats.
  // Chord tones are placed in the octave from MIDI note `low` upwards, which
  // keeps the voicing close from one chord to the next.
  //
  // Bass: `rhythm` repeats every len steps: 'r' root, 'o' root an octave up,
  // 'f' fifth, 't' third, 'l' fifth below, '-' holds, '.' rests.
  void bass(int bus, const Voice& voice, int bar, std::string_view chords, std::string_view rhythm,
            double velocity, int low);
  // Held chords, every tone as its own note.
  void chords(int bus, const Voice& voice, int bar, std::string_view chords, double velocity,
              int low, double legato = 0.98);
  // Broken chords climbing over two octaves: 'x' plays the next tone, '-'
  // holds, '.' rests.
  void arp(int bus, const Voice& voice, int bar, std::string_view chords, std::string_view rhythm,
           double velocity, int low);

  // Percussion over `bars` bars, the pattern repeating every bar: 'x' a hit,
  // 'X' an accent, 'o' a ghost note, '.' nothing. `position` from -1 to 1
  // places the drum within its bus's spread.
  void beat(int bus, const Voice& voice, int bar, int bars, std::string_view pattern,
            double velocity, double hz = 0.0, double position = 0.0);
  void beat(int bus, const voices::Drum& drum, int bar, int bars, std::string_view pattern,
            double velocity, double hz = 0.0) {
    beat(bus, drum.voice, bar, bars, pattern, velocity, hz, drum.position);
  }

  // Mixes every bus into two channels. A looping song folds what rings on
  // past its end onto its start, so that its last sample leads into its
  // first bar without a seam; otherwise the last notes ring out.
  Channels render(bool loop);

 private:
  struct Bus {
    double gain = 1.0, pan = 0.0, spread = 0.0;
    double echoSteps = 0.0, echoFeedback = 0.0, echoWet = 0.0;
    std::vector<float> left, right;
  };
  struct Chord {
    long step;
    int length;  // steps
    int root;    // pitch class
    std::vector<int> intervals;
  };
  std::vector<Chord> parseChords(int bar, std::string_view chords) const;
  void play(int bus, const Voice& voice, long step, int steps, double midi, double velocity,
            double legato, double position = 0.0);
  // Adds a rendered note to a bus from sample `at`, at `position` of its spread.
  void place(Bus& bus, const Wave& note, long at, double position);

  double stepSeconds_;
  int bars_;
  Noise noise_;
  std::vector<Bus> buses_;
  Wave note_;  // the note being rendered
};

// The instruments.
namespace voices {

// Pulse-wave lead with delayed vibrato.
Voice lead(double width, double cutoff, double attack, double decay, double sustain, double release,
           double vibrato);
// Saw brass with an opening filter, for fanfares.
Voice brass(double brightness, double release);
// Filtered saw and square bass with a plucked filter.
Voice bass(double cutoff, double decay);
// Two detuned saws, softly filtered.
Voice pad(double cutoff, double attack, double release);
// Frequency-modulated bell: modulator ratio, index and decay time.
Voice bell(double ratio, double index, double decay);
// Short square pluck for broken chords.
Voice pluck(double width, double decay, double cutoff);
// Round flute-like sine lead with breath.
Voice flute(double attack, double release);

Voice kick();
Voice snare();
Voice hat(double decay);
Voice tom();
Voice crash();
Voice shaker();

}  // namespace voices
}  // namespace assetgen::snd
