// The music: two in-game tracks, the menu theme, the logo tune, the two
// winning tunes and the ending's story music, all written for the sequencer.
#include <initializer_list>

#include "output.h"
#include "sound_sequencer.h"
#include "sound_synth.h"

namespace assetgen::snd {

namespace {

using Bars = std::initializer_list<const char*>;

// A melody written one string a bar, from bar `bar` on.
void melody(Song& s, int bus, const Voice& voice, int bar, Bars bars, double velocity,
            int transpose = 0) {
  // Each string is one bar of sixteen space-separated steps. The post-increment puts the first
  // string at `bar` and each later one a bar further on, so eight strings from bar 20 fill bars 20
  // to 27. An empty list writes nothing. The caller has to keep the last bar inside the length
  // given to the Song.
  for (const char* notes : bars) s.line(bus, voice, bar++, notes, velocity, transpose);
}

// The common kit, so that the parts below stay short.
// Each drum stands where it would in a kit seen from the front, within its
// bus's spread: kick in the middle, snare a little left, hats right, toms
// and crash left, shaker far right.
struct Kit {
  voices::Drum kick{voices::kick(), 0.0};
  voices::Drum snare{voices::snare(), -0.15};
  voices::Drum hat{voices::hat(0.03), 0.5};
  voices::Drum openHat{voices::hat(0.14), 0.55};
  voices::Drum tom{voices::tom(), -0.35};
  voices::Drum crash{voices::crash(), -0.6};
  voices::Drum shaker{voices::shaker(), 0.75};
};

// The stereo picture the songs share: tune and bass in the middle, the bell
// answering from the right, chords and broken chords spread wide, the kit
// across the field. Buses left out stay in the middle.
void stage(Song& s, int bell, int pad, int arp, int drums) {
  if (bell >= 0) s.place(bell, 0.35);
  if (pad >= 0) s.place(pad, 0.0, 0.6);
  if (arp >= 0) s.place(arp, -0.1, 0.7);
  if (drums >= 0) s.place(drums, 0.0, 0.8);
}

// Cuts a song to at most `seconds`, fading the cut.
void limitLength(Channels& song, double seconds) {
  size_t most = size_t(samplesFor(seconds));
  for (Wave& w : song) {
    if (w.size() > most) {
      w.resize(most);
      fadeEdges(w, 0.0, 0.3);
    }
  }
}

// Makes a song exactly `samples` long: what rings on after is faded out
// over its last tenth of a second, or silence is added.
void fitLength(Channels& song, size_t samples) {
  for (Wave& w : song) {
    if (w.size() > samples) {
      w.resize(samples);
      fadeEdges(w, 0.0, 0.1);
    }
    w.resize(samples, 0.0);
  }
}

// ---------------------------------------------------------------------------
// In-game track 1: A minor, driving.

Channels musicOne() {
  Song s(136, 33, 0x5EED0101);
  const int lead = s.bus(0.5), bell = s.bus(0.16), pad = s.bus(0.15), arp = s.bus(0.12),
            bass = s.bus(0.5), drums = s.bus(0.55);
  stage(s, bell, pad, arp, drums);
  s.echo(lead, 3, 0.3, 0.22);
  s.echo(arp, 3, 0.3, 0.3);
  const Voice leadVoice = voices::lead(0.25, 2600, 0.008, 0.25, 0.7, 0.1, 0.006);
  const Voice bellVoice = voices::bell(2.0, 2.0, 0.35);
  const Voice padVoice = voices::pad(1400, 0.12, 0.3);
  const Voice arpVoice = voices::pluck(0.5, 0.12, 2500);
  const Voice bassVoice = voices::bass(900, 0.12);
  const Kit k;

  const char* chordsA = "Am F C G Am F G E";
  const char* chordsB = "Dm Am F E Dm Am Bb E";
  const Bars themeA = {
      "A4 - - - C5 - E5 - A5 - - - G5 - E5 -", "F5 - - - E5 - C5 - D5 - - - C5 - A4 -",
      "G4 - - - C5 - E5 - G5 - - - E5 - C5 -", "D5 - - - - - - - B4 - C5 - D5 - - -",
      "A4 - - - C5 - E5 - A5 - - - B5 - C6 -", "C6 - - - A5 - F5 - G5 - - - F5 - E5 -",
      "D5 - - - G5 - - - B5 - - - D6 - - -",   "B5 - - - G#5 - - - E5 - - - - - - -"};
  const Bars themeB = {
      "D5 - F5 - A5 - - - F5 - D5 - A4 - - -",   "C5 - E5 - A5 - - - G5 - E5 - C5 - - -",
      "A4 - C5 - F5 - - - E5 - F5 - A5 - - -",   "G#5 - - - - - - - B5 - - - E5 - - -",
      "F5 - - - E5 - D5 - A5 - - - F5 - - -",    "E5 - - - C5 - A4 - E5 - - - A5 - - -",
      "D6 - - - Bb5 - F5 - D5 - F5 - Bb5 - - -", "B5 - - - G#5 - E5 - D5 - B4 - G#4 - - -"};

  // Intro: bass, broken chords and the beat building up.
  s.bass(bass, bassVoice, 0, "Am Am F G", "r.r.o.r.r.r.o.r.", 0.9, 36);
  s.arp(arp, arpVoice, 0, "Am Am F G", "xxxxxxxxxxxxxxxx", 0.8, 57);
  s.beat(drums, k.kick, 0, 4, "x...x...x...x...", 1.0);
  s.beat(drums, k.hat, 0, 4, "..x...x...x...x.", 0.5);
  s.beat(drums, k.snare, 2, 2, "....X.......X...", 0.8);
  s.beat(drums, k.tom, 3, 1, "............X.X.", 0.7, 170);

  // Theme A, theme B, theme A again with a bell an octave up.
  for (int bar : {4, 20}) {
    s.bass(bass, bassVoice, bar, chordsA, "r.r.o.r.r.r.o.r.", 0.9, 36);
    s.chords(pad, padVoice, bar, chordsA, 0.8, 57);
    s.arp(arp, arpVoice, bar, chordsA, "x.x.x.x.x.x.x.x.", 0.6, 57);
    melody(s, lead, leadVoice, bar, themeA, 1.0);
    s.beat(drums, k.crash, bar, 1, "X...............", 0.7);
    s.beat(drums, k.kick, bar, 8, "x...x...x...x...", 1.0);
    s.beat(drums, k.snare, bar, 8, "....X.......X...", 0.8);
    s.beat(drums, k.hat, bar, 8, "x.x.x.x.x.x.x.x.", 0.45);
    s.beat(drums, k.openHat, bar, 8, "..............x.", 0.35);
  }
  melody(s, bell, bellVoice, 20, themeA, 0.9, 12);

  s.bass(bass, bassVoice, 12, chordsB, "r.r.o.r.r.r.o.r.", 0.9, 36);
  s.chords(pad, padVoice, 12, chordsB, 0.8, 57);
  s.arp(arp, arpVoice, 12, chordsB, "xxxxxxxxxxxxxxxx", 0.8, 57);
  melody(s, lead, leadVoice, 12, themeB, 1.0);
  s.beat(drums, k.crash, 12, 1, "X...............", 0.7);
  s.beat(drums, k.kick, 12, 8, "x...x...x...x.x.", 1.0);
  s.beat(drums, k.snare, 12, 7, "....X..o....X...", 0.8);
  s.beat(drums, k.snare, 19, 1, "....X.......XxXX", 0.8);
  s.beat(drums, k.hat, 12, 8, "xoxoxoxoxoxoxoxo", 0.45);

  // Outro and the closing hit.
  const char* chordsEnd = "F G Am Am";
  s.bass(bass, bassVoice, 28, chordsEnd, "r.r.o.r.r.r.o.r.", 0.9, 36);
  s.chords(pad, padVoice, 28, chordsEnd, 0.8, 57);
  s.arp(arp, arpVoice, 28, chordsEnd, "xxxxxxxxxxxxxxxx", 0.7, 57);
  melody(s, lead, leadVoice, 28,
         {"C6 - - - A5 - - - F5 - - - A5 - - -", "B5 - - - G5 - - - D5 - - - B5 - - -",
          "C6 - - - - - - - B5 - - - G5 - - -", "A5 - - - - - - - E5 - - - G5 - - -",
          "A5 - - - - - - - . . . . . . . ."},
         1.0);
  s.beat(drums, k.crash, 28, 1, "X...............", 0.7);
  s.beat(drums, k.kick, 28, 4, "x...x...x...x...", 1.0);
  s.beat(drums, k.snare, 28, 3, "....X.......X...", 0.8);
  s.beat(drums, k.hat, 28, 4, "x.x.x.x.x.x.x.x.", 0.45);
  s.beat(drums, k.tom, 31, 1, "....X...X.......", 0.8, 190);
  s.beat(drums, k.tom, 31, 1, "............X.X.", 0.8, 120);
  s.chords(pad, padVoice, 32, "Am", 0.9, 57, 0.5);
  s.bass(bass, bassVoice, 32, "Am", "r-------........", 1.0, 36);
  s.beat(drums, k.crash, 32, 1, "X...............", 0.9);
  s.beat(drums, k.kick, 32, 1, "X...............", 1.0);
  return s.render(false);
}

// ---------------------------------------------------------------------------
// In-game track 2: D minor, syncopated and spacious.

Channels musicTwo() {
  Song s(118, 29, 0x5EED0102);
  const int lead = s.bus(0.45), bell = s.bus(0.2), pad = s.bus(0.17), arp = s.bus(0.17),
            bass = s.bus(0.5), drums = s.bus(0.5);
  stage(s, bell, pad, arp, drums);
  s.echo(lead, 3, 0.35, 0.3);
  s.echo(arp, 6, 0.3, 0.25);
  const Voice leadVoice = voices::lead(0.5, 1900, 0.02, 0.3, 0.75, 0.15, 0.007);
  const Voice bellVoice = voices::bell(2.0, 2.5, 0.4);
  const Voice padVoice = voices::pad(1200, 0.3, 0.5);
  const Voice bassVoice = voices::bass(800, 0.15);
  const Kit k;

  const char* chordsA = "Dm Bb C Am Dm Bb Gm A";
  const char* chordsB = "Gm Dm Bb F Gm Dm Eb A";
  const Bars themeA = {
      "D5 - - F5 - - A5 - - - G5 - F5 - E5 -",  "F5 - - - - - D5 - Bb4 - - - C5 - D5 -",
      "E5 - - G5 - - C6 - - - Bb5 - A5 - G5 -", "A5 - - - - - E5 - - - - - . . . .",
      "D5 - - F5 - - A5 - - - C6 - A5 - F5 -",  "D6 - - - - - Bb5 - - - F5 - D5 - F5 -",
      "G5 - - - Bb5 - - - D6 - - - C6 - Bb5 -", "A5 - - - - - - - C#6 - - - E6 - - -"};
  const Bars themeB = {
      "Bb5 - - - A5 - G5 - D5 - - - G5 - A5 -",    "F5 - - - - - - - A5 - - - D6 - - -",
      "D6 - - - C6 - Bb5 - F5 - - - Bb5 - C6 -",   "A5 - - - - - - - . . . . C6 - A5 -",
      "G5 - - - Bb5 - - - D6 - - - G6 - - -",      "F6 - - - D6 - A5 - F5 - - - D5 - - -",
      "Eb5 - - - G5 - Bb5 - Eb6 - - - D6 - Bb5 -", "C#6 - - - A5 - E5 - C#5 - - - E5 - G5 -"};
  const char* bassRhythm = "r..r..r.o..r.f..";

  // Intro: pads and bell chords, the beat coming in.
  s.chords(pad, padVoice, 0, "Dm Bb C Am", 0.8, 55);
  s.arp(arp, bellVoice, 0, "Dm Bb C Am", "x.x.x.x.x.x.x.x.", 0.7, 62);
  s.beat(drums, k.hat, 2, 2, "x.x.x.x.x.x.x.x.", 0.4);
  s.beat(drums, k.kick, 3, 1, "x......x..x.....", 0.9);
  s.bass(bass, bassVoice, 3, "Am", bassRhythm, 0.9, 36);

  for (int bar : {4, 12, 20}) {
    const char* chords = bar == 12 ? chordsB : chordsA;
    s.chords(pad, padVoice, bar, chords, 0.8, 55);
    s.arp(arp, bellVoice, bar, chords, bar == 12 ? "x.xx.xx.x.xx.xx." : "x.x.x.x.x.x.x.x.", 0.6,
          62);
    s.bass(bass, bassVoice, bar, chords, bassRhythm, 0.9, 36);
    melody(s, lead, leadVoice, bar, bar == 12 ? themeB : themeA, 1.0);
    s.beat(drums, k.crash, bar, 1, "X...............", 0.6);
    s.beat(drums, k.kick, bar, 8, "x......x..x.....", 1.0);
    s.beat(drums, k.snare, bar, 7, "....X.......X...", 0.75);
    s.beat(drums, k.snare, bar + 7, 1, "....X.......X.XX", 0.75);
    s.beat(drums, k.hat, bar, 8, "xoxoxoxoxoxoxoxo", 0.4);
    s.beat(drums, k.shaker, bar, 8, "..x...x...x...x.", 0.35);
  }
  melody(s, bell, bellVoice, 20, themeA, 0.8, 12);

  s.chords(pad, padVoice, 28, "Dm", 0.9, 55, 0.6);
  s.bass(bass, bassVoice, 28, "Dm", "r-------........", 1.0, 36);
  s.line(lead, leadVoice, 28, "D6 - - - - - - - . . . . . . . .", 1.0);
  s.beat(drums, k.crash, 28, 1, "X...............", 0.8);
  s.beat(drums, k.kick, 28, 1, "X...............", 1.0);
  return s.render(false);
}

// ---------------------------------------------------------------------------
// Menu theme: E minor, loops.

Channels menuTheme() {
  Song s(108, 16, 0x5EED0103);
  const int lead = s.bus(0.45), pad = s.bus(0.18), arp = s.bus(0.16), bass = s.bus(0.45),
            drums = s.bus(0.45);
  stage(s, -1, pad, arp, drums);
  s.echo(lead, 3, 0.35, 0.28);
  const Voice leadVoice = voices::lead(0.3, 2200, 0.015, 0.3, 0.75, 0.15, 0.007);
  const Voice bellVoice = voices::bell(3.0, 1.2, 0.3);
  const Voice padVoice = voices::pad(1300, 0.25, 0.4);
  const Voice bassVoice = voices::bass(750, 0.15);
  const Kit k;

  const char* chords = "Em C G D Em C Am B7 C D Bm Em C D B7 B7";
  s.chords(pad, padVoice, 0, chords, 0.8, 55);
  s.arp(arp, bellVoice, 0, chords, "x.x.x.x.x.x.x.x.", 0.7, 64);
  s.bass(bass, bassVoice, 0, chords, "r.r.r.r.r.r.r.o.", 0.9, 36);
  melody(s, lead, leadVoice, 0,
         {"B4 - - - E5 - - - G5 - - - F#5 - E5 -", "E5 - - - - - - - D5 - C5 - B4 - - -",
          "D5 - - - G5 - - - B5 - - - A5 - G5 -", "F#5 - - - - - - - A5 - - - - - - -",
          "G5 - - - F#5 - E5 - B5 - - - - - G5 -", "E5 - - - G5 - C6 - B5 - - - G5 - E5 -",
          "C6 - - - B5 - A5 - E5 - - - A5 - C6 -", "B5 - - - - - - - D#5 - - - F#5 - A5 -",
          "G5 - - - - - E5 - C5 - - - E5 - G5 -", "A5 - - - - - F#5 - D5 - - - F#5 - A5 -",
          "B5 - - - D6 - - - F#5 - - - B5 - - -", "G5 - - - - - - - E5 - - - - - - -",
          "E5 - - - G5 - - - C6 - - - B5 - A5 -", "A5 - - - F#5 - - - D6 - - - C6 - B5 -",
          "B5 - - - - - - - - - - - A5 - - -", "F#5 - - - D#5 - - - B4 - - - A4 - - -"},
         1.0);
  s.beat(drums, k.kick, 0, 16, "x.......x.......", 0.9);
  s.beat(drums, k.snare, 0, 16, "....x.......x...", 0.7);
  s.beat(drums, k.hat, 0, 16, "..x...x...x...x.", 0.4);
  s.beat(drums, k.shaker, 0, 16, "xoxoxoxoxoxoxoxo", 0.3);
  s.beat(drums, k.crash, 8, 1, "X...............", 0.5);
  // A fill that runs on into the top of the loop.
  s.beat(drums, k.tom, 15, 1, "........x.x.X.xx", 0.6, 150);
  return s.render(true);
}

// ---------------------------------------------------------------------------
// Logo tune: D minor, four bars that last the logo sequence, looping.

// The logo sequence at 60 frames a second: one frame to set up, then for each
// of the two logos nine opening steps of 0.07 s (five frames each), the hold
// of 5 s (300 frames) and nine closing steps: 1 + 2 x (45 + 300 + 45) = 781
// frames, 13.017 s. The menu's music takes over in the frame after.
constexpr double kLogoSeconds = 781.0 / 60.0;

Channels logoTune() {
  Song s(4 * 4 * 60.0 / kLogoSeconds, 4, 0x5EED0104);
  const int lead = s.bus(0.45), pad = s.bus(0.25), arp = s.bus(0.2), bass = s.bus(0.4),
            drums = s.bus(0.5);
  stage(s, -1, pad, arp, drums);
  s.echo(lead, 3, 0.4, 0.3);
  s.echo(arp, 3, 0.35, 0.3);
  const Kit k;
  const char* chords = "Dm Bb Gm Asus4*2 A*2";
  s.chords(pad, voices::pad(1100, 0.6, 0.8), 0, chords, 0.8, 55);
  s.arp(arp, voices::bell(3.5, 1.4, 0.5), 0, chords, "x.x.x.x.x.x.x.x.", 0.7, 62);
  s.bass(bass, voices::bass(500, 0.4), 0, chords, "r-------r-------", 0.9, 36);
  melody(s, lead, voices::flute(0.06, 0.3), 0,
         {"D5 - - - - - A5 - - - - - G5 - F5 -", "F5 - - - - - - - D5 - - - - - - -",
          "G5 - - - - - Bb5 - - - - - D6 - C6 -", "D6 - - - - - - - C#6 - - - - - - -"},
         1.0);
  s.beat(drums, k.tom, 0, 3, "X.......o.......", 0.8, 70);
  s.beat(drums, k.tom, 3, 1, "X.......o.....ox", 0.8, 70);
  s.beat(drums, k.shaker, 0, 4, "..x...x...x...x.", 0.35);
  return s.render(true);
}

// ---------------------------------------------------------------------------
// The ending: a brass fanfare over the story music. Both start together and
// are in the same key and tempo, so they sound as one piece.

constexpr double kEndingBpm = 104;

Channels winFanfare() {
  Song s(kEndingBpm, 5, 0x5EED0105);
  const int brass = s.bus(0.5), second = s.bus(0.32), drums = s.bus(0.6);
  // The two brass parts answer each other from either side.
  s.place(brass, -0.25);
  s.place(second, 0.3);
  stage(s, -1, -1, -1, drums);
  s.echo(brass, 3, 0.2, 0.15);
  const Voice brassVoice = voices::brass(5.0, 0.25);
  const Kit k;
  melody(s, brass, brassVoice, 0,
         {"C5 - C5 - C5 - G4 - C5 - - - E5 - G5 -", "B5 - - - - - - - G5 - - - E5 - - -",
          "A5 - A5 - A5 - G5 - A5 - - - C6 - - -", "D6 - - - - - - - B5 - - - G5 - - -",
          "C6 - - - - - - - - - - . . . . ."},
         1.0);
  melody(s, second, brassVoice, 0,
         {"G4 - G4 - G4 - E4 - G4 - - - C5 - E5 -", "G5 - - - - - - - E5 - - - B4 - - -",
          "F5 - F5 - F5 - E5 - F5 - - - A5 - - -", "B5 - - - - - - - G5 - - - D5 - - -",
          "A5 - - - - - - - - - - . . . . ."},
         1.0);
  s.beat(drums, k.tom, 0, 1, "X.......x.......", 1.0, 65);
  s.beat(drums, k.tom, 1, 1, "X...............", 1.0, 65);
  s.beat(drums, k.tom, 2, 1, "X.......x.......", 1.0, 87);
  s.beat(drums, k.tom, 3, 1, "X...x...x.x.xxxx", 1.0, 98);
  s.beat(drums, k.tom, 4, 1, "X...............", 1.0, 65);
  s.beat(drums, k.crash, 0, 1, "X...............", 0.7);
  s.beat(drums, k.crash, 4, 1, "X...............", 0.8);
  return s.render(false);
}

Channels winStory() {
  Song s(kEndingBpm, 8, 0x5EED0106);
  const int pad = s.bus(0.3), arp = s.bus(0.2), bass = s.bus(0.4), lead = s.bus(0.45);
  stage(s, -1, pad, arp, -1);
  s.echo(lead, 3, 0.3, 0.25);
  s.echo(arp, 3, 0.3, 0.25);
  s.chords(pad, voices::pad(1200, 0.4, 0.6), 0, "C Em F G Am F G", 0.8, 55);
  s.chords(pad, voices::pad(1200, 0.4, 0.6), 7, "C", 0.9, 55, 0.5);
  s.arp(arp, voices::pluck(0.5, 0.25, 1800), 0, "C Em F G Am F G", "x.x.x.x.x.x.x.x.", 0.7, 60);
  s.bass(bass, voices::bass(600, 0.3), 0, "C Em F G Am F G", "r-------r---f---", 0.9, 36);
  s.bass(bass, voices::bass(600, 0.3), 7, "C", "r-------........", 1.0, 36);
  melody(s, lead, voices::flute(0.05, 0.3), 4,
         {"E5 - - - - - - - C5 - - - D5 - E5 -", "F5 - - - - - - - A5 - - - G5 - F5 -",
          "G5 - - - - - - - D5 - - - - - B4 -", "C5 - - - - - - - . . . . . . . ."},
         1.0);
  Channels w = s.render(false);
  // The ending screen gives both tunes 18.974 seconds: finish inside that.
  limitLength(w, 18.9);
  return w;
}

// ---------------------------------------------------------------------------
// The credits: G major, bright.

Channels winCredits() {
  Song s(120, 27, 0x5EED0107);
  const int lead = s.bus(0.45), bell = s.bus(0.18), pad = s.bus(0.16), arp = s.bus(0.13),
            bass = s.bus(0.5), drums = s.bus(0.5);
  stage(s, bell, pad, arp, drums);
  s.echo(lead, 3, 0.3, 0.22);
  const Voice leadVoice = voices::lead(0.5, 2800, 0.01, 0.25, 0.75, 0.12, 0.006);
  const Voice bellVoice = voices::bell(3.0, 1.6, 0.35);
  const Voice padVoice = voices::pad(1500, 0.15, 0.35);
  const Voice arpVoice = voices::pluck(0.25, 0.1, 2500);
  const Voice bassVoice = voices::bass(1000, 0.12);
  const Kit k;

  const char* chordsA = "G D Em C G D C D";
  const char* chordsB = "Em C G D Em C Am D";
  const Bars themeA = {
      "D5 - G5 - B5 - - - A5 - G5 - D5 - - -", "F#5 - - - A5 - - - D6 - - - A5 - - -",
      "G5 - - - B5 - - - E6 - - - D6 - B5 -",  "C6 - - - - - - - G5 - - - E5 - - -",
      "D5 - G5 - B5 - - - D6 - B5 - G5 - - -", "A5 - - - F#5 - - - D5 - - - F#5 - A5 -",
      "G5 - - - E5 - - - C5 - - - E5 - G5 -",  "A5 - - - - - - - F#5 - - - - - - -"};
  const Bars themeB = {
      "B5 - - - G5 - - - E5 - - - G5 - B5 -", "C6 - - - - - - - E6 - - - C6 - - -",
      "D6 - - - B5 - - - G5 - - - B5 - D6 -", "F#6 - - - - - - - E6 - - - D6 - - -",
      "E6 - - - B5 - - - G5 - - - B5 - E6 -", "G6 - - - - - - - E6 - - - C6 - - -",
      "C6 - - - A5 - - - E5 - - - A5 - C6 -", "D6 - - - - - - - C6 - - - A5 - F#5 -"};
  const char* bassRhythm = "r.o.r.o.r.o.r.o.";

  s.chords(pad, padVoice, 0, "G C", 0.8, 55);
  s.arp(arp, arpVoice, 0, "G C", "xxxxxxxxxxxxxxxx", 0.8, 55);
  s.bass(bass, bassVoice, 0, "G C", bassRhythm, 0.9, 36);
  s.beat(drums, k.kick, 0, 2, "x...x...x...x...", 1.0);
  s.beat(drums, k.hat, 0, 2, "..x...x...x...x.", 0.45);
  s.beat(drums, k.snare, 1, 1, "....X.......X.XX", 0.75);

  for (int bar : {2, 10, 18}) {
    const char* chords = bar == 10 ? chordsB : chordsA;
    s.chords(pad, padVoice, bar, chords, 0.8, 55);
    s.arp(arp, arpVoice, bar, chords, bar == 10 ? "xxxxxxxxxxxxxxxx" : "x.x.x.x.x.x.x.x.", 0.7, 55);
    s.bass(bass, bassVoice, bar, chords, bassRhythm, 0.9, 36);
    melody(s, lead, leadVoice, bar, bar == 10 ? themeB : themeA, 1.0);
    s.beat(drums, k.crash, bar, 1, "X...............", 0.6);
    s.beat(drums, k.kick, bar, 8, "x...x...x...x...", 1.0);
    s.beat(drums, k.snare, bar, 7, "....X.......X...", 0.75);
    s.beat(drums, k.snare, bar + 7, 1, "....X.......XxXX", 0.75);
    s.beat(drums, k.hat, bar, 8, "..x...x...x...x.", 0.45);
    s.beat(drums, k.shaker, bar, 8, "xoxoxoxoxoxoxoxo", 0.3);
  }
  melody(s, bell, bellVoice, 18, themeA, 0.8, 12);

  s.chords(pad, padVoice, 26, "G", 0.9, 55, 0.6);
  s.bass(bass, bassVoice, 26, "G", "r-------........", 1.0, 36);
  s.line(lead, leadVoice, 26, "G5 - - - - - - - . . . . . . . .", 1.0);
  s.beat(drums, k.crash, 26, 1, "X...............", 0.8);
  s.beat(drums, k.kick, 26, 1, "X...............", 1.0);
  return s.render(false);
}

// The game waits for the end of these: the next in-game track is drawn when
// one ends, and the menu music follows the credits' tune. They keep the
// lengths they have always had, to the sample.
constexpr size_t kMusicOneSamples = 2583236;  // 58.577 s
constexpr size_t kMusicTwoSamples = 2621740;  // 59.450 s
constexpr size_t kCreditsSamples = 2389320;   // 54.180 s

}  // namespace

void writeMusic(Output& out) {
  struct Track {
    const char* path;
    Channels (*make)();
    size_t samples;  // 0: as long as it rings
    double fadeOut;  // seconds; loops have none
  };
  const Track tracks[] = {
      {"sounds/win1.WAV", winFanfare, 0, 0.01},
      {"sounds/win2.WAV", winCredits, kCreditsSamples, 0.3},
      {"sounds/winstory.WAV", winStory, 0, 0.01},
      {"sounds/music1.WAV", musicOne, kMusicOneSamples, 0.3},
      {"sounds/music2.WAV", musicTwo, kMusicTwoSamples, 0.3},
      {"sounds/menusound.WAV", menuTheme, 0, 0.0},
      {"sounds/intro_song_8.WAV", logoTune, 0, 0.0},
  };
  uint32_t seed = 0xD1A0101;
  for (const Track& track : tracks) {
    Channels song = track.make();
    if (track.samples > 0) fitLength(song, track.samples);
    if (track.fadeOut > 0.0)
      for (Wave& w : song) fadeEdges(w, 0.003, track.fadeOut);
    finish(out, track.path, song, kMusicLufs, seed++);
  }
}

}  // namespace assetgen::snd
