/*
 * Records a game as its starting state plus the events that reached it, and plays it back by
 * feeding those events to the same game code. One Session stands between the game and the
 * platform: input reads, platform answers, frame times and window messages pass through it, to be
 * noted or replaced. Play-back relies on the game asking in the recorded order; the first mismatch
 * is kept and ends it after the current step. The main loop has to call the before-frame and
 * after-step hooks around each frame. Keeper stores finished recordings and ties them to
 * high-score ranks.
 */
#include "shell/recording.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include "catalogue/picture_catalogue.h"
#include "enemies/level.h"
#include "engine/input_devices.h"
#include "engine/platform_tap.h"
#include "engine/sound_table.h"
#include "game/score.h"
#include "persist/data_file.h"
#include "persist/high_scores.h"
#include "platform/files.h"
#include "platform/keycodes.h"
#include "platform/system.h"
#include "platform/window.h"
#include "screens/bitmap_font.h"
#include "screens/game_over.h"
#include "screens/main_menu.h"
#include "screens/menu_state.h"
#include "shell/frame_clock.h"
#include "shell/game_snapshot.h"
#include "shell/game_state.h"
#include "shell/startup.h"
#include "shell/utf8_path.h"

namespace vx {

namespace {

namespace fs = std::filesystem;
using replay::Event;
using replay::EventKind;
using replay::InputSnapshot;

InputSnapshot snapshotOf(const InputDevices& d) {
  InputSnapshot s;
  std::memcpy(s.keys, d.keys, sizeof s.keys);
  s.mouseDX = d.mouseDX;
  s.mouseDY = d.mouseDY;
  s.mouseButtons[0] = uint8_t(d.mouseLeft);
  s.mouseButtons[1] = uint8_t(d.mouseRight);
  s.mouseButtons[2] = uint8_t(d.mouseMiddle);
  s.mousePlaced = uint8_t(d.mousePlaced);
  s.mouseX = d.mouseX;
  s.mouseY = d.mouseY;
  s.joyX = d.joyX;
  s.joyY = d.joyY;
  s.joyButtons[0] = uint8_t(d.joyButton1);
  s.joyButtons[1] = uint8_t(d.joyButton2);
  // Three flags in one byte: mouse 1, keyboard 2, joystick 4, so mouse and joystick ready make 5.
  // applySnapshot takes them apart by the same bits.
  s.ready = uint8_t((d.mouseReady ? 1 : 0) | (d.keyboardReady ? 2 : 0) | (d.joystickReady ? 4 : 0));
  return s;
}

// The reverse of snapshotOf, field by field. A field handled in only one of the two would keep its
// live value during play-back.
void applySnapshot(const InputSnapshot& s, InputDevices* d) {
  std::memcpy(d->keys, s.keys, sizeof s.keys);
  d->mouseDX = s.mouseDX;
  d->mouseDY = s.mouseDY;
  d->mouseLeft = s.mouseButtons[0];
  d->mouseRight = s.mouseButtons[1];
  d->mouseMiddle = s.mouseButtons[2];
  d->mousePlaced = s.mousePlaced;
  d->mouseX = s.mouseX;
  d->mouseY = s.mouseY;
  d->joyX = s.joyX;
  d->joyY = s.joyY;
  d->joyButton1 = s.joyButtons[0];
  d->joyButton2 = s.joyButtons[1];
  d->mouseReady = s.ready & 1;
  d->keyboardReady = (s.ready >> 1) & 1;
  d->joystickReady = (s.ready >> 2) & 1;
}

// The messages that change a game; the others belong to the window.
bool gameMessage(plat::MessageType type) {
  return type == plat::MessageType::kActivate || type == plat::MessageType::kEscapeKeyDown ||
         type == plat::MessageType::kPlayerAway;
}

// Answers remembered per kind and key, to record only their changes.
struct Answers {
  int value[kPlatformAnswerKinds][256] = {};
  bool known[kPlatformAnswerKinds][256] = {};
  void clear() { std::memset(known, 0, sizeof known); }
};

// Kinds and keys outside the table are neither recorded nor replaced; the caller gets the
// platform's own value.
bool answerSlot(PlatformAnswer kind, int key) {
  return int(kind) < kPlatformAnswerKinds && key >= 0 && key < 256;
}

// ---- Keeping -------------------------------------------------------------------

// "YYYY-MM-DD_HH-MM-SS" of a wall-clock time, in UTC.
std::string dateName(int64_t seconds) {
  // Rounds down for times before 1970 as well: -1 gives day -1 and 86399 seconds into it, where
  // plain division would give day 0.
  int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
  const int64_t inDay = seconds - days * 86400;
  // Civil date from days since 1970 (Howard Hinnant's algorithm).
  days += 719468;
  // The year is counted from 1 March, which puts the leap day last, in eras of 400 years or 146097
  // days. 1970-01-01 is day 719468 here: era 4, doe 135080, yoe 369, doy 306, mp 10, so day 1,
  // month 1 and year 369 + 1600 + 1.
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t doe = days - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t day = doy - (153 * mp + 2) / 5 + 1;
  const int64_t month = mp < 10 ? mp + 3 : mp - 9;
  const int64_t year = yoe + era * 400 + (month <= 2);
  char text[128];
  // Fixed widths make these 19 characters sort as text in order of time, which prune relies on.
  std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld_%02lld-%02lld-%02lld", (long long)year,
                (long long)month, (long long)day, (long long)(inDay / 3600),
                (long long)(inDay / 60 % 60), (long long)(inDay % 60));
  return text;
}

// A recording's own file name: no folders, our extension.
bool recordingName(const std::string& name) {
  // Applied to names from the links file and from the folder listing. Without a separator, a name
  // joined to folder() stays directly in that folder; the strict > refuses a name that is nothing
  // but the extension.
  const std::string ext = replay::kExtension;
  return name.size() > ext.size() && name.size() < 100 &&
         name.compare(name.size() - ext.size(), ext.size(), ext) == 0 &&
         name.find_first_of("/\\:") == std::string::npos && name[0] != '.';
}

struct Link {
  int32_t score = 0;
  std::string file;  // empty: none
};

// Files recordings on disk and knows which rank owns which. Ranks count from 0 in memory and from
// 1 in the links file.
class Keeper {
 public:
  std::string folder() const { return dataPath(kRecordingsFolder); }

