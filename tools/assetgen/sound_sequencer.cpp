/*
 * Turns parts written as text into stereo samples. The part methods parse their text into notes
 * with a start step and a length, and a Voice renders each note into the shared scratch buffer
 * note_, from where it is panned and added to a bus. render then adds the echoes, applies the bus
 * levels and mixes the buses down. A bus must be created before anything refers to its number, and
 * its pan must be set before its notes are played, because panning happens as a note is added.
 * Voices that use noise draw on one generator, so the order of calls affects the sound.
 */
#include "sound_sequencer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

namespace assetgen::snd {

namespace {

// Pitch class of a note letter, or -1.
int letterClass(char c) {
  switch (c) {
    case 'C':
      return 0;
    case 'D':
      return 2;
    case 'E':
      return 4;
    case 'F':
      return 5;
    case 'G':
      return 7;
    case 'A':
      return 9;
    case 'B':
      return 11;
    default:
      return -1;
  }
}

// Reads a root ("C", "F#", "Bb") at `pos`; returns its pitch class or -1 and
// moves `pos` past it.
int parseRoot(std::string_view text, size_t& pos) {
  // On failure `pos` stays where it was, so callers can still use it to cut up the token.
  if (pos >= text.size()) return -1;
  int pc = letterClass(text[pos]);
  if (pc < 0) return -1;
  ++pos;
  if (pos < text.size() && text[pos] == '#') {
    ++pc;
    ++pos;
  } else if (pos < text.size() && text[pos] == 'b') {
    --pc;
    ++pos;
  }
  // Keeps the result in 0..11 when an accidental steps over the edge: "Cb" gives -1 and becomes
  // 11, "B#" gives 12 and becomes 0.
  return (pc + 12) % 12;
}

// MIDI number of a note name such as "C5", "F#4" or "Bb3", or -1.
int parseNote(std::string_view token) {
  size_t pos = 0;
  int pc = parseRoot(token, pos);
  // The octave is required, so a bare "C" is rejected. Only digits may follow the root, which
  // rules out negative octaves.
  if (pc < 0 || pos >= token.size()) return -1;
  int octave = 0;
  for (; pos < token.size(); ++pos) {
    if (!std::isdigit(static_cast<unsigned char>(token[pos]))) return -1;
    octave = octave * 10 + (token[pos] - '0');
  }
  // Octave -1 begins at MIDI 0, hence the added one: "F#4" has class 6 and gives (4 + 1) * 12 + 6
  // = 66.
  return (octave + 1) * 12 + pc;
}

// Semitones above the root. Each list needs at least two entries, because Song::bass reads the
// second one without a check. An unknown quality is reported and played as a major triad, so the
// part goes on.
std::vector<int> chordIntervals(std::string_view quality) {
  if (quality == "") return {0, 4, 7};
  if (quality == "m") return {0, 3, 7};
  if (quality == "7") return {0, 4, 7, 10};
  if (quality == "m7") return {0, 3, 7, 10};
  if (quality == "maj7") return {0, 4, 7, 11};
  if (quality == "sus2") return {0, 2, 7};
  if (quality == "sus4") return {0, 5, 7};
  if (quality == "dim") return {0, 3, 6};
  if (quality == "add9") return {0, 2, 4, 7};
  std::fprintf(stderr, "vorlanx-assetgen: unknown chord quality '%.*s'\n", int(quality.size()),
               quality.data());
  return {0, 4, 7};
}

// The tokens are views into `text`, so they are valid only as long as the caller's characters are.
// Only spaces separate; a tab or line break would become part of a token. Runs of spaces yield no
// empty tokens.
std::vector<std::string_view> tokensOf(std::string_view text) {
  std::vector<std::string_view> tokens;
  size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    size_t end = pos;
    while (end < text.size() && text[end] != ' ') ++end;
    if (end > pos) tokens.push_back(text.substr(pos, end - pos));
    pos = end;
  }
  return tokens;
}

// The note from `low` upwards with pitch class `pc`.
int placeAbove(int pc, int low) {
  // The remainder of a negative number is negative or zero in C++, so 12 is added and the
  // remainder taken again. For pc 0 and low 55: -55 % 12 is -7, then 5, giving 60. The result lies
  // in low..low + 11.
  return low + ((pc - low) % 12 + 12) % 12;
}

// Where tone k of n stands in a spread: the lowest at -1, the highest at 1.
double spreadOf(size_t k, size_t n) {
  // A lone tone stands in the middle, which also avoids dividing by zero.
  return n > 1 ? 2.0 * double(k) / double(n - 1) - 1.0 : 0.0;
}

// Gain that rises over `in` samples at the start and falls over `out` at the
// end of an `n`-sample sound, so that percussion never clicks.
double edges(int i, int n, int in, int out) {
  double g = 1.0;
  if (i < in) g = double(i) / in;
  // Where the two ramps overlap in a very short sound, the lower gain wins. A ramp length of 0
  // leaves that end alone and never divides.
  if (i > n - out) g = std::min(g, double(n - i) / out);
  return std::max(g, 0.0);
}

}  // namespace

