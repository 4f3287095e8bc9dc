#include "soak_driver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "enemies/boss.h"
#include "enemies/collision.h"
#include "enemies/formation.h"
#include "enemies/level.h"
#include "game/score.h"
#include "game/ship.h"
#include "game/weapons.h"
#include "level_jump.h"
#include "memory_probe.h"
#include "persist/settings.h"
#include "platform/keycodes.h"
#include "screens/game_over.h"
#include "screens/instructions.h"
#include "screens/logos.h"
#include "screens/main_menu.h"
#include "screens/menu_state.h"
#include "screens/options.h"
#include "screens/pause_menu.h"
#include "shell/game_state.h"

namespace soak {

namespace hl = plat::headless;

namespace {

constexpr int kExitItem = 7;  // the main menu's item that ends the program

// The letters of the name entry, A to Z.
constexpr uint8_t kLetterKeys[26] = {
    plat::kKeyA, plat::kKeyB, plat::kKeyC, plat::kKeyD, plat::kKeyE, plat::kKeyF, plat::kKeyG,
    plat::kKeyH, plat::kKeyI, plat::kKeyJ, plat::kKeyK, plat::kKeyL, plat::kKeyM, plat::kKeyN,
    plat::kKeyO, plat::kKeyP, plat::kKeyQ, plat::kKeyR, plat::kKeyS, plat::kKeyT, plat::kKeyU,
    plat::kKeyV, plat::kKeyW, plat::kKeyX, plat::kKeyY, plat::kKeyZ,
};

// Keys that no screen uses, pressed now and then during play.
constexpr uint8_t kIdleKeys[] = {plat::kKeyTab, plat::kKeyF2,        plat::kKey5,
                                 plat::kKeyQ,   plat::kKeyLeftShift, plat::kKeyComma};

// The calibration panel's controls, where the options screen looks for the
// cursor: the sensitivity arrows, OK and Cancel.
struct Spot {
  int x, y;
};
constexpr Spot kRaiseSpot = {293, 376};
constexpr Spot kLowerSpot = {293, 389};
constexpr Spot kOkSpot = {340, 470};
constexpr Spot kCancelSpot = {450, 470};

constexpr int16_t kBonusLevels[] = {7, 14, 21, 28, 35};

}  // namespace

Driver::Driver(uint32_t seed, int64_t ticksToRun, double frameTime)
    : rng_(seed),
      ticksToRun_(ticksToRun),
      frameTime_(frameTime),
      ticksPerMinute_(std::llround(60.0 / frameTime)) {
  nextMinute_ = ticksPerMinute_;
  nextJump_ = seconds(15, 40);
  nextDisturbance_ = seconds(45, 120);
  nextPause_ = seconds(10, 40);
  const double runMinutes = double(ticksToRun_) / double(ticksPerMinute_);
  const double baselineMinutes = runMinutes < 1 ? runMinutes : std::clamp(runMinutes / 2, 1.0, 5.0);
  baselineTicks_ = std::llround(baselineMinutes * double(ticksPerMinute_));
}

void Driver::start() {
  hl::attachJoystick();
}

// ---- Random choices ----

bool Driver::chance(double p) {
  return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < p;
}

int Driver::between(int lo, int hi) {
  return std::uniform_int_distribution<int>(lo, hi)(rng_);
}

int64_t Driver::ticksFor(double s) const {
  return std::max<int64_t>(1, std::llround(s / frameTime_));
}

int64_t Driver::seconds(double lo, double hi) {
  return ticksFor(std::uniform_real_distribution<double>(lo, hi)(rng_));
}

int Driver::weighted(std::span<const int> weights) {
  int total = 0;
  for (int w : weights) total += std::max(0, w);
  if (total == 0) return 0;
  int pick = between(0, total - 1);
  for (size_t i = 0; i < weights.size(); ++i) {
    pick -= std::max(0, weights[i]);
    if (pick < 0) return int(i);
  }
  return 0;
}

// ---- Input ----

void Driver::hold(Control control, int code, int ticks) {
  const int64_t until = now_ + std::max(1, ticks);
  for (Held& h : held_) {
    if (h.control == control && h.code == code) {
      h.until = std::max(h.until, until);
      return;
    }
  }
  press(control, code, true);
  held_.push_back({control, code, until});
}

void Driver::release(Control control, int code) {
  press(control, code, false);
}

void Driver::press(Control control, int code, bool down) {
  switch (control) {
    case Control::kKey:
      hl::setKey(uint8_t(code), down);
      break;
    case Control::kMouseButton:
      hl::setMouseButton(code, down);
      break;
    case Control::kJoyButton:
      hl::setJoystickButton(code, down);
      break;
  }
}

void Driver::releaseExpired() {
  auto expired = [this](const Held& h) { return h.until <= now_; };
  for (const Held& h : held_)
    if (expired(h)) release(h.control, h.code);
  held_.erase(std::remove_if(held_.begin(), held_.end(), expired), held_.end());
}

void Driver::releaseAll() {
  for (const Held& h : held_) release(h.control, h.code);
  held_.clear();
  hl::setJoystick(0, 0);
  joystickX_ = 0;
}

void Driver::releaseActivators() {
  auto activator = [](const Held& h) {
    return h.control == Control::kMouseButton ||
           (h.control == Control::kKey &&
            (h.code == plat::kKeySpace || h.code == plat::kKeyReturn));
  };
  for (const Held& h : held_)
    if (activator(h)) release(h.control, h.code);
  held_.erase(std::remove_if(held_.begin(), held_.end(), activator), held_.end());
}

void Driver::moveMouse(int dx, int dy) {
  if (dx == 0 && dy == 0) return;
  hl::moveMouse(dx, dy);
  lastMouseTick_ = now_;
}

// Escape reaches the program between frames, after the rest of the frame
// that shows now. It must never find the main menu there, where it ends the
// program: so no Escape on the main menu, nor where the frame is about to
// go there by itself (the logos that have closed, the instruction pages that
// are being left), and all other input is let go with it.
bool Driver::escapeAllowed(int16_t state) const {
  if (escapeHeld_ || now_ - lastEscapeTick_ < 10) return false;
  switch (state) {
    case vx::STATE_MAIN_MENU:
      return false;
    case vx::STATE_LOGOS:
      return vx::logoDone != 3;
    case vx::STATE_INSTRUCTIONS:
      return vx::menuSelection <= vx::kInstructionPageCount;
    default:
      return true;
  }
}

void Driver::pressEscape() {
  if (!escapeAllowed(vx::gameState)) return;
  releaseAll();
  hl::pressEscape();
  escapeHeld_ = true;
  // Mostly a tap; now and then held, which freezes the screen meanwhile.
  escapeUntil_ = now_ + (chance(0.9) ? 1 : between(2, 90));
  lastEscapeTick_ = now_;
}

// ---- The tick ----

void Driver::onTick(plat::headless::Tick tick, int64_t index) {
  now_ = index;
  if (quitRequested_) return;
  releaseExpired();
  if (escapeHeld_ && now_ >= escapeUntil_) {
    hl::releaseEscape();
    escapeHeld_ = false;
  }
  const int16_t state = vx::gameState;
  if (now_ + 1 >= nextMinute_) {
    nextMinute_ += ticksPerMinute_;
    MemorySample sample;
    sample.minute = int(figures_.samples.size()) + 1;
    sample.heap = liveHeapBytes();
    sample.resident = residentBytes();
    sample.state = state;
    sample.menuHeap = menuHeapThisMinute_;
    menuHeapThisMinute_ = 0;
    figures_.samples.push_back(sample);
  }
  if (!finishing_ && now_ + 1 >= ticksToRun_) {
    finishing_ = true;
    finishDeadline_ = now_ + ticksFor(180);
    releaseAll();
  }

  if (tick == plat::headless::Tick::kIdle) {
    ++figures_.idleTicks;
    if (focusLost_ && now_ >= focusBackAt_) {
      hl::setFocus(true);
      focusLost_ = false;
      lastFocusTick_ = now_;
    }
    previousWasShown_ = false;
    return;
  }

  observe(state);
  if (finishing_) {
    goHome(state);
  } else {
    maybeDisturb(state);
    if (!focusLost_) {
      if (maybeJump(state))
        onScreenChange(vx::gameState);
      else
        act(state);
    }
  }
  previousState_ = vx::gameState;
  previousWasShown_ = true;
}

// ---- Observation ----

void Driver::observe(int16_t state) {
  ++figures_.framesShown;
  ++figures_.framesPerState[state];
  if (state != previousState_) {
    if (state == vx::STATE_PLAYING && previousState_ == vx::STATE_MAIN_MENU)
      ++figures_.gamesFromMenu;
    if (state == vx::STATE_GAME_OVER) {
      figures_.gameOverScores.push_back(vx::score);
      deadlyGameRunning_ = false;
    }
    if (state == vx::STATE_PAUSE_MENU && previousState_ == vx::STATE_PLAYING) ++figures_.pauses;
    onScreenChange(state);
  }
  if (state == vx::STATE_PLAYING) {
    if (previousCountdown_ > 0 && vx::levelCountdown == 0 && vx::currentLevel <= vx::kLastLevel) {
      ++figures_.levelsEntered;
      figures_.distinctLevels.insert(vx::currentLevel);
    }
    previousCountdown_ = vx::levelCountdown;
    if (vx::lives < previousLives_ && previousState_ == vx::STATE_PLAYING) ++figures_.livesLost;
    previousLives_ = vx::lives;
    checkInvariants();
  }
  if (state == vx::STATE_GAME_OVER) {
    if ((previousPhase_ == 2 || previousPhase_ == 3) && vx::gameOverPhase == 4)
      ++figures_.namesEntered;
    previousPhase_ = vx::gameOverPhase;
  } else {
    previousPhase_ = 0;
  }
  if (vx::calibrating && !previousCalibrating_) ++figures_.calibrations;
  previousCalibrating_ = vx::calibrating;

  if (state == vx::STATE_MAIN_MENU) {
    const size_t heap = liveHeapBytes();
    menuHeapThisMinute_ = std::max(menuHeapThisMinute_, heap);
    if (now_ < baselineTicks_) figures_.baselineHeap = std::max(figures_.baselineHeap, heap);
  }
}

// Bounds that hold in every play frame, whatever the input.
void Driver::checkInvariants() {
  int active = 0;
  for (const vx::PlayerShot& shot : vx::playerShots) active += shot.active ? 1 : 0;
  auto fault = [this](const std::string& what) {
    // One line per kind of fault is enough.
    if (std::find(figures_.faults.begin(), figures_.faults.end(), what) == figures_.faults.end())
      figures_.faults.push_back(what);
  };
  if (active != vx::playerShotCount) fault("active player shots differ from playerShotCount");
  if (vx::playerShotCount < 0 || vx::playerShotCount > vx::kPlayerShotCount)
    fault("playerShotCount out of range");
  if (vx::aliensLeft < 0 || vx::aliensLeft > vx::kFormationRows * vx::kFormationColumns)
    fault("aliensLeft out of range");
  if (vx::currentWeapon < 0 || vx::currentWeapon > 2) fault("currentWeapon out of range");
}

// ---- Policy ----

void Driver::onScreenChange(int16_t state) {
  stateSince_ = now_;
  nextAction_ = now_ + between(2, 12);
  actionsHere_ = 0;
  goal_ = 0;
  namePlanned_ = -1;
  switch (state) {
    case vx::STATE_LOGOS:
      // Sometimes the whole sequence plays (about 13 s).
      leaveAt_ = now_ + (chance(0.2) ? ticksFor(20) : seconds(0.3, 8));
      break;
    case vx::STATE_HIGH_SCORES:
      leaveAt_ = now_ + seconds(0.5, 5);
      break;
    case vx::STATE_CREDITS:
      // Now and then, after the first five minutes, the credits run to their
      // end (close to two minutes).
      leaveAt_ =
          now_ + (now_ > 5 * ticksPerMinute_ && chance(0.1) ? ticksFor(130) : seconds(1, 20));
      break;
    case vx::STATE_ENDING:
      leaveAt_ = now_ + seconds(0.5, 24);  // it ends by itself after 19 s
      break;
    case vx::STATE_GAME_OVER:
      leaveAt_ = now_ + seconds(0.3, 4);
      break;
    default:
      leaveAt_ = 0;
      break;
  }
  if (state == vx::STATE_PLAYING) {
    moveUntil_ = fireUntil_ = now_;
    nextWeapon_ = now_ + seconds(1, 6);
  }
}

void Driver::act(int16_t state) {
  switch (state) {
    case vx::STATE_MAIN_MENU:
      mainMenu();
      break;
    case vx::STATE_PAUSE_MENU:
      pauseMenu();
      break;
    case vx::STATE_OPTIONS:
      optionsMenu();
      break;
    case vx::STATE_GRAPHICS_OPTIONS:
      subOptions(vx::graphicsOptionsItems());
      break;
    case vx::STATE_SOUND_OPTIONS:
      subOptions(vx::soundOptionsItems());
      break;
    case vx::STATE_INSTRUCTIONS:
      instructions();
      break;
    case vx::STATE_GAME_OVER:
      gameOver();
      break;
    case vx::STATE_PLAYING:
      play();
      break;
    case vx::STATE_LOGOS:
    case vx::STATE_HIGH_SCORES:
    case vx::STATE_CREDITS:
    case vx::STATE_ENDING:
      waitThenLeave(state);
      break;
    default:
      break;
  }
}

// ---- Menus ----

int Driver::itemUnderCursor(std::span<const vx::MenuItem> items) const {
  // As the menus look: a 1 x 1 box at the cursor's corner, later items winning.
  int found = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const vx::MenuItem& item = items[i];
    if (vx::boxesOverlap(vx::cursorX, vx::cursorY, 1, 1, item.hitX, item.hitY, item.hitHeight,
                         item.hitWidth))
      found = int(i) + 1;
  }
  return found;
}