  // The links file: one line per entry, "RANK SCORE FILE". Lines that do not
  // read are left out, as are links whose score is not the entry's.
  void load() {
    if (loaded_) return;
    // Set before the read, so a file that cannot be opened is not tried again and the links stay
    // empty.
    loaded_ = true;
    std::istringstream file;
    if (openDataFile(dataPath(kRecordingLinksName).c_str(), &file)) return;
    std::string line;
    while (std::getline(file, line)) {
      std::istringstream in(line);
      int rank = 0;
      int32_t score = 0;
      std::string name;
      // The heading line that writeLinks puts first starts with # and fails here at the rank.
      if (!(in >> rank >> score >> name) || rank < 1 || rank > kHighScoreCount) continue;
      if (!recordingName(name)) continue;
      links_[rank - 1] = {score, name};
    }
  }

  // Looked up once per table: the screens ask every frame.
  std::string ofEntry(int rank) {
    if (rank < 0 || rank >= kHighScoreCount) return {};
    // The cache holds as long as the score table's bytes are the same. cached_ is needed besides,
    // since an empty table of zeros equals the initial cachedFor_.
    if (std::memcmp(cachedFor_, highScores, sizeof cachedFor_) != 0 || !cached_) {
      for (int r = 0; r < kHighScoreCount; ++r) cache_[r] = lookUp(r);
      std::memcpy(cachedFor_, highScores, sizeof cachedFor_);
      cached_ = true;
    }
    return cache_[rank];
  }

  std::string lookUp(int rank) {
    load();
    const Link& link = links_[rank];
    // A link counts only while its score is the table's: one made for 5000 is ignored once that
    // rank holds 6000. A score of 0 has no recording.
    if (link.file.empty() || link.score != highScores[rank] || highScores[rank] == 0) return {};
    const std::string path = folder() + "/" + link.file;
    std::error_code error;
    return fs::is_regular_file(fromUtf8(path), error) ? path : std::string();
  }

