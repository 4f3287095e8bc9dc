// The sound effects: every one built from oscillators, seeded noise, filters
// and envelopes.
#include <algorithm>
#include <cmath>

#include "output.h"
#include "sound_sequencer.h"
#include "sound_synth.h"

namespace assetgen::snd {

namespace {

// A wave of `seconds` whose sample at time t is f(t).
template <typename F>
Wave synth(double seconds, F&& f) {
  Wave w(size_t(samplesFor(seconds)));
  for (size_t i = 0; i < w.size(); ++i) w[i] = f(double(i) / kRate);
  return w;
}

// Linear rise over `attack`, then exponential fall with time constant `tau`.
double hit(double t, double attack, double tau) {
  if (t < 0.0) return 0.0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}

// Hann window over [start, start + length): one smooth syllable or grain.
double window(double t, double start, double length) {
  double u = (t - start) / length;
  if (u <= 0.0 || u >= 1.0) return 0.0;
  return 0.5 - 0.5 * std::cos(2.0 * kPi * u);
}

// The two channels of a sequenced jingle as one: effects are mono.
Wave mono(const Channels& stereo) {
  Wave w(stereo[0].size());
  for (size_t i = 0; i < w.size(); ++i) w[i] = 0.5 * (stereo[0][i] + stereo[1][i]);
  return w;
}

// Removes any slow offset (noise sources leave some) before conversion.
void removeOffset(Wave& w) {
  LowPass lp;
  lp.setCutoff(20.0);
  for (double& v : w) v -= lp(v);
}

// A low thump: a sine falling from `from` to `to` Hz.
class Thump {
 public:
  Thump(double from, double to, double glide) : from_(from), to_(to), glide_(glide) {}
  double operator()(double t) {
    phase_ += (to_ + (from_ - to_) * std::exp(-t / glide_)) / kRate;
    return sine(phase_);
  }

 private:
  double from_, to_, glide_, phase_ = 0.0;
};

// Vowel formant frequencies (F1, F2, F3) for the voice-like effects.
struct Vowel {
  double f1, f2, f3;
};
constexpr Vowel kA{730, 1090, 2440};
constexpr Vowel kE{530, 1840, 2480};
constexpr Vowel kI{270, 2290, 3010};
constexpr Vowel kO{570, 840, 2410};
constexpr Vowel kU{300, 870, 2240};

Vowel blend(Vowel a, Vowel b, double x) {
  x = std::clamp(x, 0.0, 1.0);
  return {a.f1 + (b.f1 - a.f1) * x, a.f2 + (b.f2 - a.f2) * x, a.f3 + (b.f3 - a.f3) * x};
}

// Three resonances that shape a buzzing source into a vowel. `scale` moves
// them all: below 1 for a big throat, above 1 for a small one.
class Formants {
 public:
  void set(Vowel v, double scale = 1.0) {
    const double f[3] = {v.f1 * scale, v.f2 * scale, v.f3 * scale};
    for (int k = 0; k < 3; ++k) {
      q_[k] = std::clamp(f[k] / 120.0, 2.0, 9.0);
      filter_[k].set(f[k], q_[k]);
    }
  }
  double operator()(double x) {
    return filter_[0](x).band / q_[0] + 0.6 * filter_[1](x).band / q_[1] +
           0.3 * filter_[2](x).band / q_[2];
  }

