// The random player of the soak. Every frame it looks at the screen being
// shown and decides the input of the next one: menus get arrows, Enter,
// Space, Escape, mouse moves and clicks; play gets steering, fire, weapon
// keys and pauses; the name entry gets letters. Now and then it starts a new
// game at a random level, loses the focus or the display, and it samples the
// memory every game minute. Its random numbers come from a generator of its
// own, so the game's random sequence is drawn by the game alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/headless/headless.h"

namespace vx {
struct MenuItem;
}

namespace soak {

struct MemorySample {
  int minute = 0;
  size_t heap = 0;      // live heap at the minute mark
  size_t resident = 0;  // resident set at the minute mark
  int16_t state = 0;    // the screen showing then
  size_t menuHeap = 0;  // largest live heap seen on the main menu in that minute; 0: not shown
};

struct Figures {
  int64_t framesShown = 0;
  int64_t idleTicks = 0;  // frame times spent waiting with nothing shown
  std::map<int16_t, int64_t> framesPerState;
  int levelsEntered = 0;            // level builds whose countdown ran out into play
  std::set<int> distinctLevels;     // the levels among them
  int gamesFromMenu = 0;            // games started with the main menu's start item
  std::vector<int> levelJumps;      // the levels jumped to, in order
  int livesLost = 0;                // ships lost in play
  std::vector<int> gameOverScores;  // the score of each game-over screen shown
  int namesEntered = 0;             // scores stored under a typed name
  int calibrations = 0;             // times the joystick calibration panel opened
  int pauses = 0;                   // times the pause menu opened
  int focusLosses = 0;
  int displayLosses = 0;
  std::vector<MemorySample> samples;
  size_t baselineHeap = 0;  // largest live heap on the main menu early in the run
  size_t endHeap = 0;       // live heap on the main menu after the run
  size_t endResident = 0;   // resident set then
  bool endedOnMenu = false;
  std::vector<std::string> faults;  // broken invariants seen during the run
};

class Driver {
 public:
  Driver(uint32_t seed, int64_t ticksToRun, double frameTime);

  // Before the program starts: a joystick is plugged in.
  void start();

  // The tick handler of the headless backend.
  void onTick(plat::headless::Tick tick, int64_t index);

  const Figures& figures() const { return figures_; }
  // True once the driver has asked the program to end.
  bool quitRequested() const { return quitRequested_; }

 private:
  // ---- Random choices ----
  bool chance(double p);
  int between(int lo, int hi);            // inclusive
  int64_t seconds(double lo, double hi);  // a random span of game time in ticks
  int64_t ticksFor(double seconds) const;
  int weighted(std::span<const int> weights);  // index by weight

  // ---- Input that lasts for a number of frames ----
  enum class Control { kKey, kMouseButton, kJoyButton };
  void hold(Control control, int code, int ticks);
  void tap(uint8_t key, int ticks = 1) { hold(Control::kKey, key, ticks); }
  void click(int button, int ticks = 1) { hold(Control::kMouseButton, button, ticks); }
  void release(Control control, int code);
  void press(Control control, int code, bool down);  // sets the control, nothing more
  void releaseExpired();
  void releaseAll();
  void releaseActivators();  // Space, Enter and the mouse buttons
  void moveMouse(int dx, int dy);
  bool escapeAllowed(int16_t state) const;
  void pressEscape();

  // ---- Observation ----
  void observe(int16_t state);
  void sampleMemory(int16_t state);
  void checkInvariants();

  // ---- Policy ----
  void act(int16_t state);
  void onScreenChange(int16_t state);
  void mainMenu();
  void pauseMenu();
  void optionsMenu();
  void calibrationPanel();
  void subOptions(std::span<const vx::MenuItem> items);
  void waitThenLeave(int16_t state);
  void instructions();
  void gameOver();
  void play();
  void steer();
  void fire();
  void goHome(int16_t state);
  bool maybeJump(int16_t state);  // true when a new game was started
  void maybeDisturb(int16_t state);
  int chooseJumpLevel();  // 0: no jump now
  bool needName() const { return figures_.namesEntered == 0; }

  // Menus: moves the selection towards item `goal`; true when it is there.
  bool steerMenu(std::span<const vx::MenuItem> items, int goal);
  void boostUnseen(std::span<int> weights);
  int itemUnderCursor(std::span<const vx::MenuItem> items) const;
  int selectionSeen(std::span<const vx::MenuItem> items) const;
  void activate(bool withMouse);
  void aimCursor(int x, int y);

  std::mt19937 rng_;
  int64_t ticksToRun_;
  double frameTime_;
  int64_t ticksPerMinute_;
  int64_t baselineTicks_;  // the first ticks, whose main-menu heap is the baseline
  int64_t now_ = 0;

  struct Held {
    Control control;
    int code;
    int64_t until;
  };
  std::vector<Held> held_;
  int64_t lastMouseTick_ = -1;
  bool escapeHeld_ = false;
  int64_t escapeUntil_ = 0;
  int64_t lastEscapeTick_ = -1000;
  int64_t lastFocusTick_ = -1000;
  bool focusLost_ = false;
  int64_t focusBackAt_ = 0;
  int joystickX_ = 0;

  // What the previous shown frame showed.
  int16_t previousState_ = -1;
  bool previousWasShown_ = false;
  int64_t stateSince_ = 0;
  float previousCountdown_ = 0;
  int previousLives_ = 0;
  int16_t previousPhase_ = 0;
  int previousCalibrating_ = 0;

  // Pacing and goals of the current screen.
  int64_t nextAction_ = 0;
  int64_t leaveAt_ = 0;  // waiting screens: when to leave
  int goal_ = 0;         // menus: the item to reach
  int actionsHere_ = 0;
  int namePlanned_ = -1;  // letters to type before Enter; -1: not chosen yet

  // Play.
  int64_t moveUntil_ = 0;
  int moveMode_ = 0;    // 0 still, 1 left, 2 right, 3 aim
  int moveDevice_ = 0;  // 0 keys, 1 mouse, 2 joystick
  int64_t fireUntil_ = 0;
  bool firing_ = false;
  int fireControl_ = 0;  // 0 Up, 1 Space, 2 left button, 3 joystick button 1
  int64_t nextWeapon_ = 0;
  int64_t nextPause_ = 0;
  int aimColumn_ = 0;

  int64_t nextJump_ = 0;
  bool deadlyGameRunning_ = false;  // a game meant to be lost has been started
  int64_t nextDisturbance_ = 0;
  int64_t nextMinute_ = 0;
  bool finishing_ = false;
  int64_t finishDeadline_ = 0;
  bool quitRequested_ = false;
  size_t menuHeapThisMinute_ = 0;

  Figures figures_;
};

}  // namespace soak