  // A game's recording as its name entry put it at `rank` (or none: -1).
  void save(const std::string& bytes, int64_t when, int32_t score, int rank) {
    // writeLinks replaces the whole file, so the links already on disk have to be in memory first.
    load();
    const std::string base = dateName(when) + "_" + std::to_string(score);
    std::string name;
    std::error_code error;
    // Games with the same starting second and score get _2, _3 and so on after the first.
    for (int n = 1; n < 1000; ++n) {
      name = base + (n > 1 ? "_" + std::to_string(n) : "") + replay::kExtension;
      if (!fs::exists(fromUtf8(folder() + "/" + name), error)) break;
    }
    const std::string path = folder() + "/" + name;
    // The links change only after the recording is written, so a failed save leaves them as they
    // were.
    if (const std::error_code failed = plat::replaceFile(path.c_str(), bytes)) {
      reportDataFileError(kWriteErrorMessage, path, failed.message());
      return;
    }
    lastSaved_ = path;
    // The score table may already hold this game's entry, so its bytes alone would not show that a
    // new file is there.
    cached_ = false;
    if (rank >= 0 && rank < kHighScoreCount) {
      // Makes room for the new link: with rank 2, links 2 and up move one place down and the last
      // falls out. Going from the end keeps a link from being overwritten before it is copied.
      for (int i = kHighScoreCount - 1; i > rank; --i) links_[i] = links_[i - 1];
      links_[rank] = {score, name};
      writeLinks();
    }
    // Comes after the links are updated, so that the new one already protects its file.
    prune();
  }

  const std::string& lastSaved() const { return lastSaved_; }

 private:
  void writeLinks() {
    std::string text = "# rank score recording: the recording of each high-score entry\n";
    for (int i = 0; i < kHighScoreCount; ++i) {
      if (links_[i].file.empty()) continue;
      text += std::to_string(i + 1) + " " + std::to_string(links_[i].score) + " " + links_[i].file +
              "\n";
    }
    const std::string path = dataPath(kRecordingLinksName);
    if (const std::error_code error = plat::replaceFile(path.c_str(), text))
      reportDataFileError(kWriteErrorMessage, path, error.message());
  }

  // Keeps the newest recordings and every one an entry points to.
  void prune() {
    struct Found {
      std::string name;
      fs::file_time_type time;
    };
    std::vector<Found> found;
    std::error_code error;
    for (fs::directory_iterator it(fromUtf8(folder()), error), end; !error && it != end;
         it.increment(error)) {
      const std::string name = toUtf8(it->path().filename());
      if (!recordingName(name) || !it->is_regular_file(error)) continue;
      found.push_back({name, it->last_write_time(error)});
    }
    // Newest first: by the date in the name, then by when it was written.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
      const std::string da = a.name.substr(0, 19), db = b.name.substr(0, 19);
      if (da != db) return da > db;
      return a.time > b.time;
    });
    // The first kRecordingsKept files stay whatever they are. An older one stays only if a link
    // names it and lookUp accepts that link, so a link whose score is out of date does not hold a
    // file back.
    for (size_t i = kRecordingsKept; i < found.size(); ++i) {
      bool linked = false;
      for (int r = 0; r < kHighScoreCount; ++r)
        linked = linked || (links_[r].file == found[i].name && !lookUp(r).empty());
      if (!linked) fs::remove(fromUtf8(folder() + "/" + found[i].name), error);
    }
  }

  bool loaded_ = false;
  Link links_[kHighScoreCount];
  bool cached_ = false;
  int32_t cachedFor_[kHighScoreCount] = {};
  std::string cache_[kHighScoreCount];
  std::string lastSaved_;
};

Keeper keeper;

// Larger than any recording of a game (a day of play is a few MiB).
constexpr size_t kMaxRecordingBytes = size_t(64) << 20;

// ---- Recording and playing -----------------------------------------------------

// The demo starts after this long on the main menu without input, from the
// top entry's recording or else this one, beside the pictures.
constexpr float kDemoAfterSeconds = 40.0f;
// A relative path: it is found because main makes the game folder the current one.
constexpr const char* kDemoRecording = "demo.vxr";
constexpr int kDemoX = 352, kDemoY = 405;  // "DEMO" in the large font, above the shields

constexpr const char* kEndedByViewer = "ended by the viewer";

// Held, the right arrow plays a recording this many times faster.
constexpr double kFastSpeed = 4.0;

// Game time, and whether a whole second more of it has passed: a checkpoint.
struct GameClock {
  double time = 0;
  double nextCheckpoint = 1.0;
  // A long step makes one checkpoint, not several: from 0.9 a step of 2.3 reaches 3.2, returns
  // true once and sets the next at 4.0. Recording and play-back both use this, so their
  // checkpoints fall on the same frames.
  bool advance(float delta) {
    time += delta;
    if (time < nextCheckpoint) return false;
    while (nextCheckpoint <= time) nextCheckpoint += 1.0;
    return true;
  }
};

