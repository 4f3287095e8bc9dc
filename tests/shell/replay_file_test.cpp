// The recording file: what goes in comes out, and anything else is refused.
#include "shell/replay_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vx::replay::decode;
using vx::replay::encode;
using vx::replay::Event;
using vx::replay::EventKind;
using vx::replay::Recording;

Event frameTime(float delta) {
  Event e;
  e.kind = EventKind::kFrameTime;
  e.delta = delta;
  return e;
}

Event input(uint32_t index) {
  Event e;
  e.kind = EventKind::kInput;
  e.input = index;
  return e;
}

// A small game: a mostly empty state, steps that repeat every third frame,
// input that changes, a message, an answer and a checkpoint.
Recording sample() {
  // The fields are set to distinct values that are not the defaults, so one that was dropped or
  // swapped on the way through the file would show in the tests that compare them.
  Recording rec;
  rec.gameVersion = "1.0";
  rec.startKind = vx::replay::StartKind::kAtLevel;
  rec.startLevel = 36;
  rec.startedAt = 1700000000;
  rec.score = 12345;
  rec.level = 36;
  rec.frames = 300;
  rec.gameMicroseconds = 5000000;
  // Only bytes 17 and 4999 of the 5000 are set. The second is the very last byte, so the long run
  // of zeros has to end exactly one byte before the end of the state.
  rec.state.assign(5000, '\0');
  rec.state[17] = 3;
  rec.state[4999] = char(0xFF);
  rec.startInput.keys[0xC8] = 0x80;
  // The two values are neighbouring floats, differing only in the lowest bit, so a step that loses
  // any precision no longer compares equal.
  const float steps[3] = {0.016666666f, 0.016666668f, 0.016666668f};
  for (int f = 0; f < 300; ++f) {
    rec.events.push_back(frameTime(steps[f % 3]));
    if (f % 50 == 0) {
      // Each snapshot starts from the one before, and the first from the starting input, so key
      // 0xC8 stays held throughout. Key 0xCB flips at frames 0, 50, 100, 150, 200 and 250, while
      // mouseDX runs from -100 to 150.
      vx::replay::InputSnapshot s = rec.inputs.empty() ? rec.startInput : rec.inputs.back();
      s.keys[0xCB] ^= 0x80;
      s.mouseDX = f - 100;
      s.joyX = -1000;
      s.ready = 7;
      // The event is added before its snapshot, so the current size is the index the snapshot is
      // about to get; in the other order it would point one past it.
      rec.events.push_back(input(uint32_t(rec.inputs.size())));
      rec.inputs.push_back(s);
    } else {
      Event same;
      same.kind = EventKind::kSame;
      same.count = 1;
      rec.events.push_back(same);
    }
  }
  // The message, answer and checkpoint must stay the last three events in this order: the
  // read-back test finds them by counting from the end, and the refusal test finds the
  // checkpoint's kind byte the same way.
  Event message;
  message.kind = EventKind::kMessage;
  message.type = 1;
  message.param = -7;
  rec.events.push_back(message);
  Event answer;
  answer.kind = EventKind::kAnswer;
  answer.count = 4;
  answer.answerKind = 1;
  answer.key = 'Q';
  answer.value = 0x10;
  rec.events.push_back(answer);
  Event checkpoint;
  checkpoint.kind = EventKind::kCheckpoint;
  checkpoint.checksum = 0xDEADBEEF;
  rec.events.push_back(checkpoint);
  return rec;
}

// The time steps and input reads a recording makes the game read, in order.
struct Played {
  std::vector<float> steps;
  std::vector<vx::replay::InputSnapshot> reads;
};

// What the game reads: in this sample each frame reads its time step, then
// its input; a same event is the next step or the last input again.
Played play(const Recording& rec) {
  // Steps come either from a frame time event's own delta or, for a same event, from the next
  // unused entry of the recording's times. The at() call throws if a recording has too few of
  // them.
  Played p;
  vx::replay::InputSnapshot last = rec.startInput;
  size_t nextTime = 0;
  bool timeNext = true;
  // Serves one read and flips timeNext, so a same event with a count of 4 at the start of a frame
  // gives step, input, step, input.
  auto generic = [&](const Event* e) {
    if (timeNext) {
      p.steps.push_back(e && e->kind == EventKind::kFrameTime ? e->delta
                                                              : rec.times.at(nextTime++));
    } else {
      p.reads.push_back(last);
    }
    timeNext = !timeNext;
  };
  for (const Event& e : rec.events) {
    if (e.kind == EventKind::kFrameTime) generic(&e);
    if (e.kind == EventKind::kSame)
      for (uint32_t i = 0; i < e.count; ++i) generic(nullptr);
    if (e.kind == EventKind::kInput) {
      p.reads.push_back(last = rec.inputs[e.input]);
      // An input read ends its frame, so whatever follows starts with a time step.
      timeNext = true;
    }
  }
  return p;
}