int Driver::selectionSeen(std::span<const vx::MenuItem> items) const {
  const int hover = itemUnderCursor(items);
  return hover != 0 ? hover : vx::menuSelection;
}

void Driver::aimCursor(int x, int y) {
  // The menus count mouse movement double.
  const int dx = std::clamp((x - vx::cursorX) / 2, -150, 150);
  const int dy = std::clamp((y - vx::cursorY) / 2, -150, 150);
  moveMouse(dx + between(-1, 1), dy + between(-1, 1));
}

bool Driver::steerMenu(std::span<const vx::MenuItem> items, int goal) {
  const int seen = selectionSeen(items);
  if (seen == goal) return true;
  const int n = int(items.size());
  if (chance(0.5)) {
    const int forward = ((goal - seen) % n + n) % n;
    tap(forward <= n / 2 ? plat::kKeyDown : plat::kKeyUp);
  } else {
    const vx::MenuItem& item = items[goal - 1];
    aimCursor(item.hitX + item.hitWidth / 2, item.hitY + item.hitHeight / 2);
  }
  return false;
}

void Driver::activate(bool withMouse) {
  if (withMouse)
    click(chance(0.8) ? 0 : 1);
  else
    tap(chance(0.5) ? plat::kKeyReturn : plat::kKeySpace);
}