// Recorder and player in one. While player_ is set nothing is recorded; mode_ matters only without
// it.
class Session : public PlatformTap {
 public:
  // -- Recording
  void beforeFrame() {
    if (pendingPlayer_) beginPlayback();
    if (player_) return;
    if (pendingLevel_ > 0) {
      begin(replay::StartKind::kAtLevel, pendingLevel_);
      pendingLevel_ = 0;
      mode_ = Mode::kRecording;
      return;
    }
    if (mode_ == Mode::kIdle) watchForIdleMenu();
    // watchForIdleMenu may just have queued the demo, which begins before the next frame; no trial
    // recording starts in between.
    if (pendingPlayer_) return;
    if (mode_ == Mode::kIdle && gameState == STATE_MAIN_MENU) {
      // Each menu frame is recorded on trial, because whether it starts a game shows only at its
      // end. afterStep then keeps the recording or drops it.
      begin(replay::StartKind::kMenuFrame, 1);
      mode_ = Mode::kTentative;
    }
  }

  void afterStep() {
    if (player_) {
      // A stop or a mismatch noticed within a frame waits until here, since endPlayback replaces
      // the globals the frame is still working on.
      if (player_->stopped) {
        endPlayback(false, kEndedByViewer);
      } else if (!player_->failure.empty()) {
        endPlayback(false, player_->failure);
      } else if (finished()) {
        endPlayback(true, {});
      }
      return;
    }
    if (mode_ == Mode::kTentative) {
      if (gameState == STATE_PLAYING) {
        mode_ = Mode::kRecording;
      } else {
        drop();
        return;
      }
    }
    if (mode_ != Mode::kRecording) return;
    // Noted while it can be seen, as finish runs only once the game-over screen is left. It stays
    // -1 when no rank was seen, and the links are then left alone.
    if (gameOverPhase == 4 && entryRank < kNoEntryRank) insertedRank_ = entryRank;
    if (gameState == STATE_GAME_OVER) sawGameOver_ = true;
    // The pause menu is not an end: only the main menu is, or any other screen after the game-over
    // screen.
    if (gameState == STATE_MAIN_MENU || (sawGameOver_ && gameState != STATE_GAME_OVER)) finish();
  }

  void noteMessage(const plat::Message& message) {
    if (mode_ == Mode::kIdle || player_ || !gameMessage(message.type)) return;
    Event e;
    e.kind = EventKind::kMessage;
    e.type = uint8_t(message.type);
    e.param = message.param;
    push(e);
  }

  void windowClosing() {
    if (mode_ == Mode::kRecording && !player_) finish();
  }

  // The game starts now, wherever this is called (between frames or within
  // one); its recording starts with the state before its next frame.
  void startAtLevel(int level) {
    if (player_ || pendingPlayer_) return;
    if (mode_ == Mode::kRecording) finish();
    // Called within a menu frame, this also discards the trial recording; afterStep then finds
    // kIdle and leaves the new game to beforeFrame.
    drop();
    startNewGame();
    currentLevel = level;
    pendingLevel_ = level;
  }

  // -- The seam
  void inputRead(InputDevices& devices) override {
    if (player_) return playInput(devices);
    if (mode_ == Mode::kIdle) return;
    const InputSnapshot now = snapshotOf(devices);
    // The first read is compared with startInput, which begin put into input_ and play-back starts
    // from as well.
    if (now == input_) return same();
    input_ = now;
    Event e;
    e.kind = EventKind::kInput;
    e.input = uint32_t(rec_.inputs.size());
    rec_.inputs.push_back(now);
    push(e);
  }

  int answer(PlatformAnswer kind, int key, int value) override {
    if (player_) return playAnswer(kind, key, value);
    if (mode_ == Mode::kIdle || !answerSlot(kind, key)) return value;
    const int k = int(kind);
    // A repeated answer is only counted. For one key answering 0, 0, 0, 1 the first is an event
    // with count 0, two are skipped, and the 1 is an event with count 2.
    if (answers_.known[k][key] && answers_.value[k][key] == value) {
      ++answersSkipped_;
      return value;
    }
    answers_.known[k][key] = true;
    answers_.value[k][key] = value;
    Event e;
    e.kind = EventKind::kAnswer;
    e.count = answersSkipped_;
    e.answerKind = uint8_t(kind);
    e.key = key;
    e.value = value;
    push(e);
    return value;
  }