// A step is a quarter of a beat, so 120 bpm gives 0.125 seconds a step. `bpm` must be above zero.
Song::Song(double bpm, int bars, uint32_t seed)
    : stepSeconds_(60.0 / bpm / 4.0), bars_(bars), noise_(seed) {}

// Positions are rounded from the song's start rather than summed step by step, so rounding errors
// do not build up over a long song.
long Song::stepSample(double step) const {
  return std::lround(step * stepSeconds_ * kRate);
}

int Song::bus(double gain) {
  Bus b;
  b.gain = gain;
  // Four seconds are kept beyond the last bar for notes and echoes to ring out; adding a note
  // extends the buffers if that is not enough.
  const size_t size = size_t(stepSample(double(bars_) * kStepsPerBar)) + size_t(4 * kRate);
  b.left.assign(size, 0.0f);
  b.right.assign(size, 0.0f);
  // Adding a bus may move the others in memory, so callers hold a number and not a reference. The
  // number is not checked when used.
  buses_.push_back(std::move(b));
  return int(buses_.size()) - 1;
}

// Affects only notes added afterwards; those already in the bus keep their place.
void Song::place(int bus, double pan, double spread) {
  Bus& b = buses_[size_t(bus)];
  b.pan = pan;
  b.spread = spread;
}

// These settings are only stored here and read in render, so they cover the whole bus whenever
// they are set. A wet level of 0 turns the echo off.
void Song::echo(int bus, double steps, double feedback, double wet) {
  Bus& b = buses_[size_t(bus)];
  b.echoSteps = steps;
  b.echoFeedback = feedback;
  b.echoWet = wet;
}

void Song::place(Bus& bus, const Wave& note, long at, double position) {
  // Constant power: a sound keeps its loudness wherever it stands.
  const double pan = std::clamp(bus.pan + bus.spread * position, -1.0, 1.0);
  // Maps pan -1..1 to an angle of 0 to a quarter turn. In the centre both gains are 1; fully left
  // they are about 1.414 and 0.
  const double angle = (pan + 1.0) * kPi / 4.0;
  const double toLeft = std::cos(angle) * std::sqrt(2.0),
               toRight = std::sin(angle) * std::sqrt(2.0);
  // A note placed before the song's start is moved to sample 0, as a negative position would wrap
  // round in size_t.
  const size_t start = size_t(std::max(0L, at));
  // Both channels grow together, since render takes the size of the left one for both.
  if (bus.left.size() < start + note.size()) {
    bus.left.resize(start + note.size(), 0.0f);
    bus.right.resize(start + note.size(), 0.0f);
  }
  for (size_t i = 0; i < note.size(); ++i) {
    bus.left[start + i] += float(note[i] * toLeft);
    bus.right[start + i] += float(note[i] * toRight);
  }
}

