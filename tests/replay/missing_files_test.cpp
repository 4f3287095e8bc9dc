// Missing pictures and sounds never stop the game. The real program, each
// time without one kind of file, walks through the logos, every menu screen,
// a few levels, the pause menu, a lost game with its name entry and the
// high-score table, and quits. A missing picture leaves its place empty and a
// missing sound is silent; everything else goes on as with every file there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/video.h"
#include "replay_run.h"
#include "shell/game_state.h"

namespace {

namespace fs = std::filesystem;
using replay_test::GameFolder;
using replay_test::Result;

const fs::path kGameDir = VORLANX_GAME_DIR;

// ---- The walk ----

// What a walk does besides its fixed route.
struct Route {
  bool watchLogos = false;     // wait for the second logo instead of skipping at once
  std::vector<int> levels;     // played for a while each before the lost game
  bool musicOffAtEnd = false;  // switch the music off before quitting
};

// Walks run at the runner's 60 frames a second.
constexpr int kFramesPerSecond = 60;
constexpr int kStep = 20;  // a third of a second, past the menus' repeat delay

struct Walk {
  std::string script;
  std::vector<int> states;                     // gameState expected at each state line, in order
  std::vector<std::pair<size_t, int>> levels;  // state line and the level it shows
  int menus = 0;                               // frame at which the main menu is reached
  int firstGame = 0;                           // frame at which the first game starts
  int lostGame = 0;                            // frame at which the lost game starts
  int quit = 0;                                // frame of the Escape that ends the program
  int frames = 0;                              // upper bound of the run
};

// Builds the script of a walk from commands at frames; an entry of several
// commands separates them by ';'. The pseudo-command "expect N" is a state
// line at which the game is expected in state N.
class WalkBuilder {
 public:
  explicit WalkBuilder(Walk* walk) : walk_(walk) {}

  void at(int frame, const std::string& entry) {
    std::istringstream commands(entry);
    std::string command;
    while (std::getline(commands, command, ';')) {
      if (command.rfind("expect ", 0) == 0) {
        walk_->states.push_back(std::stoi(command.substr(7)));
        command = "state";
      }
      script_ << frame << " " << command << "\n";
    }
  }
  // One entry every kStep frames from `frame` on (an empty one waits);
  // returns the frame after the last.
  int steps(int frame, std::initializer_list<std::string> entries) {
    for (const std::string& entry : entries) {
      if (!entry.empty()) at(frame, entry);
      frame += kStep;
    }
    return frame;
  }
  void finish() { walk_->script = script_.str(); }