TEST(ReplayFileTest, WhatIsWrittenReadsBack) {
  const Recording rec = sample();
  const std::string bytes = encode(rec);
  std::string error;
  const auto back = decode(bytes, "1.0", &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->gameVersion, rec.gameVersion);
  EXPECT_EQ(back->startKind, rec.startKind);
  EXPECT_EQ(back->startLevel, 36);
  EXPECT_EQ(back->startedAt, rec.startedAt);
  EXPECT_EQ(back->score, 12345);
  EXPECT_EQ(back->frames, 300u);
  EXPECT_EQ(back->gameMicroseconds, rec.gameMicroseconds);
  EXPECT_EQ(back->state, rec.state);
  EXPECT_EQ(back->startInput, rec.startInput);
  // What the two recordings play is compared, not their event lists, so the decoded one may group
  // its repeats differently as long as the game reads the same values.
  const Played want = play(rec), got = play(*back);
  ASSERT_EQ(want.steps.size(), 300u);
  EXPECT_EQ(got.steps, want.steps);
  EXPECT_EQ(got.reads, want.reads);
  const Event& last = back->events.back();
  EXPECT_EQ(last.kind, EventKind::kCheckpoint);
  EXPECT_EQ(last.checksum, 0xDEADBEEFu);
  const Event& answer = back->events[back->events.size() - 2];
  EXPECT_EQ(answer.kind, EventKind::kAnswer);
  EXPECT_EQ(answer.count, 4u);
  EXPECT_EQ(answer.key, 'Q');
  EXPECT_EQ(answer.value, 0x10);
  const Event& message = back->events[back->events.size() - 3];
  EXPECT_EQ(message.kind, EventKind::kMessage);
  EXPECT_EQ(message.param, -7);
  // The steps repeat every third frame: 300 frames in well under a byte
  // each, beside the state.
  EXPECT_LT(bytes.size(), 300u) << bytes.size();
}

// The sample as the first version of the format wrote it, whose new steps
// were all coded by their float bits.
TEST(ReplayFileTest, AFileOfTheFirstFormatStillReads) {
  const char* hex =
      "5658524301008a00000003312e30014880c49fd50cf2c00148ac02c096b102038827110103f52601ff0101c8"
      "80ac02a1c488910f0501d204100101035301cb80c70100cf0f00070163030301cb0063000163030301cb8000"
      "000163030301cb0064000163030301cb80c801000163030301cb00ac0200016204010d050401a2012006efbe"
      "addef3e0993d";
  std::string bytes;
  // Two hex digits make one byte; the loop stops at the terminating zero.
  for (const char* h = hex; h[0] != 0 && h[1] != 0; h += 2)
    bytes.push_back(char(std::stoi(std::string(h, 2), nullptr, 16)));
  std::string error;
  const auto back = decode(bytes, "1.0", &error);
  ASSERT_TRUE(back) << error;
  const Recording rec = sample();
  EXPECT_EQ(back->score, rec.score);
  EXPECT_EQ(back->state, rec.state);
  const Played want = play(rec), got = play(*back);
  EXPECT_EQ(got.steps, want.steps);
  EXPECT_EQ(got.reads, want.reads);
}

// The file with its checksum made right again after a change.
std::string resealed(std::string bytes) {
  // The last four bytes hold the CRC of everything before them, lowest byte first: 0xCBF43926 is
  // appended as 26 39 F4 CB. The input must have at least four bytes.
  bytes.resize(bytes.size() - 4);
  const uint32_t crc = vx::replay::crc32(bytes);
  for (int i = 0; i < 4; ++i) bytes.push_back(char(uint8_t(crc >> (8 * i))));
  return bytes;
}

TEST(ReplayFileTest, RefusesWhatItDidNotWrite) {
  const std::string good = encode(sample());
  std::string otherVersion;
  {
    // This file is well formed with a valid checksum; only the game version differs from the one
    // the reader expects.
    Recording rec = sample();
    rec.gameVersion = "0.9";
    otherVersion = encode(rec);
  }
  std::string flipped = good;
  flipped[good.size() / 2] ^= 0x40;
  std::string otherFormat = good;
  // The format number follows the four magic bytes.
  otherFormat[4] = 3;
  std::string badTag = good;
  // Counted from the end: four bytes of file checksum, then the checkpoint's own four-byte
  // checksum with its kind byte in front, five in all.
  badTag[good.size() - 4 - 5] = 0x7F;  // the checkpoint's kind
  std::string longer = good + "x";
  // Each case names part of the error it must give, so a file refused for the wrong reason fails
  // too. The two resealed files carry a correct checksum, which leaves the changed byte as the
  // only thing to object to.
  const struct {
    const char* name;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"empty", "", "not a Vorlanx recording"},
      {"another file", "BM6\x10\x0e\x00\x00\x00\x00\x00", "not a Vorlanx recording"},
      {"the magic only", good.substr(0, 4), "cut short"},
      {"cut in the middle", good.substr(0, good.size() / 2), "cut short"},
      {"its last byte cut", good.substr(0, good.size() - 1), "cut short"},
      {"one byte more", longer, "length is wrong"},
      {"a byte changed", flipped, "checksum does not match"},
      {"the checksum changed", good.substr(0, good.size() - 1) + char(good.back() ^ 1),
       "checksum does not match"},
      {"another format", resealed(otherFormat), "format version 3"},
      {"another game version", otherVersion, "made with Vorlanx 0.9; this is Vorlanx 1.0"},
      {"an unknown event, resealed", resealed(badTag), "do not read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(decode(c.bytes, "1.0", &error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(ReplayFileTest, EveryCutOfAFileIsRefused) {
  const std::string good = encode(sample());
  for (size_t size = 0; size < good.size(); ++size) {
    std::string error;
    ASSERT_FALSE(decode(good.substr(0, size), "1.0", &error)) << size;
  }
}

// The first value is the standard check value of the CRC-32 used by zip and PNG, taken over the
// digits 1 to 9.
TEST(ReplayFileTest, Crc32IsTheUsualOne) {
  EXPECT_EQ(vx::replay::crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(vx::replay::crc32(""), 0u);
}

}  // namespace