void Song::play(int bus, const Voice& voice, long step, int steps, double midi, double velocity,
                double legato, double position) {
  // A `legato` below 1 leaves a gap before the next note: 4 steps at 120 bpm with 0.92 are held
  // for 0.46 seconds. The voice's release rings on after that.
  double gate = steps * stepSeconds_ * legato;
  // The scratch buffer must be emptied first, or the previous note would be added again.
  note_.clear();
  voice(note_, 0, gate, noteHz(midi), velocity, noise_);
  place(buses_[size_t(bus)], note_, stepSample(double(step)), position);
}

void Song::line(int bus, const Voice& voice, int bar, std::string_view tokens, double velocity,
                int transpose, double legato) {
  long step = long(bar) * kStepsPerBar;
  long noteStep = 0;
  // A note can be played only once its length is known, so it waits in these variables until the
  // next note, a rest or the end closes it. A `noteMidi` of -1 means none is waiting. In "C5 - -
  // ." the note gets length 3 and is played at the dot.
  int noteLength = 0, noteMidi = -1;
  auto finish = [&] {
    if (noteMidi >= 0) {
      // Notes on the beat a little stronger than those between.
      double accent = noteStep % 4 == 0 ? 1.0 : 0.88;
      play(bus, voice, noteStep, noteLength, noteMidi + transpose, velocity * accent, legato);
    }
    noteMidi = -1;
  };
  const std::vector<std::string_view> list = tokensOf(tokens);
  // Only a warning: the line is played as written, and its steps are still counted one by one.
  if (list.size() % kStepsPerBar != 0)
    std::fprintf(stderr, "vorlanx-assetgen: line of %zu steps is not whole bars: %.*s\n",
                 list.size(), int(tokens.size()), tokens.data());
  for (std::string_view token : list) {
    if (token == "-") {
      // A hold with no note before it, as after a rest, is silent but still takes up its step.
      if (noteMidi >= 0) ++noteLength;
    } else if (token == ".") {
      finish();
    } else {
      // The waiting note must go out before its variables are overwritten below.
      finish();
      // A bad name leaves -1 here, so it and any holds after it are silent while the later notes
      // keep their timing.
      noteMidi = parseNote(token);
      if (noteMidi < 0)
        std::fprintf(stderr, "vorlanx-assetgen: bad note '%.*s'\n", int(token.size()),
                     token.data());
      noteStep = step;
      noteLength = 1;
    }
    ++step;
  }
  // No token follows the last note to close it.
  finish();
}

std::vector<Song::Chord> Song::parseChords(int bar, std::string_view chords) const {
  std::vector<Chord> list;
  long step = long(bar) * kStepsPerBar;
  for (std::string_view token : tokensOf(chords)) {
    size_t pos = 0;
    int root = parseRoot(token, pos);
    // Whatever stands between the root and the star is the quality. "Am*2" gives root 9, quality
    // "m" and 2 beats, which is 8 steps.
    size_t star = token.find('*');
    std::string_view quality =
        token.substr(pos, star == std::string_view::npos ? token.npos : star - pos);
    // Without a star a chord lasts one bar. A missing, zero or unreadable count becomes one beat,
    // so the chords always move forward. The copy into a string gives atoi the terminator that a
    // view lacks.
    int beats = 4;
    if (star != std::string_view::npos)
      beats = std::max(1, std::atoi(std::string(token.substr(star + 1)).c_str()));
    // A bad root is replaced by C rather than skipped, so that the chords after it stay in time.
    if (root < 0) {
      std::fprintf(stderr, "vorlanx-assetgen: bad chord '%.*s'\n", int(token.size()), token.data());
      root = 0;
    }
    list.push_back({step, beats * 4, root, chordIntervals(quality)});
    step += beats * 4;
  }
  return list;
}