 private:
  Walk* walk_;
  std::ostringstream script_;
};

std::string expect(int gameState) {
  return "expect " + std::to_string(gameState);
}

// The lost game: at level 34, firing from where a new game puts the ship,
// every life is gone within 37 seconds in each of these walks (the random
// numbers drawn before differ from walk to walk). The name entry waits until
// well after that.
constexpr int kLostLevel = 34;
constexpr int kGameOverWait = 2500;

Walk walk(const Route& route) {
  Walk w;
  WalkBuilder s(&w);
  s.at(0, expect(vx::STATE_LOGOS));
  if (route.watchLogos) {
    s.at(200, "shot firm.bmp");
    s.at(600, "shot studio.bmp");
  } else {
    s.at(10, "shot firm.bmp");
  }
  w.menus = route.watchLogos ? 620 : kStep;
  int f = s.steps(w.menus, {"tap SPACE", expect(vx::STATE_MAIN_MENU) + ";shot menu.bmp"});
  // Options, its graphics and sound screens, the joystick panel.
  f = s.steps(f, {"tap DOWN", "tap RETURN", expect(vx::STATE_OPTIONS), "tap RETURN",
                  expect(vx::STATE_GRAPHICS_OPTIONS), "tap ESCAPE", "tap DOWN", "tap RETURN",
                  expect(vx::STATE_SOUND_OPTIONS), "tap ESCAPE", "tap DOWN", "tap DOWN", "tap DOWN",
                  "tap RETURN", expect(vx::STATE_OPTIONS) + ";shot panel.bmp", "tap SPACE",
                  "tap ESCAPE", expect(vx::STATE_MAIN_MENU)});
  // The six instruction pages.
  f = s.steps(
      f, {"tap DOWN", "tap DOWN", "tap DOWN", "tap DOWN", "tap DOWN", "tap RETURN",
          expect(vx::STATE_INSTRUCTIONS) + ";shot page.bmp", "tap RETURN", "tap RETURN",
          "tap RETURN", "tap RETURN", "tap RETURN", "tap RETURN", expect(vx::STATE_MAIN_MENU)});
  // High scores and credits.
  f = s.steps(f, {"tap DOWN", "tap DOWN", "tap RETURN",
                  expect(vx::STATE_HIGH_SCORES) + ";shot table.bmp", "tap SPACE", "tap DOWN",
                  "tap DOWN", "tap DOWN", "tap DOWN", "tap RETURN", expect(vx::STATE_CREDITS), "",
                  "", "shot credits.bmp", "tap SPACE", expect(vx::STATE_MAIN_MENU)});
  w.firstGame = f;
  for (int level : route.levels) {
    const std::string name = std::to_string(level);
    s.at(f, "level " + name);
    s.at(f + 1, "down UP");
    w.levels.emplace_back(w.states.size(), level);
    s.at(f + 400, expect(vx::STATE_PLAYING) + ";shot level" + name + ".bmp");
    f += 500;
  }
  // The lost game, with a display loss and a pause on the way.
  w.lostGame = f;
  s.at(f, "level " + std::to_string(kLostLevel));
  s.at(f + 1, "down UP");
  s.at(f + 40, "shot banner.bmp");
  s.at(f + 100, "lose-display");
  s.steps(f + 180, {"up UP", "tap ESCAPE", expect(vx::STATE_PAUSE_MENU) + ";shot pause.bmp",
                    "tap RETURN", expect(vx::STATE_PLAYING) + ";down UP"});
  // Game over, a name, and the table that holds it.
  f = s.steps(f + kGameOverWait,
              {"up UP", expect(vx::STATE_GAME_OVER) + ";shot over.bmp", "tap SPACE", "tap Z",
               "tap A", "tap X", expect(vx::STATE_GAME_OVER) + ";shot name.bmp", "tap RETURN",
               "tap SPACE", expect(vx::STATE_MAIN_MENU), "tap DOWN", "tap DOWN", "tap RETURN",
               expect(vx::STATE_HIGH_SCORES) + ";shot table2.bmp", "tap SPACE",
               expect(vx::STATE_MAIN_MENU)});
  if (route.musicOffAtEnd) {
    f = s.steps(f, {"tap DOWN", "tap RETURN", "tap DOWN", "tap RETURN", "tap DOWN", "tap RETURN",
                    expect(vx::STATE_SOUND_OPTIONS), "tap ESCAPE", "tap ESCAPE",
                    expect(vx::STATE_MAIN_MENU)});
  }
  // The end.
  w.quit = f;
  s.at(w.quit, "tap ESCAPE");
  s.at(w.quit + 300, "state");  // never printed: the program has ended
  w.frames = w.quit + 400;
  s.finish();
  return w;
}

// ---- Pictures ----

struct Rect {
  int left, top, right, bottom;
};

// A 5-6-5 picture read from a BMP file.
class Picture {
 public:
  explicit Picture(const fs::path& path) : surface_(plat::bitmapLoad(path.string().c_str())) {}
  ~Picture() { plat::surfaceDestroy(surface_); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  bool loaded() const { return surface_ != nullptr; }
  uint16_t at(int x, int y) const {
    return plat::surfacePixels(surface_)[y * plat::surfaceWidth(surface_) + x];
  }

 private:
  plat::PixelSurface* surface_;
};

// What shows where a missing picture would be: black, or a picture drawn
// whole at (0, 0) before it (the menu background, the status bar).
struct Backdrop {
  const char* picture = nullptr;
};
constexpr Backdrop kBlack{};
constexpr Backdrop kMenuBackground{"pics/options/menu1.bmp"};
constexpr Backdrop kStatusBar{"pics/status_bar.bmp"};

// In the frame `shot`, `area` shows only the backdrop.
struct EmptyArea {
  const char* shot;
  Rect area;
  Backdrop backdrop;
};

// Whether every pixel of `area` in `shot` is the backdrop's.
bool showsOnlyBackdrop(const fs::path& shot, const Rect& area, const Backdrop& backdrop) {
  Picture frame(shot);
  EXPECT_TRUE(frame.loaded()) << shot;
  if (!frame.loaded()) return false;
  std::unique_ptr<Picture> behind;
  if (backdrop.picture != nullptr) {
    behind = std::make_unique<Picture>(kGameDir / backdrop.picture);
    EXPECT_TRUE(behind->loaded()) << backdrop.picture;
    if (!behind->loaded()) return false;
  }
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x)
      if (frame.at(x, y) != (behind ? behind->at(x, y) : 0)) return false;
  return true;
}

// ---- Sounds ----

// The loudest sample of a captured mix between two script frames.
int loudest(const fs::path& wav, int fromFrame, int toFrame) {
  std::ifstream in(wav, std::ios::binary);
  std::string data(std::istreambuf_iterator<char>(in), {});
  constexpr size_t kHeader = 44;
  constexpr size_t kBytesPerFrame = 44100 / kFramesPerSecond * 4;  // 16-bit stereo
  const size_t from = kHeader + size_t(fromFrame) * kBytesPerFrame;
  const size_t to = std::min(data.size(), kHeader + size_t(toFrame) * kBytesPerFrame);
  int peak = 0;
  for (size_t i = from; i + 1 < to; i += 2)
    peak = std::max(peak, std::abs(int(int16_t(uint8_t(data[i]) | (uint8_t(data[i + 1]) << 8)))));
  return peak;
}

// Frames of the walk, for windows of sound.
enum class Moment {
  kLogos,     // the logo tune, before the main menu
  kMenus,     // main menu and the screens reached from it, before any game
  kLostGame,  // the first seconds of the lost game, after its countdown
  kGoodbye,   // the goodbye of the quit sequence
  kWholeRun,
};

struct Window {
  int from, to;
};

Window windowOf(Moment moment, const Walk& w) {
  switch (moment) {
    case Moment::kLogos:
      return {0, w.menus - 1};
    case Moment::kMenus:
      return {w.menus + kStep, w.firstGame - kStep};
    case Moment::kLostGame:
      return {w.lostGame + 200, w.lostGame + 600};
    case Moment::kGoodbye:
      return {w.quit + 5, w.quit + 110};
    case Moment::kWholeRun:
      break;
  }
  return {0, w.frames};
}

// The run is silent at `moment` (and with every file there it is not), or
// sounds there.
struct Sound {
  Moment moment;
  bool silent;
};

// ---- Settings ----

// The eight saved settings: stars off (play shows on black), particles and
// explosions on, no joystick, then music and sound effects.
constexpr const char* kMusicAndEffects = "0\n0\n1\n1\n0\n0\n1\n1\n";
constexpr const char* kMusicOnly = "0\n0\n1\n1\n0\n0\n1\n0\n";

// ---- Cases ----

struct Case {
  const char* kind;
  std::vector<std::string> leftOut;
  std::vector<EmptyArea> empty = {};
  std::vector<Sound> sounds = {};
  Route route = {};
  const char* settings = kMusicAndEffects;
};

std::vector<std::string> numbered(const char* pattern, int first, int last) {
  std::vector<std::string> paths;
  for (int i = first; i <= last; ++i) {
    char path[128];
    std::snprintf(path, sizeof path, pattern, i);
    paths.push_back(path);
  }
  return paths;
}

const Route kPlain{};
const Route kLogoWatch{true, {}};
const Route kBonusAndBoss{false, {7, 36}};
// The logo tune plays on in the menus while music is off, and the menu
// music while it is on, until the music is switched off in the options.
const Route kQuietQuit{false, {}, true};

const Case kCases[] = {
    // The large font's first sheet: digits and A to W.
    {"large font",
     {"pics/text/vxfont.bmp"},
     {{"table.bmp", {268, 185, 532, 209}, kMenuBackground},  // "HIGH SCORES"
      {"banner.bmp", {316, 325, 436, 349}, kBlack}}},        // "LEVEL"
    // Its second sheet: X, Y, Z and space.
    {"large font, second sheet",
     {"pics/text/vxfont2.bmp"},
     {{"table2.bmp", {100, 250, 124, 274}, kMenuBackground},    // the Z of "ZAX"
      {"table2.bmp", {148, 250, 172, 274}, kMenuBackground}}},  // and its X
    {"small font",
     {"pics/text/text.bmp"},
     {{"banner.bmp", {212, 8, 636, 18}, kStatusBar}}},  // score, lives, level
    {"menu item",
     numbered("pics/options/start%02d.bmp", 1, 6),
     {{"menu.bmp", {297, 230, 502, 258}, kMenuBackground}}},
    // Loaded at start-up, and again by the pause menu and after game over.
    {"menu background",
     {"pics/options/menu1.bmp"},
     {{"menu.bmp", {100, 0, 800, 180}, kBlack},
      {"credits.bmp", {0, 0, 800, 560}, kBlack},  // no trail of the scrolling lines
      {"pause.bmp", {100, 0, 800, 180}, kBlack},
      {"table2.bmp", {100, 0, 800, 180}, kBlack}}},
    {"logos",
     {"pics/logo"},
     {{"firm.bmp", {80, 60, 720, 540}, kBlack}, {"studio.bmp", {80, 60, 720, 540}, kBlack}},
     {},
     kLogoWatch},
    {"instruction pages", {"pics/options/in"}, {{"page.bmp", {0, 200, 779, 553}, kMenuBackground}}},
    // Beside the sphere and under none of the panel's texts.
    {"joystick panel",
     {"pics/options/joystickmenu.bmp"},
     {{"panel.bmp", {290, 285, 600, 370}, kMenuBackground},
      {"panel.bmp", {290, 400, 600, 500}, kMenuBackground}}},
    {"name-entry panel and cursor",
     {"pics/misc/highscore.bmp", "pics/mouse icon/cursor_2.bmp"},
     {{"name.bmp", {200, 150, 600, 390}, kBlack},    // the panel above the name
      {"name.bmp", {297, 423, 321, 429}, kBlack}}},  // the cursor after "ZAX"
    {"game-over frames",
     numbered("pics/misc/go%d.bmp", 1, 8),
     {{"over.bmp", {200, 200, 600, 400}, kBlack}}},
    // The top row of the formation, in the bonus level and in the lost game.
    {"alien",
     {"pics/aliens/a1"},
     {{"level7.bmp", {68, 106, 701, 147}, kBlack}, {"banner.bmp", {213, 56, 586, 97}, kBlack}},
     {},
     kBonusAndBoss},
    // The body, above the arms and the neck that hang from it.
    {"boss part",
     {"pics/bosses/boss3/body.bmp"},
     {{"level36.bmp", {150, 52, 676, 95}, kBlack}},
     {},
     kBonusAndBoss},
    // Every picture: only the platform's own text lines are left.
    {"no pictures folder",
     {"pics"},
     {{"menu.bmp", {0, 0, 800, 560}, kBlack},
      {"level7.bmp", {0, 0, 800, 600}, kBlack},
      {"level36.bmp", {0, 0, 800, 600}, kBlack},
      {"name.bmp", {0, 30, 800, 600}, kBlack}},
     {},
     kBonusAndBoss},
    {"logo tune", {"sounds/intro_song_8.WAV"}, {}, {{Moment::kLogos, true}}},
    {"menu music", {"sounds/menusound.WAV"}, {}, {{Moment::kMenus, true}}},
    // The other track plays in its place.
    {"game music track",
     {"sounds/music1.WAV"},
     {},
     {{Moment::kLostGame, false}},
     kPlain,
     kMusicOnly},
    {"sound effect", {"sounds/goodbye.WAV"}, {}, {{Moment::kGoodbye, true}}, kQuietQuit},
    {"no sounds folder", {"sounds"}, {}, {{Moment::kWholeRun, true}}, kBonusAndBoss},
};

// A run of the walk in a folder of its own; the folder (and the shots in it)
// lasts as long as the run.
struct WalkRun {
  explicit WalkRun(const std::vector<std::string>& leftOut) : folder(leftOut) {}
  GameFolder folder;
  Walk walk;
  Result result;
};

std::unique_ptr<WalkRun> runWalk(const Case& c, const std::vector<std::string>& leftOut) {
  auto run = std::make_unique<WalkRun>(leftOut);
  run->walk = walk(c.route);
  std::ofstream(run->folder.path() / "data/gameinfo.qsv", std::ios::binary) << c.settings;
  std::string options = "--frames " + std::to_string(run->walk.frames);
  if (!c.sounds.empty()) options += " --audio run.wav";
  run->result = run->folder.run(run->walk.script, options);
  return run;
}

// The first name of a saved high-score table: ten scores, then one
// character a line, "*" for a space.
std::string firstSavedName(const fs::path& scores) {
  std::ifstream in(scores, std::ios::binary);
  std::string line, name;
  for (int i = 0; i < 20 && std::getline(in, line); ++i)
    if (i >= 10) name += line;
  return name;
}

// What every walk shows: the program went through every screen in turn and
// ended by its own quit, with no report of a sanitizer; the lost game scored
// and its name was kept.
void expectTheWholeWalk(const WalkRun& run) {
  const Result& r = run.result;
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << r.err;
  std::vector<int> states;
  for (const auto& s : r.states) states.push_back(int(s.at("gameState")));
  ASSERT_EQ(states, run.walk.states) << r.out;
  for (auto [line, level] : run.walk.levels) EXPECT_EQ(r.states[line].at("currentLevel"), level);
  EXPECT_GT(r.states.back().at("highScores[0]"), 0);
  EXPECT_EQ(firstSavedName(run.folder.path() / "data/scores.qsv"), "ZAX*******");
}

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.kind;
}