// Items of the current menu that lead to a screen not yet seen are chosen
// more often (four times, twenty times in the second half of the run), so
// that a short run still sees every screen.
void Driver::boostUnseen(std::span<int> weights) {
  const int factor = now_ > ticksToRun_ / 2 ? 20 : 4;
  auto unseen = [this](int16_t state) { return figures_.framesPerState[state] == 0; };
  const bool optionsUnseen = unseen(vx::STATE_OPTIONS) || unseen(vx::STATE_GRAPHICS_OPTIONS) ||
                             unseen(vx::STATE_SOUND_OPTIONS) || figures_.calibrations == 0;
  std::vector<bool> wanted;
  switch (vx::gameState) {
    case vx::STATE_MAIN_MENU:  // start, options, high scores, logos, credits, instructions
      wanted = {false,
                optionsUnseen,
                unseen(vx::STATE_HIGH_SCORES),
                unseen(vx::STATE_LOGOS),
                unseen(vx::STATE_CREDITS),
                unseen(vx::STATE_INSTRUCTIONS)};
      break;
    case vx::STATE_PAUSE_MENU:  // continue, options, high scores, instructions, main menu
      wanted = {false, optionsUnseen, unseen(vx::STATE_HIGH_SCORES), unseen(vx::STATE_INSTRUCTIONS),
                false};
      break;
    case vx::STATE_OPTIONS:  // graphics, sound, joystick, calibration, back
      wanted = {unseen(vx::STATE_GRAPHICS_OPTIONS), unseen(vx::STATE_SOUND_OPTIONS), false,
                figures_.calibrations == 0, false};
      break;
    default:
      break;
  }
  for (size_t i = 0; i < weights.size() && i < wanted.size(); ++i)
    if (wanted[i]) weights[i] *= factor;
}