void Song::bass(int bus, const Voice& voice, int bar, std::string_view chords,
                std::string_view rhythm, double velocity, int low) {
  if (rhythm.empty()) return;
  for (const Chord& chord : parseChords(bar, chords)) {
    int root = placeAbove(chord.root, low);
    // The second interval stands in for the third whatever the quality, so 't' under a sus4 chord
    // plays root + 5.
    int third = root + chord.intervals[1];
    long noteStep = 0;
    int noteLength = 0, noteMidi = -1;
    auto finish = [&] {
      if (noteMidi >= 0) play(bus, voice, noteStep, noteLength, noteMidi, velocity, 0.9);
      noteMidi = -1;
    };
    for (int k = 0; k < chord.length; ++k) {
      long step = chord.step + k;
      // The pattern is read by song step, not by place within the chord, so it runs on evenly
      // through chord changes. With a 16-character rhythm, a chord starting at step 8 begins at
      // character 8.
      char c = rhythm[size_t(step) % rhythm.size()];
      int midi = -1;
      switch (c) {
        case 'r':
          midi = root;
          break;
        case 'o':
          midi = root + 12;
          break;
        case 'f':
          midi = root + 7;
          break;
        case 'l':
          // This may fall below `low`: a root of 36 gives 31.
          midi = root - 5;
          break;
        case 't':
          midi = third;
          break;
        case '-':
          if (noteMidi >= 0) ++noteLength;
          break;
        default:
          finish();
          break;
      }
      if (midi >= 0) {
        finish();
        noteMidi = midi;
        noteStep = step;
        noteLength = 1;
      }
    }
    // Notes end with their chord. A hold at the start of the next chord is therefore silent until
    // that chord has a note of its own.
    finish();
  }
}

void Song::chords(int bus, const Voice& voice, int bar, std::string_view chords, double velocity,
                  int low, double legato) {
  for (const Chord& chord : parseChords(bar, chords)) {
    std::vector<int> tones;
    // Each tone is folded into the octave from `low` by itself, so inversions arise on their own.
    // An F chord with low 60 gives 65, 69 and 60, sorted to 60, 65, 69.
    for (int interval : chord.intervals)
      tones.push_back(placeAbove((chord.root + interval) % 12, low));
    // The order decides the place in the stereo spread, lowest first.
    std::sort(tones.begin(), tones.end());
    for (size_t k = 0; k < tones.size(); ++k)
      play(bus, voice, chord.step, chord.length, tones[k], velocity, legato,
           spreadOf(k, tones.size()));
  }
}

void Song::arp(int bus, const Voice& voice, int bar, std::string_view chords,
               std::string_view rhythm, double velocity, int low) {
  if (rhythm.empty()) return;
  for (const Chord& chord : parseChords(bar, chords)) {
    std::vector<int> tones;
    for (int interval : chord.intervals)
      tones.push_back(placeAbove((chord.root + interval) % 12, low));
    std::sort(tones.begin(), tones.end());
    // The count is taken before the loop because the loop lengthens the list. The tones span less
    // than an octave, so the copies 12 higher all land above them and the list stays sorted.
    size_t count = tones.size();
    for (size_t i = 0; i < count; ++i) tones.push_back(tones[i] + 12);
    // The climb restarts from the lowest tone at each chord.
    size_t next = 0, noteTone = 0;
    long noteStep = 0;
    int noteLength = 0, noteMidi = -1;
    auto finish = [&] {
      if (noteMidi >= 0)
        play(bus, voice, noteStep, noteLength, noteMidi, velocity, 0.85,
             spreadOf(noteTone, tones.size()));
      noteMidi = -1;
    };
    for (int k = 0; k < chord.length; ++k) {
      long step = chord.step + k;
      char c = rhythm[size_t(step) % rhythm.size()];
      if (c == 'x') {
        finish();
        // A triad gives six tones, so the seventh 'x' of a chord returns to the lowest.
        noteTone = next++ % tones.size();
        noteMidi = tones[noteTone];
        noteStep = step;
        noteLength = 1;
      } else if (c == '-') {
        if (noteMidi >= 0) ++noteLength;
      } else {
        finish();
      }
    }
    finish();
  }
}