  float frameDelta(float measured) {
    if (player_) return playFrameDelta();
    if (mode_ == Mode::kIdle) return measured;
    // Every time step as it is; the file leaves out the ones that repeat.
    Event e;
    e.kind = EventKind::kFrameTime;
    e.delta = measured;
    push(e);
    ++rec_.frames;
    if (clock_.advance(measured)) {
      Event e;
      e.kind = EventKind::kCheckpoint;
      // The filter runs before endFrameTiming stores its result, so the checksum covers the
      // previous step in frameDelta, here and in playFrameDelta alike.
      e.checksum = gameStateChecksum();
      push(e);
    }
    return measured;
  }

  // -- Playing
  // The playback starts right before the next frame.
  bool startPlayback(replay::Recording rec, const PlaybackOptions& options, std::string* error) {
    if (player_ || pendingPlayer_) return fail(error, "a recording is playing already");
    if (rec.state.size() != gameStateSize())
      return fail(error, "made with another build of the game");
    if (!plausibleGameState(rec.state))
      return fail(error, "damaged: its game starts from a state the game cannot be in");
    pendingPlayer_ = std::make_unique<Player>();
    pendingPlayer_->rec = std::move(rec);
    pendingPlayer_->options = options;
    report_ = {};
    return true;
  }

  void beginPlayback() {
    // Taken before the recorded state goes in; endPlayback puts both back.
    viewerState_ = captureGameState();
    viewerInput_ = snapshotOf(inputDevices);
    player_ = std::move(pendingPlayer_);
    restoreGameState(player_->rec.state);
    applySnapshot(player_->rec.startInput, &inputDevices);
    // The recording's first reads may be same ones, which repeat this.
    player_->input = player_->rec.startInput;
    stopAllSounds();
    holdDataFiles(true);
    player_->pace = readClock();
  }

  void playThenQuit(replay::Recording rec) {
    std::string error;
    if (startPlayback(std::move(rec), PlaybackOptions{}, &error)) quitAfterPlayback_ = true;
  }

  void stop(const std::string& why) {
    if (player_) endPlayback(false, why);
    if (pendingPlayer_) {
      pendingPlayer_.reset();
      report_.error = why;
    }
  }

  bool messageDue() const {
    return player_ && player_->failure.empty() && player_->sameLeft == 0 &&
           player_->next < player_->rec.events.size() &&
           player_->rec.events[player_->next].kind == EventKind::kMessage;
  }

  plat::Message nextMessage() {
    const Event& e = player_->rec.events[player_->next];
    consume();
    return {plat::MessageType(e.type), e.param};
  }

  bool takesMessage(const plat::Message& message) {
    if (!player_) return false;
    if (message.type == plat::MessageType::kEscapeKeyDown) {
      endPlayback(false, kEndedByViewer);
      return true;
    }
    // The recording brings its own messages of these kinds, so live ones are swallowed; the rest
    // go on to the window procedure.
    return gameMessage(message.type);
  }

  bool playing() const { return player_ != nullptr || pendingPlayer_ != nullptr; }
  bool demo() const {
    return (player_ && player_->options.demo) || (pendingPlayer_ && pendingPlayer_->options.demo);
  }
  const PlaybackReport& report() const { return report_; }

 private:
  enum class Mode { kIdle, kTentative, kRecording };

  struct Player {
    replay::Recording rec;
    PlaybackOptions options;
    // Together with sameLeft the place in the recording: during a run, next stays on the kSame
    // event being counted down.
    size_t next = 0;        // next event
    uint32_t sameLeft = 0;  // events left of the current run of same ones
    uint32_t answersSkipped = 0;
    InputSnapshot input;
    float delta = 0;
    size_t nextTime = 0;  // next of rec.times
    Answers answers;
    double pace = 0;  // the clock reading the next frame is due at
    bool fast = false;
    bool stopped = false;  // by the viewer, within a frame
    GameClock clock;
    std::string failure;
  };