void Driver::mainMenu() {
  // Every main-menu frame lets Space, Enter and the buttons go, so that the
  // only activation the menu ever sees is a deliberate one, checked below.
  releaseActivators();
  if (now_ < nextAction_) return;
  nextAction_ = now_ + between(4, 20);
  const auto items = vx::mainMenuItems();
  if (goal_ == 0 || ++actionsHere_ > 40) {
    actionsHere_ = 0;
    // Start, options, high scores, logos, credits, instructions; never exit.
    int weights[6] = {45, 12, 8, 6, 8, 10};
    boostUnseen(weights);
    goal_ = weighted(weights) + 1;
  }
  if (chance(0.12)) {
    moveMouse(between(-60, 60), between(-60, 60));
    return;
  }
  if (chance(0.06)) {
    tap(chance(0.5) ? plat::kKeyUp : plat::kKeyDown);
    return;
  }
  if (!steerMenu(items, goal_)) return;
  // The frame reads this tick's input after its own flip: with no arrow
  // held and the mouse at rest since the last frame read it, the item that
  // an activation reaches is the one seen now.
  const bool settled = previousWasShown_ && previousState_ == vx::STATE_MAIN_MENU &&
                       lastMouseTick_ < now_ - 1 && now_ - lastFocusTick_ > 30;
  const int target = selectionSeen(items);
  if (!settled || target < 1 || target >= kExitItem) return;
  for (const Held& h : held_)
    if (h.control == Control::kKey) release(h.control, h.code);
  held_.erase(std::remove_if(held_.begin(), held_.end(),
                             [](const Held& h) { return h.control == Control::kKey; }),
              held_.end());
  activate(chance(0.4));
}