void Song::beat(int bus, const Voice& voice, int bar, int bars, std::string_view pattern,
                double velocity, double hz, double position) {
  if (pattern.empty()) return;
  for (int b = 0; b < bars; ++b) {
    for (int k = 0; k < kStepsPerBar; ++k) {
      // The index counts from the start of the bar, so a pattern whose length does not divide 16
      // is cut short at each bar line.
      char c = pattern[size_t(k) % pattern.size()];
      double v = c == 'X' ? velocity : c == 'x' ? velocity * 0.8 : c == 'o' ? velocity * 0.45 : 0.0;
      // Characters that are no hit skip the voice altogether, so they draw no noise either.
      if (v <= 0.0) continue;
      long step = long(bar + b) * kStepsPerBar + k;
      note_.clear();
      // `hz` goes to the voice directly and not through a MIDI number, so that 0 can mean no
      // tuning given.
      voice(note_, 0, stepSeconds_, hz, v, noise_);
      place(buses_[size_t(bus)], note_, stepSample(double(step)), position);
    }
  }
}

// Echoes are written into the buses themselves, so this is meant to run once, after all the parts.
// Looping needs at least one bar, because the fold takes a remainder by the song's length.
Channels Song::render(bool loop) {
  const size_t length = size_t(stepSample(double(bars_) * kStepsPerBar));
  size_t longest = 0;
  for (const Bus& b : buses_) longest = std::max(longest, b.left.size());
  Channels mix(2, Wave(longest, 0.0));
  for (Bus& b : buses_) {
    const size_t n = b.left.size();
    // At least one sample of delay, so that each line reads a value already written. The lines are
    // as long as the bus, and repeats beyond its end are dropped.
    if (b.echoWet > 0.0) {
      // Feedback delay from side to side, darker each time round: the dry
      // sound feeds the left line, each line feeds the other.
      const size_t delay = size_t(std::max(1L, stepSample(b.echoSteps)));
      std::vector<float> lineLeft(n, 0.0f), lineRight(n, 0.0f);
      LowPass dampLeft, dampRight;
      dampLeft.setCutoff(2200.0);
      dampRight.setCutoff(2200.0);
      for (size_t i = 0; i < n; ++i) {
        const double fromLeft = i >= delay ? lineLeft[i - delay] : 0.0;
        const double fromRight = i >= delay ? lineRight[i - delay] : 0.0;
        // The dry input is read before the wet signal is added to it below; otherwise the repeats
        // would feed themselves again. With feedback 0.5 and wet 0.3, a centred click of 1 returns
        // at 0.3 on the left, then 0.15 on the right, then 0.075 on the left, less what the
        // filters take. Feedback must stay below 1 for the repeats to die away.
        lineLeft[i] = float(0.5 * (b.left[i] + b.right[i]) + b.echoFeedback * dampRight(fromRight));
        lineRight[i] = float(b.echoFeedback * dampLeft(fromLeft));
        b.left[i] += float(b.echoWet * fromLeft);
        b.right[i] += float(b.echoWet * fromRight);
      }
    }
    for (size_t i = 0; i < n; ++i) {
      mix[0][i] += b.gain * b.left[i];
      mix[1][i] += b.gain * b.right[i];
    }
  }
  if (loop) {
    for (Wave& w : mix) {
      // Sample length + 5 is added to sample 5. The remainder lets a tail longer than the whole
      // song wrap more than once.
      for (size_t i = length; i < w.size(); ++i) w[(i - length) % length] += w[i];
      w.resize(length);
    }
  } else {
    // What rings on below a ten-thousandth of the peak is cut off.
    double peak = 0.0;
    for (const Wave& w : mix) peak = std::max(peak, peakOf(w));
    size_t end = longest;
    // Both channels must be quiet, and the song is never cut shorter than its bars. A silent song
    // keeps its full length, since nothing is below a peak of 0.
    while (end > length && std::fabs(mix[0][end - 1]) < peak * 1e-4 &&
           std::fabs(mix[1][end - 1]) < peak * 1e-4)
      --end;
    for (Wave& w : mix) w.resize(end);
  }
  return mix;
}