  static bool fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
  }

  // Play-back starts with startInput and no known answers, so whatever detects changes has to
  // start the same way here.
  void begin(replay::StartKind kind, int level) {
    rec_ = {};
    rec_.gameVersion = replay::gameVersion();
    rec_.startKind = kind;
    rec_.startLevel = level;
    rec_.startedAt = plat::wallClockSeconds();
    rec_.state = captureGameState();
    rec_.startInput = snapshotOf(inputDevices);
    input_ = rec_.startInput;
    answers_.clear();
    answersSkipped_ = 0;
    clock_ = {};
    insertedRank_ = -1;
    sawGameOver_ = false;
  }

  void drop() {
    mode_ = Mode::kIdle;
    rec_ = {};
  }

  void finish() {
    rec_.score = score;
    rec_.level = currentLevel;
    rec_.gameMicroseconds = uint64_t(clock_.time * 1e6 + 0.5);
    const std::string bytes = replay::encode(rec_);
    keeper.save(bytes, rec_.startedAt, rec_.score, insertedRank_);
    drop();
  }

  void push(const Event& e) {
    rec_.events.push_back(e);
    // Counts start anew after each event, as consume does in play-back; an event needing the count
    // copies it before.
    answersSkipped_ = 0;
  }

  void same() {
    // Unchanged reads in a row share one event: three make one kSame with count 3.
    if (!rec_.events.empty() && rec_.events.back().kind == EventKind::kSame) {
      ++rec_.events.back().count;
      answersSkipped_ = 0;
      return;
    }
    Event e;
    e.kind = EventKind::kSame;
    e.count = 1;
    push(e);
  }

  // The demo: after a while on the main menu with no input, the best game
  // there is plays, the top entry's or the one that comes with the game.
  void watchForIdleMenu() {
    if (gameState != STATE_MAIN_MENU || pendingPlayer_) {
      idleMenuTime_ = 0;
      return;
    }
    if (anyInput(snapshotOf(inputDevices))) {
      idleMenuTime_ = 0;
      return;
    }
    // Qualified because the member function frameDelta hides the global.
    idleMenuTime_ += vx::frameDelta;
    if (idleMenuTime_ < kDemoAfterSeconds) return;
    // A demo that cannot be read is tried again only after another full wait.
    idleMenuTime_ = 0;
    std::string path = keeper.ofEntry(0);
    if (path.empty()) path = kDemoRecording;
    std::string error;
    auto rec = readRecording(path, &error);
    PlaybackOptions options;
    options.demo = true;
    options.fastKey = false;
    if (rec) startPlayback(std::move(*rec), options, &error);
  }

  static bool anyInput(const InputSnapshot& s) {
    bool any = s.mouseDX != 0 || s.mouseDY != 0 || s.mousePlaced || s.mouseButtons[0] ||
               s.mouseButtons[1] || s.mouseButtons[2] || s.joyButtons[0] || s.joyButtons[1];
    for (uint8_t key : s.keys) any = any || key != 0;
    return any;
  }

  // -- Playing back
  void consume() {
    Player& p = *player_;
    p.answersSkipped = 0;
    // For a run of 3, takeSame sets sameLeft to 3 and takes one; next moves on when the third is
    // taken.
    if (p.sameLeft > 0) {
      --p.sameLeft;
      if (p.sameLeft == 0) ++p.next;
      return;
    }
    ++p.next;
  }

  // The next event is one of a run of same ones: takes it.
  bool takeSame() {
    Player& p = *player_;
    if (p.sameLeft == 0) {
      if (p.next >= p.rec.events.size() || p.rec.events[p.next].kind != EventKind::kSame)
        return false;
      p.sameLeft = p.rec.events[p.next].count;
    }
    consume();
    return true;
  }

  const Event* peek() const {
    const Player& p = *player_;
    // Inside a run there is no single event to take, so callers see nullptr as they do at the end.
    if (p.sameLeft > 0 || p.next >= p.rec.events.size()) return nullptr;
    return &p.rec.events[p.next];
  }

  void diverge(const std::string& what) {
    // Only the first mismatch is kept; later ones follow from it.
    if (player_->failure.empty()) {
      player_->failure = what + " at frame " + std::to_string(report_.frames) + " (" +
                         std::to_string(int(player_->clock.time)) + " s of game time)";
    }
  }

  bool finished() const {
    const Player& p = *player_;
    return p.sameLeft == 0 && p.next >= p.rec.events.size();
  }

  void playInput(InputDevices& devices) {
    Player& p = *player_;
    // Any key, button or click ends a demo; moving the mouse does not.
    if (p.options.demo) {
      // The live devices are looked at before applySnapshot overwrites them with recorded input.
      InputSnapshot live = snapshotOf(devices);
      live.mouseDX = live.mouseDY = 0;
      if (anyInput(live)) p.stopped = true;
    }

    p.fast = p.options.fastKey && (devices.keys[plat::kKeyRight] & plat::kHeld) != 0;
    // Repeats the last input, so that the frame can finish before afterStep ends the play-back.
    if (!p.failure.empty() || p.stopped) {
      applySnapshot(p.input, &devices);
      return;
    }
    if (!takeSame()) {
      const Event* e = peek();
      if (e == nullptr || e->kind != EventKind::kInput) {
        diverge("an input read the recording does not have");
      } else {
        p.input = p.rec.inputs[e->input];
        consume();
      }
    }
    applySnapshot(p.input, &devices);
  }

  int playAnswer(PlatformAnswer kind, int key, int value) {
    Player& p = *player_;
    if (!answerSlot(kind, key) || !p.failure.empty()) return value;
    const int k = int(kind);
    const Event* e = peek();
    // Due only after as many remembered answers as were skipped while recording: with count 2, two
    // come from memory and the third takes the event.
    if (e != nullptr && e->kind == EventKind::kAnswer && e->count == p.answersSkipped) {
      if (e->answerKind != uint8_t(kind) || e->key != key) {
        diverge("a platform answer the recording does not have");
        return value;
      }
      p.answers.known[k][key] = true;
      p.answers.value[k][key] = e->value;
      consume();
      return e->value;
    }
    if (!p.answers.known[k][key]) {
      diverge("a platform answer the recording does not have");
      return value;
    }
    ++p.answersSkipped;
    return p.answers.value[k][key];
  }

  float playFrameDelta() {
    Player& p = *player_;
    if (!p.failure.empty()) return p.delta;
    // A frame is one of a run of same ones in the event list; its length comes from rec.times, in
    // order.
    if (!takeSame() || p.nextTime >= p.rec.times.size()) {
      diverge("a frame the recording does not have");
      return p.delta;
    }
    p.delta = p.rec.times[p.nextTime++];
    ++report_.frames;
    if (p.clock.advance(p.delta)) {
      const Event* e = peek();
      if (e == nullptr || e->kind != EventKind::kCheckpoint) {
        diverge("the game's time runs differently");
      } else {
        if (e->checksum != gameStateChecksum()) diverge("the game's state differs");
        consume();
      }
    }
    // The frame is drawn, not yet shown.
    if (p.options.demo) drawBitmapText(kDemoX, kDemoY, "DEMO", 1);
    if (p.options.paced) pace();
    return p.delta;
  }

  // Waits until the frame is due on the real clock; a stall is not caught up.
  void pace() {
    Player& p = *player_;
    const double speed = p.fast ? kFastSpeed : 1.0;
    displayDevice.showEvery(p.fast ? int(kFastSpeed) : 1);
    const double now = readClock();
    // The due time adds up, so a slightly late frame is made good by a shorter wait; more than
    // 0.25 s behind, it restarts from now. Fast, a step of 0.02 s waits 0.005 s.
    p.pace += p.delta / speed;
    if (p.pace < now - 0.25) p.pace = now;
    for (double t = now; t < p.pace; t = readClock()) {
      // Sleeps a millisecond short and spins the rest, since a sleep may run over: 10 ms left
      // sleeps 9.
      const int ms = int((p.pace - t) * 1000);
      if (ms >= 2) plat::sleepMilliseconds(ms - 1);
    }
  }

  static bool stoppedByViewer(const std::string& why) { return why == kEndedByViewer; }

  void endPlayback(bool ended, const std::string& why) {
    // The report is filled before the viewer's state returns, because score and currentLevel are
    // still the played game's here.
    report_.ended = ended && player_->failure.empty();
    report_.error = ended ? player_->failure : why;
    report_.score = score;
    report_.level = currentLevel;
    report_.gameTime = player_->clock.time;
    const std::string told = player_->options.told;
    player_.reset();
    displayDevice.showEvery(1);
    // What the viewer had comes back; the game's sounds and typed text go.
    restoreGameState(viewerState_);
    applySnapshot(viewerInput_, &inputDevices);
    stopAllSounds();
    menuMusicOn = 0;
    menuInputTimer = 0;
    inputDevices.stopTextInput();
    // Pictures are not in the captured state, so restoring it does not bring back a menu
    // background the played game let go.
    if (menuBackground == nullptr) reloadMenuBackground();
    holdDataFiles(false);
    if (!told.empty() && report_.ended) {
      std::printf("vorlanx: %s: played to its end: score %d, level %d, %u frames\n", told.c_str(),
                  int(report_.score), int(report_.level), unsigned(report_.frames));
    } else if (!told.empty()) {
      std::printf("vorlanx: %s: stopped: %s\n", told.c_str(), report_.error.c_str());
    }
    std::fflush(stdout);
    if (quitAfterPlayback_) {
      if (!report_.ended && !stoppedByViewer(why))
        std::fprintf(stderr, "vorlanx: the recording stopped: %s\n", report_.error.c_str());
      plat::messagePostClose();
    }
  }

  Mode mode_ = Mode::kIdle;
  replay::Recording rec_;
  InputSnapshot input_;
  Answers answers_;
  uint32_t answersSkipped_ = 0;
  GameClock clock_;
  int insertedRank_ = -1;
  bool sawGameOver_ = false;

  int pendingLevel_ = 0;
  float idleMenuTime_ = 0;
  bool quitAfterPlayback_ = false;
  std::unique_ptr<Player> player_;
  // Accepted and waiting for beforeFrame; never set together with player_.
  std::unique_ptr<Player> pendingPlayer_;
  std::string viewerState_;
  InputSnapshot viewerInput_;
  PlaybackReport report_;
};