 private:
  Svf filter_[3];
  double q_[3] = {1, 1, 1};
};

// ---------------------------------------------------------------------------
// Player weapons

Wave laserOne() {
  Osc a, b;
  LowPass lp;
  lp.setCutoff(3800.0);
  return synth(0.3, [&](double t) {
    double f = 260.0 + 1650.0 * std::exp(-t / 0.06);
    double v = 0.7 * a.pulse(f, 0.3) + 0.3 * b.sine(f * 2.0);
    return lp(v) * hit(t, 0.003, 0.1);
  });
}

Wave laserTwo() {
  Osc a;
  Svf filter;
  return synth(0.32, [&](double t) {
    double f = (320.0 + 2100.0 * std::exp(-t / 0.045)) * (1.0 + 0.06 * sine(42.0 * t));
    filter.set(std::min(f * 2.2, 4500.0), 1.8);
    Svf::Out o = filter(a.saw(f));
    return (0.8 * o.band + 0.4 * o.low) * hit(t, 0.003, 0.11);
  });
}

Wave missile() {
  Noise noise(0x5EED0001);
  Svf whoosh;
  Osc motor;
  LowPass motorLp;
  motorLp.setCutoff(900.0);
  Thump launch(180.0, 60.0, 0.02);
  return synth(0.6, [&](double t) {
    whoosh.set(400.0 + 2200.0 * std::min(1.0, t / 0.45), 1.4);
    double air = whoosh(noise.white()).band;
    double tone = motorLp(motor.saw(120.0 + 160.0 * std::min(1.0, t / 0.5)));
    double body = std::min(1.0, t / 0.03) * std::clamp((0.6 - t) / 0.25, 0.0, 1.0);
    return 0.9 * air * body + 0.35 * tone * body + 0.8 * launch(t) * hit(t, 0.002, 0.03);
  });
}

Wave zing() {
  // Three shots at once: three bright tones in a major chord, sweeping up.
  Osc carrier[3], modulator[3];
  const double ratio[3] = {1.0, 1.26, 1.5};
  return synth(0.4, [&](double t) {
    double base = 700.0 + 800.0 * (1.0 - std::exp(-t / 0.03)) - 250.0 * t;
    double index = 2.2 * std::exp(-t / 0.08);
    double v = 0.0;
    for (int k = 0; k < 3; ++k) {
      double f = base * ratio[k];
      v += carrier[k].pm(f, index * modulator[k].sine(f * 1.41) / (2.0 * kPi));
    }
    return v / 3.0 * hit(t, 0.004, 0.11) * (1.0 + 0.25 * sine(32.0 * t));
  });
}

// ---------------------------------------------------------------------------
// Explosions

// The four explosions differ in size (how bright the bang), body (how long it
// stays loud) and tail (what is left as it dies away): a small sharp crack, a
// crunching medium blast, a pop that fizzes out, and the big deep boom.

Wave explosionOne() {
  // Small: a bright crack that is over at once, and a few sparks after it.
  Noise noise(0x5EED0010);
  Svf crackle, spark;
  crackle.set(1800.0, 0.7);
  Air air(8000.0);
  spark.set(1500.0, 2.5);
  Thump thump(240.0, 120.0, 0.02);
  double sparkle = 0.0;
  return synth(0.9, [&](double t) {
    double n = noise.white();
    double crack = 0.7 * air(crackle(n).high) * hit(t, 0.001, 0.03);
    if (noise.unit() < 44.0 / kRate * std::exp(-t / 0.2)) sparkle = 1.0;
    sparkle *= decayPerSample(0.009);
    return 1.6 * crack + 0.3 * thump(t) * hit(t, 0.001, 0.03) + 0.06 * spark(n * sparkle).band;
  });
}

Wave explosionTwo() {
  // Medium: sample-and-hold noise at a falling rate, the grainy arcade
  // crunch, settling into low rubble.
  Noise noise(0x5EED0011);
  LowPass lp, rubble1, rubble2;
  lp.setCutoff(1400.0);
  rubble1.setCutoff(300.0);
  rubble2.setCutoff(300.0);
  Thump thump(110.0, 45.0, 0.06);
  double held = 0.0, clock = 1.0;
  return synth(1.0, [&](double t) {
    clock += (200.0 + 1600.0 * std::exp(-t / 0.2)) / kRate;
    if (clock >= 1.0) {
      clock -= 1.0;
      held = noise.bipolar();
    }
    double crunch = lp(held) * (t < 0.12 ? hit(t, 0.002, 1.0) : std::exp(-(t - 0.12) / 0.06));
    double settle = rubble2(rubble1(noise.white())) * hit(t, 0.04, 0.1);
    return 0.9 * crunch + 2.0 * settle + 0.5 * thump(t) * hit(t, 0.002, 0.1);
  });
}

Wave explosionThree() {
  // A dull pop, then a long bright fizz like a burning fuse.
  Noise noise(0x5EED0012);
  LowPass pop;
  pop.setCutoff(900.0);
  Svf fizz;
  fizz.set(3600.0, 0.8);
  Air air;
  return synth(0.8, [&](double t) {
    double n = noise.white();
    double v = 1.8 * pop(n) * hit(t, 0.002, 0.04);
    double hiss =
        0.5 * air(fizz(n).high) * hit(t - 0.07, 0.05, 0.17) * (1.0 + 0.4 * sine(23.0 * t));
    return v + 0.8 * hiss;
  });
}

Wave explosionFour() {
  // Big: a long deep boom with a rolling rumble.
  Noise noise(0x5EED0013);
  LowPass a, b, wobble;
  wobble.setCutoff(5.0);
  Thump thump(70.0, 30.0, 0.12);
  return synth(1.3, [&](double t) {
    double fc = 110.0 + 700.0 * std::exp(-t / 0.15);
    a.setCutoff(fc);
    b.setCutoff(fc);
    double roll = 1.0 + 2.5 * wobble(noise.white());
    double boom = b(a(noise.white())) * hit(t, 0.004, 0.5) * roll;
    return 2.4 * boom + 0.9 * thump(t) * hit(t, 0.004, 0.4);
  });
}

Wave nuke() {
  Noise noise(0x5EED0014);
  Svf flash;
  flash.set(3000.0, 0.6);
  Air air;
  LowPass a, b, rumble1, rumble2, wobble;
  rumble1.setCutoff(220.0);
  rumble2.setCutoff(220.0);
  wobble.setCutoff(4.0);
  Thump thump(55.0, 26.0, 0.2);
  return synth(2.7, [&](double t) {
    double n = noise.white();
    double fc = 120.0 + 2600.0 * std::exp(-t / 0.25);
    a.setCutoff(fc);
    b.setCutoff(fc);
    double v = 0.5 * air(flash(n).high) * hit(t, 0.001, 0.05);
    v += 2.0 * b(a(n)) * hit(t, 0.005, 0.6);
    double roll = 1.0 + 3.0 * wobble(noise.white());
    v += 3.5 * rumble2(rumble1(n)) * roll * hit(t, 0.2, 0.9);
    v += 0.9 * thump(t) * hit(t, 0.004, 0.6);
    return v * std::clamp((2.7 - t) / 0.6, 0.0, 1.0);
  });
}

// ---------------------------------------------------------------------------
// Hits and splashes

Wave pulse() {
  Noise noise(0x5EED0020);
  Osc osc;
  LowPass lp;
  lp.setCutoff(2200.0);
  return synth(0.2, [&](double t) {
    double f = 110.0 + 120.0 * std::exp(-t / 0.04);
    double buzz = osc.pulse(f, 0.5) * (0.6 + 0.4 * sine(40.0 * t));
    return lp(buzz + 0.25 * noise.white()) * hit(t, 0.002, 0.055);
  });
}

Wave sludge() {
  // A wet splat, then bubbles: a ringing filter jumping between pitches.
  Noise noise(0x5EED0021);
  Svf bubbles;
  LowPass splat, glide;
  splat.setCutoff(900.0);
  glide.setCutoff(60.0);
  double target = 700.0, nextJump = 0.0;
  Osc gurgle;
  return synth(0.55, [&](double t) {
    if (t >= nextJump) {
      target = (300.0 + 600.0 * noise.unit()) * (1.0 - 0.6 * t / 0.55);
      nextJump = t + 0.03 + 0.03 * noise.unit();
    }
    bubbles.set(glide(target) + 1.0, 7.0);
    double n = noise.white();
    double v = 1.4 * splat(n) * hit(t, 0.003, 0.05);
    v += 0.35 * bubbles(n).band * hit(t, 0.01, 0.22);
    v += 0.35 * gurgle.sine(85.0 + 30.0 * sine(18.0 * t)) * hit(t, 0.01, 0.15);
    return v;
  });
}

Wave acid() {
  // A drip, then the sizzle of the ground burning.
  Noise noise(0x5EED0022);
  Osc drip;
  Svf sizzle;
  sizzle.set(3200.0, 0.9);
  Air air;
  double gate = 0.0;
  return synth(0.5, [&](double t) {
    double v = 0.7 * drip.sine(500.0 + 900.0 * std::exp(-t / 0.015)) * hit(t, 0.002, 0.03);
    if (noise.unit() < 880.0 / kRate) gate = 0.3 + 0.7 * noise.unit();
    gate *= decayPerSample(0.018);
    v += 0.5 * air(sizzle(noise.white()).high) * (0.3 + gate) * hit(t - 0.02, 0.03, 0.16);
    return v;
  });
}

Wave particle() {
  // A block of shield crumbling: a few gritty grains.
  Noise noise(0x5EED0023);
  Svf grit;
  grit.set(2400.0, 1.0);
  double starts[6];
  for (int k = 0; k < 6; ++k) starts[k] = 0.005 + 0.02 * k + 0.012 * noise.unit();
  return synth(0.16, [&](double t) {
    double g = 0.0;
    for (double s : starts) g += window(t, s, 0.018);
    double n = noise.white();
    return grit(n).band * g * hit(t, 0.001, 0.06) + 0.3 * n * hit(t, 0.001, 0.008);
  });
}

Wave powerUp() {
  // Quick climbing arpeggio of C major with a sparkle an octave up.
  const double notes[6] = {72, 76, 79, 84, 88, 91};
  const double step = 0.055;
  Osc square[6], shine[6];
  return synth(0.6, [&](double t) {
    double v = 0.0;
    for (int k = 0; k < 6; ++k) {
      double local = t - k * step;
      if (local < 0.0) break;
      double f = noteHz(notes[k]);
      double tau = k == 5 ? 0.18 : 0.07;
      v += (0.6 * square[k].pulse(f, 0.25) + 0.3 * shine[k].sine(f * 2.0)) * hit(local, 0.002, tau);
    }
    return v;
  });
}

// ---------------------------------------------------------------------------
// Voices of the aliens

Wave alienWarble() {
  Osc a, ring;
  Curve pitch{{0.0, 250.0}, {0.3, 620.0}, {0.6, 300.0}, {1.0, 460.0}};
  return synth(1.0, [&](double t) {
    double f = pitch(t) * (1.0 + 0.06 * sine(14.0 * t));
    double v = 0.7 * a.triangle(f) * (0.6 + 0.4 * ring.sine(90.0));
    return v * window(t, -0.02, 1.04);
  });
}

Wave alienChatter() {
  // Seven quick syllables of a language nobody here speaks.
  Noise noise(0x5EED0031);
  const Vowel vowels[5] = {kA, kE, kI, kO, kU};
  double pitch[7];
  Vowel vowel[7];
  for (int k = 0; k < 7; ++k) {
    pitch[k] = 380.0 + 480.0 * noise.unit();
    vowel[k] = vowels[noise.below(5)];
  }
  Osc source;
  Formants formants;
  return synth(0.9, [&](double t) {
    int k = std::clamp(int(t / 0.125), 0, 6);
    double local = t - k * 0.125;
    double f = pitch[k] * (1.0 + 0.25 * local / 0.125);
    formants.set(vowel[k], 1.3);
    double src = source.pulse(f, 0.2) + 0.1 * noise.white();
    return 2.5 * formants(src) * window(local, 0.0, 0.11);
  });
}

Wave alienGrowlTalk() {
  Noise noise(0x5EED0032);
  Osc source;
  Formants formants;
  LowPass jitter;
  jitter.setCutoff(30.0);
  return synth(1.1, [&](double t) {
    Vowel v = t < 0.35  ? blend(kO, kA, t / 0.35)
              : t < 0.7 ? blend(kA, kI, (t - 0.35) / 0.35)
                        : blend(kI, kU, (t - 0.7) / 0.3);
    formants.set(v, 0.85);
    double f = 95.0 * (1.0 + 0.3 * jitter(noise.white())) * (1.0 + 0.1 * sine(2.0 * t));
    double src = source.saw(f) * (0.7 + 0.3 * sine(25.0 * t));
    return 3.0 * formants(src) * window(t, -0.05, 1.15);
  });
}

Wave alienLaugh() {
  Noise noise(0x5EED0033);
  Osc source, ring;
  Formants formants;
  formants.set(kA, 1.1);
  return synth(1.0, [&](double t) {
    int k = std::clamp(int(t / 0.18), 0, 4);
    double local = t - k * 0.18;
    double f = 520.0 - 45.0 * k - 80.0 * local;
    double src = source.pulse(f, 0.25) + 0.35 * noise.white();
    double v = formants(src) * (0.7 + 0.3 * ring.sine(70.0));
    return 2.5 * v * window(local, 0.0, 0.15);
  });
}

Wave alienSwoop() {
  Osc a, b;
  Curve pitch{{0.0, 300.0}, {0.45, 1200.0}, {1.2, 480.0}};
  return synth(1.2, [&](double t) {
    double f = pitch(t) * (1.0 + 0.03 * sine(7.0 * t));
    double v = 0.8 * a.sine(f) + 0.25 * b.sine(f * 0.5);
    return v * window(t, -0.05, 1.25);
  });
}

Wave alienGurgle() {
  Noise noise(0x5EED0035);
  Osc source, chirp;
  Formants formants;
  Svf bubbles;
  LowPass glide;
  glide.setCutoff(40.0);
  double target = 400.0, nextJump = 0.0;
  return synth(1.0, [&](double t) {
    formants.set(blend(kU, kO, t / 0.7), 0.8);
    if (t >= nextJump) {
      target = 250.0 + 500.0 * noise.unit();
      nextJump = t + 0.04 + 0.04 * noise.unit();
    }
    bubbles.set(glide(target) + 1.0, 6.0);
    double src = source.pulse(70.0 + 15.0 * sine(3.0 * t), 0.3);
    double v = 2.5 * formants(src) * window(t, -0.02, 0.8);
    v += 0.2 * bubbles(noise.white()).band * window(t, 0.0, 0.75);
    double rise = t - 0.72;
    if (rise > 0.0) v += 0.5 * chirp.sine(500.0 + 2500.0 * rise) * window(rise, 0.0, 0.25);
    return v;
  });
}

// ---------------------------------------------------------------------------
// Game events

Wave timerTick() {
  Noise noise(0x5EED0040);
  Osc a, b;
  return synth(0.09, [&](double t) {
    double v = 0.6 * a.sine(1760.0) + 0.35 * b.sine(2640.0);
    return v * hit(t, 0.001, 0.02) + 0.2 * noise.bipolar() * hit(t, 0.0005, 0.002);
  });
}

// A small voice: a high buzz through vowel formants raised for a tiny throat.
Wave babyGiggle() {
  Noise noise(0x5EED0041);
  Osc source;
  Formants formants;
  formants.set(kI, 1.35);
  return synth(0.55, [&](double t) {
    int k = std::clamp(int(t / 0.16), 0, 2);
    double local = t - k * 0.16;
    double f = (620.0 + 60.0 * k) * (1.0 + 0.3 * local) * (1.0 + 0.04 * sine(11.0 * t));
    double src = source.pulse(f, 0.3) + 0.15 * noise.white();
    return 3.0 * formants(src) * window(local, 0.0, 0.13);
  });
}

Wave babyCry() {
  Noise noise(0x5EED0042);
  Osc source;
  Formants formants;
  Curve pitch{{0.0, 420.0}, {0.25, 580.0}, {0.75, 380.0}};
  return synth(0.75, [&](double t) {
    formants.set(blend(kU, kA, t / 0.2), 1.35);
    double f = pitch(t) * (1.0 + 0.035 * sine(6.0 * t));
    double src = source.pulse(f, 0.3) + 0.12 * noise.white();
    return 3.0 * formants(src) * window(t, -0.03, 0.8);
  });
}

Wave fallScream() {
  // Falling away: a scream gliding down and fading as it goes.
  Noise noise(0x5EED0043);
  Osc source;
  Formants formants;
  return synth(1.3, [&](double t) {
    formants.set(blend(kA, kO, t / 1.3), 1.15);
    double f = (260.0 + 840.0 * std::exp(-t / 0.45)) * (1.0 + 0.03 * sine(7.0 * t));
    double src = source.pulse(f, 0.25) + 0.2 * noise.white();
    double amp = std::min(1.0, t / 0.04) * (1.0 - 0.7 * t / 1.3);
    return 3.0 * formants(src) * amp * std::clamp((1.3 - t) / 0.2, 0.0, 1.0);
  });
}

Wave landingAlarm() {
  // Three klaxon whoops: the aliens have reached the ground.
  Osc a, b;
  LowPass lp1, lp2;
  lp1.setCutoff(2400.0);
  lp2.setCutoff(2400.0);
  const double period = 0.85;
  return synth(3 * period, [&](double t) {
    double local = std::fmod(t, period);
    double f = 300.0 * std::pow(2.0, std::min(local, 0.65) / 0.65);
    double v = 0.6 * a.saw(f) + 0.4 * b.pulse(f * 1.005, 0.4);
    double amp = std::min(1.0, local / 0.02) * std::clamp((0.78 - local) / 0.08, 0.0, 1.0);
    return lp2(lp1(v)) * amp;
  });
}

Wave oneUp() {
  // A bright rising call that ends on a ringing high C.
  const double notes[6] = {72, 67, 72, 76, 79, 84};
  const double step = 0.07;
  Osc square[6], bellMod[6], bellCarrier[6];
  return synth(0.8, [&](double t) {
    double v = 0.0;
    for (int k = 0; k < 6; ++k) {
      double local = t - k * step;
      if (local < 0.0) break;
      double f = noteHz(notes[k]);
      bool last = k == 5;
      double tau = last ? 0.2 : 0.06;
      double vib = last ? 1.0 + 0.01 * sine(8.0 * local) : 1.0;
      double tone = 0.55 * square[k].pulse(f * vib, 0.5);
      tone += 0.45 * bellCarrier[k].pm(f * 2.0, 1.2 * bellMod[k].sine(f * 7.0) / (2.0 * kPi));
      v += tone * hit(local, 0.002, tau) *
           (last ? 1.0 : std::clamp((step * 1.5 - local) / 0.02, 0.0, 1.0));
    }
    return v;
  });
}

// Short tunes on the sequencer: a few bars, cut off by the ring-out.
Wave gameOver() {
  Song s(144, 2, 0x5EED0050);
  int lead = s.bus(0.55), pad = s.bus(0.25), bass = s.bus(0.5), drums = s.bus(0.6);
  s.echo(lead, 3, 0.25, 0.2);
  auto leadVoice = voices::lead(0.5, 2200, 0.01, 0.4, 0.75, 0.25, 0.008);
  s.line(lead, leadVoice, 0, "C5 - - B4 - - A4 - - G#4 - - - - - -", 1.0, 0, 0.95);
  s.line(lead, leadVoice, 1, "A4 - - - - - - - - - - - . . . .", 1.0, 0, 1.0);
  s.chords(pad, voices::pad(1300, 0.08, 0.5), 0, "Am*2 E*2 Am", 0.8, 57);
  s.bass(bass, voices::bass(700, 0.2), 0, "Am*2 E*2 Am", "r-----r---------", 1.0, 33);
  s.beat(drums, voices::tom(), 1, 1, "X...............", 1.0, 60.0);
  return mono(s.render(false));
}

Wave goodbye() {
  Song s(150, 1, 0x5EED0051);
  int bell = s.bus(0.6), pad = s.bus(0.3);
  s.line(bell, voices::bell(3.5, 1.5, 0.5), 0, "G5 - - E5 - - C5 - - - - - . . . .", 1.0);
  s.line(bell, voices::bell(2.0, 1.0, 0.6), 0, ". . . . . . C4 - - - - - . . . .", 0.7);
  s.chords(pad, voices::pad(1100, 0.1, 0.35), 0, "C*3", 0.6, 55);
  Wave w = mono(s.render(false));
  // The quit sequence waits two seconds after starting it: end well before.
  if (w.size() > size_t(samplesFor(1.8))) w.resize(size_t(samplesFor(1.8)));
  fadeEdges(w, 0.0, 0.15);
  return w;
}

Wave deflect() {
  // A metal ricochet: inharmonic partials with a slight upward bend.
  Noise noise(0x5EED0060);
  const double ratio[4] = {1.0, 2.32, 4.25, 6.63};
  const double tau[4] = {0.15, 0.08, 0.05, 0.03};
  const double gain[4] = {0.6, 0.35, 0.25, 0.15};
  Osc partial[4];
  return synth(0.4, [&](double t) {
    double bend = 1.0 + 0.12 * (1.0 - std::exp(-t / 0.05));
    double v = 0.0;
    for (int k = 0; k < 4; ++k)
      v += gain[k] * partial[k].sine(1250.0 * ratio[k] / 2.0 * bend) * hit(t, 0.001, tau[k]);
    return v + 0.3 * noise.bipolar() * hit(t, 0.0005, 0.004);
  });
}

// A roar: a rough low buzz and breath through a big throat's formants.
Wave roar(uint32_t seed, double seconds, const Curve& pitch, Vowel from, Vowel mid, Vowel to,
          double throat, double rasp, double growl) {
  Noise noise(seed);
  Osc source, sub;
  Formants formants;
  LowPass jitter, breathLp;
  jitter.setCutoff(25.0);
  breathLp.setCutoff(2500.0);
  return synth(seconds, [&](double t) {
    double u = t / seconds;
    formants.set(u < 0.5 ? blend(from, mid, u * 2.0) : blend(mid, to, (u - 0.5) * 2.0), throat);
    double f = pitch(t) * (1.0 + 0.4 * jitter(noise.white()));
    double src =
        0.7 * source.saw(f) + 0.3 * sub.pulse(f * 0.5, 0.5) + rasp * breathLp(noise.white());
    src *= 1.0 - 0.5 * (0.5 + 0.5 * sine(growl * t));
    double amp = std::min(1.0, t / 0.12) * std::clamp((seconds - t) / 0.45, 0.0, 1.0);
    double v = 3.0 * formants(src) * amp;
    return std::tanh(1.8 * v);
  });
}

Wave monsterOne() {
  return roar(0x5EED0070, 1.5, Curve{{0.0, 70.0}, {0.25, 95.0}, {1.0, 80.0}, {1.5, 55.0}}, kO, kA,
              kU, 0.7, 0.6, 28.0);
}

Wave monsterTwo() {
  return roar(0x5EED0071, 1.4, Curve{{0.0, 180.0}, {0.3, 260.0}, {1.4, 120.0}}, kA, kE, kO, 0.85,
              0.45, 35.0);
}

// How loud each effect is heard, in LUFS (integrated loudness; a sound
// shorter than 0.4 s counts as one block of its own length). Against the
// music at kMusicLufs: the small sounds that come many times a second sit
// 2 LU under it, so a volley of shots never covers the tune; hits, pods and
// explosions stand 3 LU over it, so the music never covers them; the nuke
// and the boss 6 LU over it, the loudest of the game. The mixer plays every
// sound at half of full scale, so even a big sound over the music leaves
// room before its limiter.
constexpr double kSmall = -20.0;        // shots, clicks, pulses, crumbs, voices in the background
constexpr double kMedium = -15.0;       // hits, pods, explosions, alarms
constexpr double kBig = -12.0;          // the nuke, the boss's roar and its death cry
constexpr double kJingle = kMusicLufs;  // the short tunes heard on their own

struct Effect {
  const char* path;
  Wave (*make)();
  double lufs;
  // Above 1, peaks are rounded off before levelling: the short bangs keep
  // their crunch.
  double drive = 1.0;
};

const Effect kEffects[] = {
    {"sounds/EXP.WAV", explosionOne, kMedium, 2.4},
    {"sounds/EXP2.WAV", explosionTwo, kMedium, 1.8},
    {"sounds/EXP3.WAV", explosionThree, kMedium, 1.6},
    {"sounds/EXP4.WAV", explosionFour, kMedium, 2.0},
    {"sounds/nuke.WAV", nuke, kBig, 3.5},
    {"sounds/PULSE.WAV", pulse, kSmall, 1.3},
    {"sounds/SLUDGE.WAV", sludge, kMedium, 1.6},
    {"sounds/zing.WAV", zing, kSmall, 1.3},
    {"sounds/missile.WAV", missile, kSmall},
    {"sounds/laser1.WAV", laserOne, kSmall},
    {"sounds/laser2.WAV", laserTwo, kSmall},
    {"sounds/gameover.WAV", gameOver, kJingle},
    {"sounds/goodbye.WAV", goodbye, kJingle},
    {"sounds/deflect.WAV", deflect, kSmall, 1.3},
    {"sounds/monster1.WAV", monsterOne, kBig},
    {"sounds/monster2.WAV", monsterTwo, kBig},
    {"sounds/acid.WAV", acid, kMedium, 1.4},
    {"sounds/particle.WAV", particle, kSmall, 1.6},
    {"sounds/powerup.WAV", powerUp, kMedium},
    {"sounds/aliensound1.WAV", alienWarble, kSmall},
    {"sounds/aliensound2.WAV", alienChatter, kSmall},
    {"sounds/aliensound3.WAV", alienGrowlTalk, kSmall},
    {"sounds/aliensound4.WAV", alienLaugh, kSmall},
    {"sounds/aliensound5.WAV", alienSwoop, kSmall},
    {"sounds/aliensound6.WAV", alienGurgle, kSmall},
    {"sounds/timersound.WAV", timerTick, kSmall},
    {"sounds/babysound1.WAV", babyGiggle, kSmall},
    {"sounds/babysound2.WAV", babyCry, kSmall},
    {"sounds/fallsound.WAV", fallScream, kSmall},
    {"sounds/earthours.WAV", landingAlarm, kMedium},
    {"sounds/one_up.WAV", oneUp, kMedium},
};

}  // namespace

void writeEffects(Output& out) {
  uint32_t seed = 0xD1A0001;
  for (const Effect& effect : kEffects) {
    Wave w = effect.make();
    removeOffset(w);
    if (effect.drive > 1.0) {
      double peak = peakOf(w);
      for (double& v : w) v *= effect.drive / peak;
      softClip(w, 0.5);
    }
    fadeEdges(w, 0.003, 0.01);
    Channels sound{std::move(w)};
    finish(out, effect.path, sound, effect.lufs, seed++);
  }
}

}  // namespace assetgen::snd