// ---------------------------------------------------------------------------
// Instruments

namespace voices {

Voice lead(double width, double cutoff, double attack, double decay, double sustain, double release,
           double vibrato) {
  // The settings are captured by value, so the Voice stays usable after this function returns.
  // Oscillators and filters are made anew for each note, so notes share no state.
  return [=](Wave& out, long start, double gate, double hz, double velocity, Noise&) {
    Wave w(size_t(samplesFor(gate + release)));
    Osc osc;
    LowPass lp1, lp2;
    lp1.setCutoff(cutoff);
    lp2.setCutoff(cutoff * 1.6);
    for (size_t i = 0; i < w.size(); ++i) {
      double t = double(i) / kRate;
      // The vibrato is absent for 0.15 seconds and reaches full depth at 0.4, so short notes stay
      // steady. Depth is a fraction of the pitch: 0.01 swings it by one percent either way.
      double depth = vibrato * std::clamp((t - 0.15) / 0.25, 0.0, 1.0);
      double f = hz * (1.0 + depth * sine(5.5 * t));
      double v = osc.pulse(f, width + 0.08 * sine(0.8 * t));
      w[i] = lp2(lp1(v)) * adsr(t, gate, attack, decay, sustain, release) * velocity;
    }
    mixInto(out, w, start);
  };
}

Voice brass(double brightness, double release) {
  return [=](Wave& out, long start, double gate, double hz, double velocity, Noise&) {
    Wave w(size_t(samplesFor(gate + release)));
    Osc a, b(0.37);
    Svf filter;
    for (size_t i = 0; i < w.size(); ++i) {
      double t = double(i) / kRate;
      double amp = adsr(t, gate, 0.03, 0.3, 0.75, release);
      // The filter is retuned every eighth sample to save work, including sample 0, so it is set
      // before its first use.
      if (i % 8 == 0) {
        double open = adsr(t, gate, 0.025, 0.18, 0.45, release);
        // The cutoff scales with the note, which keeps the tone colour alike from low to high
        // notes.
        filter.set(hz * (1.0 + brightness * open), 0.9);
      }
      double depth = 0.005 * std::clamp((t - 0.2) / 0.3, 0.0, 1.0);
      double f = hz * (1.0 + depth * sine(5.0 * t));
      // The slight detuning makes the saws beat: at 440 Hz they are 1.32 Hz apart.
      double v = 0.6 * a.saw(f) + 0.4 * b.saw(f * 1.003);
      w[i] = filter(v).low * amp * velocity;
    }
    mixInto(out, w, start);
  };
}

Voice bass(double cutoff, double decay) {
  return [=](Wave& out, long start, double gate, double hz, double velocity, Noise&) {
    const double release = 0.05;
    Wave w(size_t(samplesFor(gate + release)));
    Osc a, b;
    Svf filter;
    for (size_t i = 0; i < w.size(); ++i) {
      double t = double(i) / kRate;
      // The cutoff falls from its full value towards 30 percent, standing at about 56 percent
      // after `decay` seconds. It does not depend on the pitch.
      if (i % 8 == 0) filter.set(cutoff * (0.3 + 0.7 * std::exp(-t / decay)), 1.1);
      double v = 0.6 * a.saw(hz) + 0.4 * b.pulse(hz, 0.5);
      w[i] = filter(v).low * adsr(t, gate, 0.004, decay * 2.0, 0.7, release) * velocity;
    }
    mixInto(out, w, start);
  };
}

Voice pad(double cutoff, double attack, double release) {
  return [=](Wave& out, long start, double gate, double hz, double velocity, Noise& noise) {
    Wave w(size_t(samplesFor(gate + release)));
    // Random starting phases keep chord tones begun together from lining up in the same way each
    // time.
    Osc a(noise.unit()), b(noise.unit());
    LowPass lp1, lp2;
    lp1.setCutoff(cutoff);
    lp2.setCutoff(cutoff);
    for (size_t i = 0; i < w.size(); ++i) {
      double t = double(i) / kRate;
      double v = 0.5 * (a.saw(hz * 1.004) + b.saw(hz * 0.996));
      w[i] = lp2(lp1(v)) * adsr(t, gate, attack, 0.6, 0.8, release) * velocity;
    }
    mixInto(out, w, start);
  };
}

Voice bell(double ratio, double index, double decay) {
  return [=](Wave& out, long start, double gate, double hz, double velocity, Noise&) {
    const double release = 0.25;
    Wave w(size_t(samplesFor(gate + release)));
    Osc carrier, modulator;
    for (size_t i = 0; i < w.size(); ++i) {
      double t = double(i) / kRate;
      // The modulation fades faster than the loudness, so a bright strike settles into a purer
      // tone. With a decay of 1 second, after 0.4 seconds it is down to 37 percent while the
      // loudness is at 67.
      double mod = index * std::exp(-t / (decay * 0.4)) * modulator.sine(hz * ratio);
      double v = carrier.pm(hz, mod / (2.0 * kPi));
      double amp = std::exp(-t / decay) * adsr(t, gate, 0.002, 0.0, 1.0, release);
      w[i] = v * amp * velocity;
    }
    mixInto(out, w, start);
  };
}

Voice pluck(double width, double decay, double cutoff) {
  return [=](Wave& out, long start, double gate, double hz, double velocity, Noise&) {
    const double release = 0.06;
    Wave w(size_t(samplesFor(gate + release)));
    Osc osc;
    LowPass lp1, lp2;
    for (size_t i = 0; i < w.size(); ++i) {
      double t = double(i) / kRate;
      // The filter sinks towards the note's own pitch, so `cutoff` is the distance above it at the
      // start: 440 Hz with 3000 opens at 3440.
      double fc = hz + cutoff * std::exp(-t / (decay * 0.5));
      lp1.setCutoff(fc);
      lp2.setCutoff(fc);
      double amp = std::exp(-t / decay) * adsr(t, gate, 0.002, 0.0, 1.0, release);
      w[i] = lp2(lp1(osc.pulse(hz, width))) * amp * velocity;
    }
    mixInto(out, w, start);
  };
}

Voice flute(double attack, double release) {
  return [=](Wave& out, long start, double gate, double hz, double velocity, Noise& noise) {
    Wave w(size_t(samplesFor(gate + release)));
    Osc osc;
    Svf breath;
    breath.set(std::min(hz * 2.0, 4000.0), 2.0);
    for (size_t i = 0; i < w.size(); ++i) {
      double t = double(i) / kRate;
      double depth = 0.004 * std::clamp((t - 0.2) / 0.3, 0.0, 1.0);
      double f = hz * (1.0 + depth * sine(5.0 * t));
      // The overtones are derived from the main oscillator's phase, so they follow its vibrato.
      double p = osc.phase();
      double v = osc.sine(f) + 0.22 * sine(2.0 * p) + 0.08 * sine(3.0 * p);
      v += 0.1 * breath(noise.white()).band;
      w[i] = v * adsr(t, gate, attack, 0.4, 0.85, release) * velocity;
    }
    mixInto(out, w, start);
  };
}

Voice kick() {
  return [](Wave& out, long start, double, double, double velocity, Noise& noise) {
    const int n = samplesFor(0.32);
    Wave w(static_cast<size_t>(n));
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
      double t = double(i) / kRate;
      // The pitch drops from 168 towards 48, so the phase is summed sample by sample; multiplying
      // the current pitch by the time would bend it wrongly.
      phase += (48.0 + 120.0 * std::exp(-t / 0.03)) / kRate;
      double v = sine(phase) * std::exp(-t / 0.16);
      if (t < 0.004) v += 0.3 * noise.bipolar() * (1.0 - t / 0.004);
      w[size_t(i)] = v * edges(i, n, samplesFor(0.0007), samplesFor(0.0145)) * velocity;
    }
    mixInto(out, w, start);
  };
}