void Driver::pauseMenu() {
  if (now_ < nextAction_) return;
  nextAction_ = now_ + between(4, 20);
  if (goal_ == 0 || ++actionsHere_ > 40) {
    actionsHere_ = 0;
    if (chance(0.12)) {
      pressEscape();  // back to the game
      return;
    }
    // Continue, options, high scores, instructions, back to the main menu;
    // a game is not given up before one has ended with a name entered.
    int weights[5] = {40, 12, 8, 8, needName() ? 0 : 15};
    boostUnseen(weights);
    goal_ = weighted(weights) + 1;
  }
  if (chance(0.1)) {
    moveMouse(between(-60, 60), between(-60, 60));
    return;
  }
  if (steerMenu(vx::pauseMenuItems(), goal_)) activate(chance(0.4));
}

void Driver::optionsMenu() {
  if (vx::calibrating) {
    calibrationPanel();
    return;
  }
  if (now_ < nextAction_) return;
  nextAction_ = now_ + between(4, 20);
  if (goal_ == 0 || ++actionsHere_ > 40) {
    // Graphics, sound, joystick switch, calibration, back.
    int weights[5] = {20, 20, 15, 25, 15};
    boostUnseen(weights);
    if (actionsHere_ > 40) weights[0] = weights[1] = weights[2] = weights[3] = 0;
    actionsHere_ = 0;
    goal_ = weighted(weights) + 1;
  }
  if (goal_ == 5 && chance(0.4)) {
    pressEscape();  // saves and leaves, as the back item does
    return;
  }
  if (chance(0.08)) {
    moveMouse(between(-60, 60), between(-60, 60));
    return;
  }
  if (steerMenu(vx::optionsItems(), goal_)) {
    activate(chance(0.4));
    if (goal_ == 3 && chance(0.6)) goal_ = 0;  // the switch flips; something else next
  }
}