Session& session() {
  static Session* s = [] {
    auto* created = new Session;  // lives for the whole run, past the globals' end
    setPlatformTap(created);
    setFrameDeltaFilter([](float measured) { return session().frameDelta(measured); });
    return created;
  }();
  return *s;
}

}  // namespace

void recordingBeforeFrame() {
  session().beforeFrame();
}

void recordingAfterStep() {
  session().afterStep();
}

bool recordingTakesMessage(const plat::Message& message) {
  if (session().takesMessage(message)) return true;
  session().noteMessage(message);
  return false;
}

bool playbackMessageDue() {
  return session().messageDue();
}

plat::Message playbackNextMessage() {
  return session().nextMessage();
}

void startRecordedGameAtLevel(int level) {
  session().startAtLevel(level);
}

std::string recordingOfEntry(int rank) {
  return keeper.ofEntry(rank);
}

bool anyEntryRecorded() {
  for (int rank = 0; rank < kHighScoreCount; ++rank)
    if (!keeper.ofEntry(rank).empty()) return true;
  return false;
}

const std::string& lastSavedRecording() {
  return keeper.lastSaved();
}

std::optional<replay::Recording> readRecording(const std::string& path, std::string* error) {
  std::string bytes;
  if (!plat::readWhole(path.c_str(), kMaxRecordingBytes, &bytes)) {
    if (error) *error = "cannot be read";
    return std::nullopt;
  }
  return replay::decode(bytes, replay::gameVersion(), error);
}