Voice snare() {
  return [](Wave& out, long start, double, double, double velocity, Noise& noise) {
    const int n = samplesFor(0.22);
    Wave w(static_cast<size_t>(n));
    Svf filter;
    filter.set(2000.0, 0.7);
    Air air;
    Osc tone;
    for (int i = 0; i < n; ++i) {
      double t = double(i) / kRate;
      // One filter step supplies both outputs used below. The noise outlasts the tone, with time
      // constants of 0.07 and 0.04 seconds.
      Svf::Out f = filter(noise.white());
      double v = (1.1 * f.band + 0.25 * air(f.high)) * std::exp(-t / 0.07);
      v += 0.6 * tone.sine(185.0) * std::exp(-t / 0.04);
      w[size_t(i)] = v * edges(i, n, samplesFor(0.0005), samplesFor(0.011)) * velocity;
    }
    mixInto(out, w, start);
  };
}

Voice hat(double decay) {
  return [=](Wave& out, long start, double, double, double velocity, Noise& noise) {
    // After five time constants the level is below one percent, so little is lost at the cut. A
    // decay of 0.04 gives 0.2 seconds.
    const int n = samplesFor(decay * 5.0);
    Wave w(static_cast<size_t>(n));
    Svf filter;
    filter.set(4500.0, 0.8);
    Air air;
    for (int i = 0; i < n; ++i) {
      double t = double(i) / kRate;
      w[size_t(i)] = 0.4 * air(filter(noise.white()).high) * std::exp(-t / decay) *
                     edges(i, n, samplesFor(0.0005), samplesFor(0.0055)) * velocity;
    }
    mixInto(out, w, start);
  };
}