void Driver::calibrationPanel() {
  if (now_ < nextAction_) return;
  nextAction_ = now_ + between(3, 15);
  if (++actionsHere_ > 80) {
    tap(plat::kKeySpace);  // closes the panel
    return;
  }
  static constexpr int kWeights[9] = {25, 15, 12, 12, 8, 8, 6, 4, 10};
  switch (weighted(kWeights)) {
    case 0:
      hl::setJoystick(between(-32768, 32767), between(-32768, 32767));
      break;
    case 1:
      hold(Control::kJoyButton, 0, between(1, 5));
      break;
    case 2:
    case 3: {
      const Spot spot = weighted(std::array{1, 1}) == 0 ? kRaiseSpot : kLowerSpot;
      if (std::abs(vx::cursorX - spot.x) > 2 || std::abs(vx::cursorY - spot.y) > 2)
        aimCursor(spot.x, spot.y);
      else
        click(0, between(1, 40));  // held: the value runs on every frame
      break;
    }
    case 4:
    case 5: {
      const Spot spot = weighted(std::array{1, 1}) == 0 ? kOkSpot : kCancelSpot;
      if (std::abs(vx::cursorX - spot.x) > 4 || std::abs(vx::cursorY - spot.y) > 4)
        aimCursor(spot.x, spot.y);
      else
        click(0, between(1, 3));
      break;
    }
    case 6:
      tap(chance(0.5) ? plat::kKeySpace : plat::kKeyReturn);
      break;
    case 7:
      pressEscape();  // saves, and the panel stays
      break;
    default:
      moveMouse(between(-40, 40), between(-40, 40));
      break;
  }
}

void Driver::subOptions(std::span<const vx::MenuItem> items) {
  if (now_ < nextAction_) return;
  nextAction_ = now_ + between(4, 20);
  const int back = int(items.size());
  if (goal_ == 0 || ++actionsHere_ > 40) {
    goal_ = actionsHere_ > 40 || chance(0.3) ? back : between(1, back - 1);
    actionsHere_ = 0;
  }
  if (goal_ == back && chance(0.3)) {
    pressEscape();
    return;
  }
  if (chance(0.08)) {
    moveMouse(between(-60, 60), between(-60, 60));
    return;
  }
  if (steerMenu(items, goal_)) {
    activate(chance(0.4));
    if (goal_ != back && chance(0.5)) goal_ = 0;
  }
}

void Driver::waitThenLeave(int16_t state) {
  if (now_ < nextAction_) return;
  nextAction_ = now_ + between(5, 30);
  if (chance(0.05)) moveMouse(between(-60, 60), between(-60, 60));
  if (now_ < leaveAt_) return;
  leaveAt_ = now_ + seconds(0.3, 1.5);  // and again if this one is not taken
  if (chance(0.3) && escapeAllowed(state)) {
    pressEscape();
    return;
  }
  if (chance(0.3))
    click(chance(0.8) ? 0 : 1, between(1, 3));
  else
    tap(chance(0.5) ? plat::kKeySpace : plat::kKeyReturn, between(1, 3));
}

void Driver::instructions() {
  if (now_ < nextAction_) return;
  nextAction_ = now_ + seconds(0.2, 2.0);
  if (chance(0.12)) {
    pressEscape();
    return;
  }
  activate(chance(0.3));  // the next page; after the last, back
}

void Driver::gameOver() {
  if (now_ < nextAction_) return;
  if (vx::gameOverPhase == 2 && vx::nameEntryShown) {
    // Typing: a little slower than the typing repeat of 0.17 s.
    nextAction_ = now_ + between(11, 30);
    if (namePlanned_ < 0) namePlanned_ = between(0, 12);
    if (vx::enteredNameLength >= namePlanned_ || chance(0.02)) {
      tap(plat::kKeyReturn, between(1, 2));
      namePlanned_ = -1;
      return;
    }
    const int r = between(0, 99);
    if (r < 80)
      tap(kLetterKeys[between(0, 25)], chance(0.9) ? between(1, 3) : between(4, 30));
    else if (r < 88)
      tap(plat::kKeySpace, between(1, 3));
    else
      tap(plat::kKeyBack, between(1, 3));
    return;
  }
  nextAction_ = now_ + between(5, 20);
  if (now_ < leaveAt_) return;
  leaveAt_ = now_ + seconds(0.3, 3);
  if (chance(0.05)) {
    pressEscape();  // does nothing here
    return;
  }
  tap(chance(0.5) ? plat::kKeySpace : plat::kKeyReturn, between(1, 3));
}

