/*
 * Turns a Recording into one string of bytes and back. The string is a fixed head with the total
 * length, then the start of the game, the frame times and the events, and last a CRC-32 of
 * everything before it. encode and decode must handle the fields in the same order, as nothing in
 * the file names them. Inputs are stored as differences, so both sides carry a snapshot forward
 * from startInput. Frame times leave the event list for a block of their own, so a decoded
 * recording has them in times, with runs of kSame events in their place.
 */
#include "shell/replay_file.h"

#include <array>
#include <cstring>

#include "shell/replay_bytes.h"
#include "shell/time_steps.h"

#ifndef VORLANX_VERSION
#define VORLANX_VERSION "0"
#endif

namespace vx::replay {

namespace {

// The state is mostly zeros: runs of zeros and runs of other bytes, each a
// length and then the bytes of a run of others.
void writeState(Writer& w, std::string_view state) {
  // The bytes 00 00 05 07 00 are written as the size 5, then 2 2 05 07, then 1 0. A state that
  // starts with another byte begins with a zero run of length 0, and an empty one is just the size
  // 0.
  w.varint(state.size());
  size_t at = 0;
  while (at < state.size()) {
    size_t zeros = 0;
    while (at + zeros < state.size() && state[at + zeros] == 0) ++zeros;
    size_t others = 0;
    while (at + zeros + others < state.size() && state[at + zeros + others] != 0) ++others;
    w.varint(zeros);
    w.varint(others);
    w.bytes(state.data() + at + zeros, others);
    at += zeros + others;
  }
}

constexpr size_t kMaxState = 1 << 20;

// On failure this returns what it has so far; the caller must look at r.ok() before using it.
std::string readState(Reader& r) {
  const uint32_t size = r.count(kMaxState);
  std::string state;
  while (r.ok() && state.size() < size) {
    const uint64_t zeros = r.varint();
    const uint64_t others = r.varint();
    if (zeros + others == 0 || zeros + others > size - state.size()) {
      r.fail();
      break;
    }
    state.append(size_t(zeros), '\0');
    const size_t from = state.size();
    state.resize(from + size_t(others));
    r.bytes(state.data() + from, size_t(others));
  }
  return state;
}

// Bits of the input fields that changed.
enum : uint8_t {
  // These values are stored in files, so changing one changes the format. Bit 0x80 is free, and
  // readInput refuses a byte that has it.
  kKeysChanged = 1,
  kMouseMoved = 2,
  kButtonsChanged = 4,
  kPlacedChanged = 8,
  kJoystickMoved = 16,
  kJoyButtonsChanged = 32,
  kReadyChanged = 64,
};

// Writes the flags, then the new values, not the differences, of each group that changed, in the
// order readInput takes them. `was` must equal the snapshot the reader holds at that point. Equal
// snapshots cost a single 0 byte.
void writeInput(Writer& w, const InputSnapshot& was, const InputSnapshot& now) {
  uint8_t flags = 0;
  int keysChanged = 0;
  for (int k = 0; k < 256; ++k) keysChanged += was.keys[k] != now.keys[k];
  if (keysChanged) flags |= kKeysChanged;
  if (was.mouseDX != now.mouseDX || was.mouseDY != now.mouseDY) flags |= kMouseMoved;
  if (std::memcmp(was.mouseButtons, now.mouseButtons, 3) != 0) flags |= kButtonsChanged;
  if (was.mousePlaced != now.mousePlaced || was.mouseX != now.mouseX || was.mouseY != now.mouseY)
    flags |= kPlacedChanged;
  if (was.joyX != now.joyX || was.joyY != now.joyY) flags |= kJoystickMoved;
  if (std::memcmp(was.joyButtons, now.joyButtons, 2) != 0) flags |= kJoyButtonsChanged;
  if (was.ready != now.ready) flags |= kReadyChanged;
  w.byte(flags);
  if (flags & kKeysChanged) {
    // A varint because all 256 keys can change at once, one more than a byte holds.
    w.varint(keysChanged);
    for (int k = 0; k < 256; ++k) {
      if (was.keys[k] == now.keys[k]) continue;
      w.byte(uint8_t(k));
      w.byte(now.keys[k]);
    }
  }
  if (flags & kMouseMoved) {
    w.svarint(now.mouseDX);
    w.svarint(now.mouseDY);
  }
  if (flags & kButtonsChanged) w.bytes(now.mouseButtons, 3);
  if (flags & kPlacedChanged) {
    w.byte(now.mousePlaced);
    w.svarint(now.mouseX);
    w.svarint(now.mouseY);
  }
  if (flags & kJoystickMoved) {
    w.svarint(now.joyX);
    w.svarint(now.joyY);
  }
  if (flags & kJoyButtonsChanged) w.bytes(now.joyButtons, 2);
  if (flags & kReadyChanged) w.byte(now.ready);
}

// `input` comes in as the previous snapshot, and the groups without a flag keep their values. A
// failed read can leave it half changed.
void readInput(Reader& r, InputSnapshot* input) {
  const uint8_t flags = r.byte();
  if (flags & 0x80) r.fail();
  if (flags & kKeysChanged) {
    const uint32_t count = r.count(256);
    // writeInput sets the flag only when at least one key differs, so a count of 0 means damage.
    if (count == 0) r.fail();
    for (uint32_t i = 0; i < count && r.ok(); ++i) {
      const uint8_t key = r.byte();
      input->keys[key] = r.byte();
    }
  }
  if (flags & kMouseMoved) {
    input->mouseDX = r.i32();
    input->mouseDY = r.i32();
  }
  if (flags & kButtonsChanged) r.bytes(input->mouseButtons, 3);
  if (flags & kPlacedChanged) {
    input->mousePlaced = r.byte();
    input->mouseX = r.i32();
    input->mouseY = r.i32();
  }
  if (flags & kJoystickMoved) {
    input->joyX = r.i32();
    input->joyY = r.i32();
  }
  if (flags & kJoyButtonsChanged) r.bytes(input->joyButtons, 2);
  if (flags & kReadyChanged) input->ready = r.byte();
}

// The fixed head: magic, format version, the whole file's length.
constexpr size_t kHeadSize = 4 + 2 + 4;
constexpr size_t kCrcSize = 4;
// 67,108,864, the limit for the counts of frames, time steps and events, and for the count inside
// a kSame or kAnswer event.
constexpr uint32_t kMaxEvents = 1u << 26;
constexpr uint8_t kLastGameMessage = 2;  // plat::MessageType::kPlayerAway

}  // namespace

const char* gameVersion() {
  return VORLANX_VERSION;
}

// The common reflected CRC-32, as in zip and PNG: "123456789" gives CBF43926. The table is built
// on the first call and kept.
uint32_t crc32(std::string_view bytes) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (char ch : bytes) crc = table[(crc ^ uint8_t(ch)) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

std::string encode(const Recording& rec) {
  Writer w;
  w.bytes(kMagic, 4);
  w.u16(kFormatVersion);
  w.u32(0);  // the length, filled in below
  w.text(rec.gameVersion);
  w.byte(uint8_t(rec.startKind));
  w.svarint(rec.startLevel);
  w.svarint(rec.startedAt);
  w.svarint(rec.score);
  w.svarint(rec.level);
  // Must equal the number of time steps written below, or decode refuses the file.
  w.varint(rec.frames);
  w.varint(rec.gameMicroseconds);
  // The time steps: those of the events, or those read from a file.
  std::vector<float> times = rec.times;
  for (const Event& e : rec.events)
    if (e.kind == EventKind::kFrameTime) times.push_back(e.delta);
  const int period = timePeriod(times);
  // Stored ahead of the steps because readTimeSteps needs it; decode accepts 1 to kMaxTimePeriod.
  w.byte(uint8_t(period));
  writeState(w, rec.state);
  writeInput(w, InputSnapshot{}, rec.startInput);
  w.varint(times.size());
  writeTimeSteps(w, times, period);

  // The events; a time step counts as a same one, and runs of same ones are
  // written as one.
  Writer events;
  // Counts the events as written, not those in rec.events: three frame times and an input make 2.
  // The count goes before the events, so they are gathered in a writer of their own first.
  uint32_t eventCount = 0;
  uint32_t same = 0;
  // Has to run before any other event is written and once after the loop, so that a run keeps its
  // place and the last one is not lost.
  auto endRun = [&] {
    if (same == 0) return;
    events.byte(uint8_t(EventKind::kSame));
    events.varint(same);
    ++eventCount;
    same = 0;
  };
  InputSnapshot input = rec.startInput;
  for (const Event& e : rec.events) {
    if (e.kind == EventKind::kSame || e.kind == EventKind::kFrameTime) {
      // A recording that was decoded already holds runs, so their counts are added: a frame time,
      // a run of 3 and a frame time become one run of 5.
      same += e.kind == EventKind::kSame ? e.count : 1;
      continue;
    }
    endRun();
    ++eventCount;
    events.byte(uint8_t(e.kind));
    switch (e.kind) {
      case EventKind::kSame:
      case EventKind::kFrameTime:
        break;
      case EventKind::kInput: {
        const InputSnapshot& now = rec.inputs.at(e.input);
        writeInput(events, input, now);
        // The next difference is taken from this snapshot, just as decode keeps changing its own.
        input = now;
        break;
      }
      case EventKind::kMessage:
        events.byte(e.type);
        events.svarint(e.param);
        break;
      case EventKind::kAnswer:
        events.varint(e.count);
        events.byte(e.answerKind);
        events.svarint(e.key);
        events.svarint(e.value);
        break;
      case EventKind::kCheckpoint:
        events.u32(e.checksum);
        break;
    }
  }
  endRun();
  w.varint(eventCount);
  w.bytes(events.out().data(), events.out().size());
  std::string& out = w.out();
  // Includes the checksum, which is not written yet: 1000 bytes so far give 1004, stored as EC 03
  // 00 00.
  const uint32_t length = uint32_t(out.size() + kCrcSize);
  // Offset 6 is past the magic and the version. This must come before the checksum, which covers
  // the length too.
  for (int i = 0; i < 4; ++i) out[6 + i] = char(uint8_t(length >> (8 * i)));
  w.u32(crc32(out));
  return out;
}

// Checks from the outside in: magic, length, checksum, format, game version, contents. The first
// that fails sets `error`, which may be null, and nothing is returned.
std::optional<Recording> decode(std::string_view bytes, std::string_view version,
                                std::string* error) {
  auto refuse = [error](std::string why) -> std::optional<Recording> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (bytes.size() < 4 || std::memcmp(bytes.data(), kMagic, 4) != 0)
    return refuse("not a Vorlanx recording");
  if (bytes.size() < kHeadSize + kCrcSize) return refuse("cut short");
  Reader head(bytes.substr(4, kHeadSize - 4));
  const uint16_t format = head.u16();
  const uint32_t length = head.u32();
  if (bytes.size() < length) {
    return refuse("cut short: " + std::to_string(bytes.size()) + " of " + std::to_string(length) +
                  " bytes");
  }
  if (bytes.size() > length || length < kHeadSize + kCrcSize)
    return refuse("damaged: its length is wrong");
  // From here length equals bytes.size(). The body still includes the head, so the checksum covers
  // that as well.
  const std::string_view body = bytes.substr(0, length - kCrcSize);
  Reader tail(bytes.substr(length - kCrcSize));
  // Comes before the version check, so a damaged version number is reported as damage. The head
  // and the checksum must therefore keep their places in every format.
  if (tail.u32() != crc32(body)) return refuse("damaged or edited: its checksum does not match");
  if (format < kOldestFormatVersion || format > kFormatVersion) {
    return refuse("format version " + std::to_string(format) + "; this game reads versions " +
                  std::to_string(kOldestFormatVersion) + " to " + std::to_string(kFormatVersion));
  }
  Reader r(body.substr(kHeadSize));
  Recording rec;
  rec.gameVersion = r.text(64);
  // A text that failed to read is left to the final check, which calls it damage instead of
  // another version.
  if (r.ok() && rec.gameVersion != version) {
    return refuse("made with Vorlanx " + rec.gameVersion + "; this is Vorlanx " +
                  std::string(version));
  }
  const uint8_t kind = r.byte();
  // Failing does not return here: the later reads give 0, and the check at the end refuses the
  // whole recording.
  if (kind > uint8_t(StartKind::kAtLevel)) r.fail();
  rec.startKind = StartKind(kind);
  rec.startLevel = r.i32();
  rec.startedAt = r.svarint();
  rec.score = r.i32();
  rec.level = r.i32();
  rec.frames = r.count(kMaxEvents);
  rec.gameMicroseconds = r.varint();
  const uint8_t period = r.byte();
  if (period < 1 || period > kMaxTimePeriod) r.fail();
  rec.state = readState(r);
  readInput(r, &rec.startInput);
  const uint32_t timeCount = r.count(kMaxEvents);
  // Takes the format, as the older versions that are still accepted pass through here too.
  readTimeSteps(r, format, period, timeCount, &rec.times);
  if (rec.frames != timeCount) r.fail();
  const uint32_t eventCount = r.count(kMaxEvents);
  // Each event takes at least two bytes: more than that cannot be there.
  if (eventCount > r.left() / 2 + 1) r.fail();
  // Reserved only after the count was held against the bytes left, so a false count cannot claim a
  // huge block.
  if (r.ok()) rec.events.reserve(eventCount);
  InputSnapshot input = rec.startInput;
  for (uint32_t i = 0; i < eventCount && r.ok(); ++i) {
    Event e;
    e.kind = EventKind(r.byte());
    switch (e.kind) {
      case EventKind::kSame:
        e.count = r.count(kMaxEvents);
        if (e.count == 0) r.fail();
        break;
      case EventKind::kInput:
        readInput(r, &input);
        // The index the snapshot is about to get: 0 for the first input event.
        e.input = uint32_t(rec.inputs.size());
        rec.inputs.push_back(input);
        break;
      case EventKind::kMessage:
        // Only the messages a game gets: focus, Escape, the player away.
        e.type = r.byte();
        if (e.type > kLastGameMessage) r.fail();
        e.param = r.i32();
        break;
      case EventKind::kAnswer:
        e.count = r.count(kMaxEvents);
        e.answerKind = r.byte();
        e.key = r.i32();
        e.value = r.i32();
        break;
      case EventKind::kCheckpoint:
        e.checksum = r.u32();
        break;
      // Catches kFrameTime too, which encode never writes as an event.
      default:
        r.fail();
        break;
    }
    rec.events.push_back(e);
  }
  // Bytes left over after the last event are refused as well.
  if (!r.ok() || !r.atEnd()) return refuse("damaged: its contents do not read");
  return rec;
}

}  // namespace vx::replay