Voice tom() {
  return [](Wave& out, long start, double, double hz, double velocity, Noise& noise) {
    // Song::beat passes 0 when no tuning is given. The pitch starts at 1.6 times the tuning, so
    // 110 falls from 176.
    if (hz <= 0.0) hz = 110.0;
    const int n = samplesFor(0.5);
    Wave w(static_cast<size_t>(n));
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
      double t = double(i) / kRate;
      phase += hz * (1.0 + 0.6 * std::exp(-t / 0.05)) / kRate;
      double v = sine(phase) * std::exp(-t / 0.18);
      if (t < 0.006) v += 0.25 * noise.bipolar() * (1.0 - t / 0.006);
      w[size_t(i)] = v * edges(i, n, samplesFor(0.0007), samplesFor(0.018)) * velocity;
    }
    mixInto(out, w, start);
  };
}

Voice crash() {
  return [](Wave& out, long start, double, double, double velocity, Noise& noise) {
    // Four time constants leave about 2 percent, which the long fade at the end takes down.
    const int n = samplesFor(2.2);
    Wave w(static_cast<size_t>(n));
    Svf filter;
    filter.set(3500.0, 0.5);
    Air air;
    for (int i = 0; i < n; ++i) {
      double t = double(i) / kRate;
      Svf::Out f = filter(noise.white());
      w[size_t(i)] = (0.6 * f.band + 0.35 * air(f.high)) * std::exp(-t / 0.55) *
                     edges(i, n, samplesFor(0.0018), samplesFor(0.18)) * velocity;
    }
    mixInto(out, w, start);
  };
}

Voice shaker() {
  return [](Wave& out, long start, double, double, double velocity, Noise& noise) {
    const int n = samplesFor(0.12);
    Wave w(static_cast<size_t>(n));
    Svf filter;
    filter.set(4000.0, 1.5);
    for (int i = 0; i < n; ++i) {
      double t = double(i) / kRate;
      w[size_t(i)] = filter(noise.white()).band * std::exp(-t / 0.035) *
                     edges(i, n, samplesFor(0.008), samplesFor(0.009)) * velocity;
    }
    mixInto(out, w, start);
  };
}

}  // namespace voices
}  // namespace assetgen::snd