// ---- Play ----

void Driver::play() {
  steer();
  fire();
  if (now_ >= nextWeapon_) {
    nextWeapon_ = now_ + seconds(0.5, 8);
    static constexpr int kWeights[6] = {20, 25, 25, 15, 10, 5};
    switch (weighted(kWeights)) {
      case 0:
        tap(plat::kKey1, between(1, 3));
        break;
      case 1:
        tap(plat::kKey2, between(1, 3));
        break;
      case 2:
        tap(plat::kKey3, between(1, 3));
        break;
      case 3:
        tap(plat::kKeyDown, between(1, 20));
        break;
      case 4:
        click(1, between(1, 3));
        break;
      default:
        hold(Control::kJoyButton, 1, between(1, 3));
        break;
    }
  }
  if (chance(0.001)) tap(plat::kKeyF1, between(1, 30));
  if (chance(0.002)) tap(kIdleKeys[between(0, int(std::size(kIdleKeys)) - 1)], between(1, 10));
  if (now_ >= nextPause_) {
    nextPause_ = now_ + seconds(15, 70);
    pressEscape();
  }
}

void Driver::steer() {
  if (now_ >= moveUntil_) {
    // Still, left, right, under a target. Until a name has been entered the
    // player stays under the aliens more, so that a game does come to its end.
    const int modes[4] = {15, 20, 20, needName() ? 90 : 45};
    moveMode_ = weighted(modes);
    const int devices[3] = {65, 25, vx::joystickOn ? 10 : 0};  // keys, mouse, joystick
    moveDevice_ = weighted(devices);
    moveUntil_ = now_ + between(10, 150);
    aimColumn_ = between(0, vx::kFormationColumns - 1);
  }
  int direction = moveMode_ == 1 ? -1 : moveMode_ == 2 ? 1 : 0;
  if (moveMode_ == 3) {
    // Under a target: the boss's head, or the lowest alien of a column.
    float target = 400;
    if (vx::bossNumber == 3) {
      target = vx::bossChain[vx::kBossHead].x + 50;
    } else {
      const int columns = vx::usedColumns();
      for (int k = 0; k < columns; ++k) {
        const int c = (aimColumn_ + k) % columns;
        if (vx::lowestAliveRow[c] >= 0 && vx::columnAlive[c] > 0) {
          target = vx::formationX + float(c * (vx::cellWidth + 15) + vx::cellWidth / 2);
          break;
        }
      }
    }
    const float gap = target - (vx::playerX + float(vx::playerWidth) / 2);
    if (std::fabs(gap) > 8) direction = gap < 0 ? -1 : 1;
  }
  const int device = moveDevice_ == 2 && !vx::joystickOn ? 0 : moveDevice_;
  if (device == 0 && direction != 0) tap(direction < 0 ? plat::kKeyLeft : plat::kKeyRight, 2);
  if (device == 1 && direction != 0) moveMouse(direction * between(1, 15), between(-3, 3));
  const int joystickX = device == 2 ? direction * between(20000, 32767) : 0;
  if (joystickX != joystickX_) {
    hl::setJoystick(joystickX, device == 2 ? between(-2000, 2000) : 0);
    joystickX_ = joystickX;
  }
}

void Driver::fire() {
  if (now_ >= fireUntil_) {
    firing_ = chance(0.75);
    fireUntil_ = now_ + (firing_ ? between(30, 400) : between(10, 120));
    const int controls[4] = {50, 25, 15, vx::joystickOn ? 10 : 0};
    fireControl_ = weighted(controls);
  }
  if (!firing_) return;
  switch (fireControl_) {
    case 0:
      tap(plat::kKeyUp, 2);
      break;
    case 1:
      tap(plat::kKeySpace, 2);
      break;
    case 2:
      click(0, 2);
      break;
    default:
      hold(Control::kJoyButton, 0, 2);
      break;
  }
}

// ---- Level jumps and disturbances ----