bool startPlayback(replay::Recording recording, const PlaybackOptions& options,
                   std::string* error) {
  return session().startPlayback(std::move(recording), options, error);
}

void recordingWindowClosing() {
  session().windowClosing();
}

void playThenQuit(replay::Recording recording) {
  session().playThenQuit(std::move(recording));
}

void watchDroppedFile(const std::string& path) {
  const std::string name = toUtf8(fromUtf8(path).filename());
  std::string why;
  if (playbackActive()) {
    why = "a recording is playing already";
  } else if (gameState != STATE_MAIN_MENU && gameState != STATE_HIGH_SCORES) {
    why = "recordings play from the main menu or the high-score table";
  } else if (auto recording = readRecording(path, &why)) {
    PlaybackOptions options;
    options.told = name;
    // Starting is the one way past the refusal below; every other branch has left its reason in
    // why.
    if (startPlayback(std::move(*recording), options, &why)) return;
  }
  // The same refusal as vorlanx --play's, where the player sees it.
  std::printf("vorlanx: %s: %s\n", name.c_str(), why.c_str());
  std::fflush(stdout);
  plat::messageBox(("cannot play " + name + ": " + why).c_str(), "Vorlanx");
}

void stopPlayback(const std::string& why) {
  session().stop(why);
}

bool playbackActive() {
  return session().playing();
}

bool demoPlaying() {
  return session().demo();
}

const PlaybackReport& lastPlayback() {
  // Refers to the live report, which the next accepted startPlayback clears.
  return session().report();
}

}  // namespace vx