class MissingFilesTest : public ::testing::TestWithParam<Case> {};

TEST_P(MissingFilesTest, TheGameGoesOnAndLeavesThemOut) {
  const Case& c = GetParam();
  for (const std::string& path : c.leftOut) ASSERT_TRUE(fs::exists(kGameDir / path)) << path;
  const auto run = runWalk(c, c.leftOut);
  expectTheWholeWalk(*run);
  if (HasFatalFailure()) return;

  for (const EmptyArea& e : c.empty) {
    SCOPED_TRACE(e.shot);
    EXPECT_TRUE(showsOnlyBackdrop(run->folder.path() / e.shot, e.area, e.backdrop));
  }
  for (const Sound& s : c.sounds) {
    const Window w = windowOf(s.moment, run->walk);
    SCOPED_TRACE("frames " + std::to_string(w.from) + " to " + std::to_string(w.to));
    if (s.silent)
      EXPECT_EQ(loudest(run->folder.path() / "run.wav", w.from, w.to), 0);
    else
      EXPECT_GT(loudest(run->folder.path() / "run.wav", w.from, w.to), 1000);
  }
}

// The control of every case: with every file there, the same places show
// their pictures and the same windows sound. One run serves all the cases
// that share a route, settings and capture.
TEST(MissingFilesControl, WithEveryFileThePicturesShowAndTheSoundsPlay) {
  std::map<std::string, std::vector<const Case*>> groups;
  for (const Case& c : kCases) {
    const bool silences =
        std::any_of(c.sounds.begin(), c.sounds.end(), [](const Sound& s) { return s.silent; });
    if (c.empty.empty() && !silences) continue;  // nothing to compare
    groups[walk(c.route).script + c.settings + (c.sounds.empty() ? "" : "audio")].push_back(&c);
  }
  for (const auto& [key, cases] : groups) {
    const auto run = runWalk(*cases.front(), {});
    SCOPED_TRACE(cases.front()->kind);
    expectTheWholeWalk(*run);
    if (HasFatalFailure()) return;
    for (const Case* c : cases) {
      for (const EmptyArea& e : c->empty) {
        SCOPED_TRACE(std::string(c->kind) + ": " + e.shot);
        EXPECT_FALSE(showsOnlyBackdrop(run->folder.path() / e.shot, e.area, e.backdrop));
      }
      for (const Sound& s : c->sounds) {
        if (!s.silent) continue;
        const Window w = windowOf(s.moment, run->walk);
        EXPECT_GT(loudest(run->folder.path() / "run.wav", w.from, w.to), 1000) << c->kind;
      }
    }
  }
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name;
  bool upper = true;
  for (const char* p = info.param.kind; *p != '\0'; ++p) {
    if (std::isalnum(static_cast<unsigned char>(*p))) {
      name += upper ? char(std::toupper(static_cast<unsigned char>(*p))) : *p;
      upper = false;
    } else {
      upper = true;
    }
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, MissingFilesTest, ::testing::ValuesIn(kCases), caseName);

}  // namespace