int Driver::chooseJumpLevel() {
  const auto& seen = figures_.distinctLevels;
  const bool bossSeen = seen.count(vx::kLastLevel) > 0;
  const bool bonusSeen = std::any_of(std::begin(kBonusLevels), std::end(kBonusLevels),
                                     [&](int level) { return seen.count(level) > 0; });
  const bool endingSeen = figures_.framesPerState[vx::STATE_ENDING] > 0;
  const bool inLastTwo = vx::gameState == vx::STATE_PLAYING && vx::currentLevel >= 35;
  // Each kind of level at least once. A level past the last one is the boss
  // beaten, whose countdown leads to the ending; level 35 is a bonus level
  // that leads to the boss.
  if (!endingSeen) return vx::kLastLevel + 1;
  if (!bossSeen && !bonusSeen) return inLastTwo ? 0 : 35;
  if (!bossSeen) return inLastTwo ? 0 : vx::kLastLevel;
  if (!bonusSeen) return kBonusLevels[between(0, 4)];
  // Until a game has ended with a name entered, one game at a level with
  // heavy fire, which is soon lost, runs to its end uncut.
  if (needName()) {
    if (deadlyGameRunning_) return 0;
    deadlyGameRunning_ = true;
    static constexpr int kDeadlyLevels[] = {27, 33, 34};
    return kDeadlyLevels[between(0, 2)];
  }
  const int r = between(0, 99);
  if (r < 15) return kBonusLevels[between(0, 4)];
  if (r < 27) return vx::kLastLevel;
  if (r < 32) return vx::kLastLevel + 1;
  return between(1, vx::kLastLevel - 1);
}

bool Driver::maybeJump(int16_t state) {
  if (now_ < nextJump_ || escapeHeld_) return false;
  // From play at any time; from the two menus that can start or abandon a
  // game only once the menu has had its time.
  const bool menu = state == vx::STATE_PAUSE_MENU || state == vx::STATE_MAIN_MENU;
  if (state != vx::STATE_PLAYING && !(menu && now_ - stateSince_ > ticksFor(8))) return false;
  const int level = chooseJumpLevel();
  if (level == 0 && state != vx::STATE_MAIN_MENU) {
    nextJump_ = now_ + seconds(5, 10);
    return false;
  }
  if (level == 0) return false;
  releaseAll();
  vxtools::startGameAtLevel(level);
  figures_.levelJumps.push_back(level);
  nextJump_ = now_ + seconds(25, 75);
  return true;
}

void Driver::maybeDisturb(int16_t state) {
  if (now_ < nextDisturbance_ || escapeHeld_ || state == vx::STATE_MAIN_MENU) return;
  nextDisturbance_ = now_ + seconds(60, 200);
  if (chance(0.5)) {
    // Another program takes the focus for a while; the first frame back has
    // the whole time away as its frame time.
    releaseAll();
    hl::setFocus(false);
    focusLost_ = true;
    focusBackAt_ = now_ + seconds(0.2, 3);
    ++figures_.focusLosses;
  } else {
    hl::loseDisplay();
    ++figures_.displayLosses;
  }
}

// ---- The end ----

void Driver::goHome(int16_t state) {
  if (state == vx::STATE_MAIN_MENU) {
    releaseAll();
    figures_.endHeap = liveHeapBytes();
    figures_.endResident = residentBytes();
    figures_.endedOnMenu = true;
    quitRequested_ = true;
    hl::requestQuit(0);
    return;
  }
  if (now_ >= finishDeadline_) {
    figures_.faults.push_back("the main menu was not reached within three minutes of the end");
    quitRequested_ = true;
    hl::requestQuit(0);
    return;
  }
  if (now_ < nextAction_) return;
  nextAction_ = now_ + between(8, 20);
  switch (state) {
    case vx::STATE_PAUSE_MENU:
      if (steerMenu(vx::pauseMenuItems(), vx::kPauseMenuItemCount)) activate(false);
      break;
    case vx::STATE_OPTIONS:
      if (vx::calibrating)
        tap(plat::kKeySpace);
      else
        pressEscape();
      break;
    case vx::STATE_GAME_OVER:
      tap(vx::gameOverPhase == 2 && vx::nameEntryShown ? plat::kKeyReturn : plat::kKeySpace, 2);
      break;
    default:
      pressEscape();  // play pauses; every other screen goes back
      break;
  }
}

}  // namespace soak
