// The headless backend: virtual clock, ticks, messages, input, display and
// sound on virtual time.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/common/mixer.h"
#include "platform/headless/headless.h"
#include "platform/input.h"
#include "platform/keycodes.h"
#include "platform/result.h"
#include "platform/system.h"
#include "platform/video.h"
#include "platform/window.h"

namespace {

namespace hl = plat::headless;
using plat::Device;
using plat::MessageType;

// Plays both sides of the headless backend: hl:: calls script the time, input and losses, and
// plat:: calls read back what a program would see. Flips and idle waits are ticks; each moves the
// virtual clock on by one frame time and calls the handler, which the fixture uses to record the
// tick and to let a test act at a chosen index. No real time is measured, so times are compared
// exactly or to within a nanosecond. The backend's state is global, so the fixture resets it
// before and after each test.
constexpr uint64_t kFrameNs = 20000000;  // the tests' frame time, 1/50 s

class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hl::reset();
    // The frame time is given in seconds, so 20,000,000 ns becomes 0.02.
    hl::setFrameTime(kFrameNs / 1e9);
    // The handler captures this, so it must not be called once the fixture is gone. Ticks are
    // numbered from 0, so the index equals the count recorded so far, and the tick is stored
    // before onTick_ runs.
    hl::setTickHandler([this](hl::Tick tick, int64_t index) {
      EXPECT_EQ(index, static_cast<int64_t>(ticks_.size()));
      ticks_.push_back(tick);
      if (onTick_) onTick_(index);
    });
  }
  void TearDown() override { hl::reset(); }

  // Reading is not free of effects: a second read with no tick in between moves the clock on by a
  // frame time. An added or removed call can therefore change the values a test expects later.
  static uint64_t now() {
    uint64_t t = 0;
    EXPECT_TRUE(plat::clockCounter(&t));
    return t;
  }

  // Checks that a message is waiting before taking it, as messageGet() would otherwise run idle
  // ticks until one came. EXPECT is used because ASSERT needs a function that returns void.
  static plat::Message next() {
    EXPECT_TRUE(plat::messagePending());
    return plat::messageGet();
  }

  std::vector<hl::Tick> ticks_;
  // Empty unless a test sets it. It runs inside the tick, so what it sends is already queued when
  // the call that caused the tick looks for messages.
  std::function<void(int64_t)> onTick_;
};

TEST_F(HeadlessTest, ClockMovesOnFlipsIdleTicksAndRepeatedReads) {
  uint64_t frequency = 0;
  ASSERT_TRUE(plat::clockFrequency(&frequency));
  // At this frequency one count is one nanosecond, so readings compare directly with kFrameNs.
  EXPECT_EQ(frequency, 1000000000u);

  EXPECT_EQ(now(), 0u);
  EXPECT_EQ(now(), kFrameNs);  // a spinning program gets out after one frame time
  EXPECT_EQ(now(), 2 * kFrameNs);
  EXPECT_TRUE(ticks_.empty());  // spinning is not a tick

  ASSERT_EQ(plat::displayOpen(800, 600, 16), plat::kOk);
  // The reads above left the clock at 2 frame times; the flip makes it 3 and the wait below makes
  // it 4.
  ASSERT_EQ(plat::displayFlip(), plat::kOk);
  EXPECT_EQ(now(), 3 * kFrameNs);  // the first read after a flip does not move it
  plat::messageWait();
  EXPECT_EQ(now(), 4 * kFrameNs);
  EXPECT_EQ(ticks_, (std::vector<hl::Tick>{hl::Tick::kShown, hl::Tick::kIdle}));
}

TEST_F(HeadlessTest, FrameTimesAddUpWithoutDrift) {
  hl::setFrameTime(1.0 / 60.0);
  ASSERT_EQ(plat::displayOpen(800, 600, 16), plat::kOk);
  for (int i = 0; i < 600; ++i) ASSERT_EQ(plat::displayFlip(), plat::kOk);
  // 600 frames of 1/60 s are 10 s. One frame is 16,666,666.67 ns, so dropping the fraction each
  // time would lose about 400 ns, far outside the 1 ns allowed.
  EXPECT_NEAR(static_cast<double>(now()), 10e9, 1.0);
  EXPECT_EQ(hl::framesShown(), 600);
}

TEST_F(HeadlessTest, IdleTickWhenNothingWasShownBetweenLooks) {
  ASSERT_EQ(plat::displayOpen(800, 600, 16), plat::kOk);
  EXPECT_FALSE(plat::messagePending());  // nothing shown yet: idle
  EXPECT_FALSE(plat::messagePending());  // still nothing: idle again
  ASSERT_EQ(plat::displayFlip(), plat::kOk);
  EXPECT_FALSE(plat::messagePending());  // a frame was shown: no idle tick
  EXPECT_FALSE(plat::messagePending());
  plat::messageWait();
  using T = hl::Tick;
  // The two looks before the flip and the second look after it each find nothing shown since the
  // look before, which gives three idle ticks; messageWait() gives the fourth. With the flip that
  // is 5 ticks, so the clock stands at 100 ms.
  EXPECT_EQ(ticks_, (std::vector<T>{T::kIdle, T::kIdle, T::kShown, T::kIdle, T::kIdle}));
  EXPECT_EQ(now(), 5 * kFrameNs);

  // A waiting message is no idle time.
  plat::messagePostClose();
  // messagePending() leaves the message in the queue, so messageWait() returns without a tick and
  // the count stays at 5.
  EXPECT_TRUE(plat::messagePending());
  plat::messageWait();
  EXPECT_EQ(ticks_.size(), 5u);
}

TEST_F(HeadlessTest, TickHandlerInputArrivesAtTheTick) {
  onTick_ = [](int64_t index) {
    // Index 2 is the third tick: the three looks below cause ticks 0, 1 and 2, and only the last
    // one finds a message.
    if (index == 2) hl::requestQuit(7);
  };
  EXPECT_FALSE(plat::messagePending());
  EXPECT_FALSE(plat::messagePending());
  EXPECT_TRUE(plat::messagePending());  // sent by the handler during this idle tick
  const plat::Message m = plat::messageGet();
  EXPECT_EQ(m.type, MessageType::kQuit);
  EXPECT_EQ(m.param, 7);

  // messageGet waits through idle ticks for a message.
  onTick_ = [](int64_t index) {
    if (index == 10) plat::messagePostQuit(3);
  };
  const plat::Message waited = plat::messageGet();
  EXPECT_EQ(waited.type, MessageType::kQuit);
  EXPECT_EQ(waited.param, 3);
  // The second part runs ticks 3 to 10 inside one messageGet(), which makes 11 in all, counting
  // from 0.
  EXPECT_EQ(ticks_.size(), 11u);
}

TEST_F(HeadlessTest, WaitingForAMessageThatNeverComesEndsInQuit) {
  // With no handler nothing can post a message during the wait, so the backend has to end it by
  // itself; the result is a quit with code 0 instead of an endless loop.
  hl::setTickHandler(nullptr);
  const plat::Message m = plat::messageGet();
  EXPECT_EQ(m.type, MessageType::kQuit);
  EXPECT_EQ(m.param, 0);
}

TEST_F(HeadlessTest, MessagesComeInOrder) {
  EXPECT_TRUE(plat::windowCreate("Vorlanx"));
  // The first message expected is this loss of focus, so windowCreate() queues none of its own.
  // The quit posted last also comes last: messages leave in the order of the calls that made them.
  hl::setFocus(false);
  hl::setFocus(true);
  plat::messagePostClose();
  plat::windowDestroy();
  plat::messagePostQuit(2);
  const struct {
    MessageType type;
    int param;
  } kExpected[] = {{MessageType::kActivate, 0},
                   {MessageType::kActivate, 1},
                   {MessageType::kClose, 0},
                   {MessageType::kDestroy, 0},
                   {MessageType::kQuit, 2}};
  for (const auto& e : kExpected) {
    const plat::Message m = next();
    EXPECT_EQ(m.type, e.type);
    EXPECT_EQ(m.param, e.param);
  }
}

// A drop of several files queues a message for each before the program takes
// any: each message names its own file, not the last one dropped.
TEST_F(HeadlessTest, EachDroppedFileIsNamedByItsOwnMessage) {
  hl::dropFile("/tmp/first.vxr");
  // The change of focus sits between two drops to show that a message of another type leaves
  // droppedFile() as it was. The name changes when a drop's message is taken, not when the file is
  // dropped.
  hl::setFocus(false);
  hl::dropFile("/tmp/second.vxr");
  hl::dropFile("/tmp/third.vxr");
  const struct {
    MessageType type;
    const char* file;  // droppedFile() once the message is taken
  } kExpected[] = {{MessageType::kFileDropped, "/tmp/first.vxr"},
                   {MessageType::kActivate, "/tmp/first.vxr"},
                   {MessageType::kFileDropped, "/tmp/second.vxr"},
                   {MessageType::kFileDropped, "/tmp/third.vxr"}};
  for (const auto& e : kExpected) {
    EXPECT_EQ(next().type, e.type);
    EXPECT_EQ(plat::droppedFile(), e.file);
  }
}

// Escape reaches a program in two ways that do not use each other up: taking the message leaves
// the poll true. A poll is true while the key is held, or once for a press made since the last
// poll, so a short tap between two polls is not lost.
TEST_F(HeadlessTest, EscapeIsAMessageAndAPoll) {
  EXPECT_FALSE(plat::escapeKeyPolled());
  hl::pressEscape();
  EXPECT_EQ(next().type, MessageType::kEscapeKeyDown);
  EXPECT_TRUE(plat::escapeKeyPolled());
  EXPECT_TRUE(plat::escapeKeyPolled());  // still held
  hl::releaseEscape();
  EXPECT_FALSE(plat::escapeKeyPolled());

  // A press released before the poll is still seen, once.
  hl::pressEscape();
  hl::releaseEscape();
  EXPECT_TRUE(plat::escapeKeyPolled());
  EXPECT_FALSE(plat::escapeKeyPolled());
}

TEST_F(HeadlessTest, KeyboardAndMouseReadTheScriptedState) {
  ASSERT_EQ(plat::deviceOpen(Device::kKeyboard), plat::kOk);
  ASSERT_EQ(plat::deviceOpen(Device::kMouse), plat::kOk);
  hl::setKey(plat::kKeyLeft, true);
  hl::setKey(plat::kKeySpace, true);
  // Unlike Escape, an ordinary key is not remembered: pressed and released between two reads, it
  // reads as up.
  hl::setKey(plat::kKeySpace, false);
  uint8_t keys[256];
  ASSERT_EQ(plat::keyboardRead(keys), plat::kOk);
  EXPECT_EQ(keys[plat::kKeyLeft], plat::kHeld);
  EXPECT_EQ(keys[plat::kKeySpace], 0);

  hl::moveMouse(5, -2);
  hl::moveMouse(3, 1);
  hl::setMouseButton(1, true);
  plat::MouseState mouse{};
  ASSERT_EQ(plat::mouseRead(&mouse), plat::kOk);
  // The two moves add up, 5 + 3 = 8 and -2 + 1 = -1. The read takes the sum away, while a held
  // button would go on being reported.
  EXPECT_EQ(mouse.dx, 8);
  EXPECT_EQ(mouse.dy, -1);
  EXPECT_EQ(mouse.buttons[0], 0);
  EXPECT_EQ(mouse.buttons[1], plat::kHeld);
  ASSERT_EQ(plat::mouseRead(&mouse), plat::kOk);
  EXPECT_EQ(mouse.dx, 0);  // summed since the previous read only
  EXPECT_EQ(mouse.dy, 0);
}

// The dead zone is in ten-thousandths of the half range, so 1000 is ten per cent. Beyond it the
// rest is stretched to reach the full range: raw 16384 is half way, (0.5 - 0.1) / 0.9 = 0.444,
// hence 444 of 1000. With no dead zone the same raw value gives 500, and a dead zone of 10000
// leaves nothing but the centre. The centre is the middle of the range, 50 for 0 to 100.
TEST_F(HeadlessTest, JoystickScalesThroughRangeAndDeadZone) {
  EXPECT_FALSE(plat::deviceAttached(Device::kJoystick));
  EXPECT_EQ(plat::deviceOpen(Device::kJoystick), plat::kErrNoDevice);
  hl::attachJoystick();
  ASSERT_EQ(plat::deviceOpen(Device::kJoystick), plat::kOk);

  const struct {
    int minimum, maximum, deadZone;
    int raw, expected;
  } kCases[] = {
      {-1000, 1000, 1000, 0, 0},
      {-1000, 1000, 1000, 32767, 1000},
      {-1000, 1000, 1000, -32768, -1000},
      {-1000, 1000, 1000, 3000, 0},  // inside ten per cent
      {-1000, 1000, 1000, -3276, 0},
      {-1000, 1000, 1000, 16384, 444},
      {-1000, 1000, 1000, -16384, -444},
      {-1000, 1000, 0, 16384, 500},
      {0, 100, 0, -32768, 0},
      {0, 100, 0, 0, 50},
      {0, 100, 2000, 32767, 100},
      {-1000, 1000, 10000, 32767, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message()
                 << c.minimum << ".." << c.maximum << " dead " << c.deadZone << " raw " << c.raw);
    ASSERT_EQ(plat::joystickConfigure(c.minimum, c.maximum, c.deadZone), plat::kOk);
    // Raw values run from -32768 to 32767, so the mirror is -raw - 1; plain negation would turn
    // -32768 into 32768, out of range.
    hl::setJoystick(c.raw, -c.raw - 1);
    plat::JoystickState js{};
    ASSERT_EQ(plat::joystickRead(&js), plat::kOk);
    EXPECT_EQ(js.x, c.expected);
    // Mirroring a value in its range is minimum + maximum - value: 444 becomes -444 in -1000 to
    // 1000, and 0 becomes 100 in 0 to 100.
    EXPECT_EQ(js.y, c.minimum + c.maximum - c.expected) << "y is the mirror of x";
  }
  hl::setJoystickButton(1, true);
  plat::JoystickState js{};
  ASSERT_EQ(plat::joystickRead(&js), plat::kOk);
  EXPECT_EQ(js.buttons[0], 0);
  EXPECT_EQ(js.buttons[1], plat::kHeld);

  // A range needs two different ends, and 10000 is the largest dead zone, so 10001 is refused.
  EXPECT_EQ(plat::joystickConfigure(10, 10, 0), plat::kErrInvalidParams);
  EXPECT_EQ(plat::joystickConfigure(-10, 10, 10001), plat::kErrInvalidParams);
}

// Losing the focus marks the open devices as lost, and getting it back does not revive them. Each
// has to be acquired on its own: after the keyboard is acquired the joystick still reports the
// loss. A device that was never opened reports kErrNoDevice instead, so a program can tell the two
// apart.
TEST_F(HeadlessTest, LosingTheFocusLosesOpenDevicesUntilAcquired) {
  hl::attachJoystick();
  ASSERT_EQ(plat::deviceOpen(Device::kKeyboard), plat::kOk);
  ASSERT_EQ(plat::deviceOpen(Device::kJoystick), plat::kOk);
  hl::setFocus(false);
  uint8_t keys[256];
  plat::JoystickState js{};
  plat::MouseState mouse{};
  EXPECT_EQ(plat::keyboardRead(keys), plat::kErrInputLost);
  EXPECT_EQ(plat::keyboardRead(keys), plat::kErrInputLost);  // until acquired
  EXPECT_EQ(plat::joystickRead(&js), plat::kErrInputLost);
  EXPECT_EQ(plat::mouseRead(&mouse), plat::kErrNoDevice);  // never opened

  hl::setFocus(true);
  ASSERT_EQ(plat::deviceAcquire(Device::kKeyboard), plat::kOk);
  EXPECT_EQ(plat::keyboardRead(keys), plat::kOk);
  EXPECT_EQ(plat::joystickRead(&js), plat::kErrInputLost);
  ASSERT_EQ(plat::deviceAcquire(Device::kJoystick), plat::kOk);
  EXPECT_EQ(plat::joystickRead(&js), plat::kOk);
}

TEST_F(HeadlessTest, DisplayShowsFlippedFramesAndReportsLoss) {
  EXPECT_EQ(plat::displayOpen(640, 480, 16), plat::kErrInvalidMode);
  EXPECT_EQ(plat::displayOpen(800, 600, 32), plat::kErrInvalidMode);
  // The refused modes above must leave no display behind, so a flip still finds none.
  EXPECT_EQ(plat::displayFlip(), plat::kErrNoDisplay);
  EXPECT_EQ(hl::shownFrame(), nullptr);
  ASSERT_EQ(plat::displayOpen(800, 600, 16), plat::kOk);
  plat::PixelSurface* back = plat::displayBackBuffer();
  ASSERT_NE(back, nullptr);
  ASSERT_NE(plat::displayPrimary(), nullptr);
  EXPECT_EQ(plat::surfaceWidth(back), 800);
  EXPECT_EQ(plat::surfaceHeight(back), 600);

  const plat::Rect square{10, 20, 30, 40};
  plat::surfaceFill(back, &square, 0x07E0);
  ASSERT_EQ(plat::displayFlip(), plat::kOk);
  const plat::PixelSurface* shown = hl::shownFrame();
  ASSERT_NE(shown, nullptr);
  // Pixels lie row after row with no gap, so this is the pixel at x 15, y 25, inside the square;
  // index 0 is a corner outside it.
  EXPECT_EQ(plat::surfacePixels(shown)[25 * 800 + 15], 0x07E0);
  EXPECT_EQ(plat::surfacePixels(shown)[0], 0);

  // While the display is lost, drawing is ignored and a flip fails without counting a frame or
  // causing a tick; the frame shown last can still be read.
  hl::loseDisplay();
  plat::surfaceFill(back, nullptr, 0xFFFF);  // refused: lost
  EXPECT_EQ(plat::displayFlip(), plat::kErrSurfaceLost);
  EXPECT_EQ(hl::framesShown(), 1);
  EXPECT_EQ(plat::surfacePixels(hl::shownFrame())[25 * 800 + 15], 0x07E0);  // as it was
  EXPECT_EQ(ticks_.size(), 1u);

  // Restoring revives the same surfaces, so the pointer in back stays in use, but their contents
  // start again at 0: neither the square nor the refused fill returns.
  ASSERT_EQ(plat::displayRestore(), plat::kOk);
  EXPECT_FALSE(plat::surfaceIsLost(back));
  EXPECT_FALSE(plat::surfaceIsLost(plat::displayPrimary()));
  ASSERT_EQ(plat::displayFlip(), plat::kOk);
  EXPECT_EQ(plat::surfacePixels(hl::shownFrame())[25 * 800 + 15], 0);  // display memory was gone
  EXPECT_EQ(hl::framesShown(), 2);

  // Open text output on the back buffer keeps it busy, so no flip is possible until textEnd().
  ASSERT_EQ(plat::textBegin(back), plat::kOk);
  EXPECT_EQ(plat::displayFlip(), plat::kErrBusy);
  plat::textEnd(back);
}

TEST_F(HeadlessTest, WrittenBmpLoadsBackToTheSamePixels) {
  plat::PixelSurface* s = plat::surfaceCreate(5, 3);  // odd width: padded rows
  // The step of 4369 gives 15 different values from 1 to 61167, all within 16 bits, so a swapped
  // row or column or a lost bit shows up as a wrong pixel.
  for (int i = 0; i < 15; ++i) plat::surfacePixels(s)[i] = static_cast<uint16_t>(i * 4369 + 1);
  const std::string path = ::testing::TempDir() + "vorlanx_shot.bmp";
  ASSERT_TRUE(hl::writeBmp(s, path));
  plat::PixelSurface* loaded = plat::bitmapLoad(path.c_str());
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(plat::surfaceWidth(loaded), 5);
  ASSERT_EQ(plat::surfaceHeight(loaded), 3);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(plat::surfacePixels(loaded)[i], plat::surfacePixels(s)[i]);
  // A folder that does not exist and a null surface are both reported as false, not by a crash.
  EXPECT_FALSE(hl::writeBmp(s, ::testing::TempDir() + "no such folder/shot.bmp"));
  EXPECT_FALSE(hl::writeBmp(nullptr, path));
  plat::surfaceDestroy(loaded);
  plat::surfaceDestroy(s);
}

TEST_F(HeadlessTest, SoundPlaysOnVirtualTimeIntoTheCapture) {
  hl::setFrameTime(0.001);  // 44.1 output frames a tick: the fractions must add up
  ASSERT_TRUE(plat::audioOpen());
  const std::string path = ::testing::TempDir() + "vorlanx_capture.wav";
  ASSERT_TRUE(hl::captureAudio(path));
  const std::vector<uint8_t> samples(110, 0xFF);  // 10 ms at 11025 per second
  plat::SoundBuffer* b = plat::soundCreate(samples.data(), 110);
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(plat::soundPlay(b, false), plat::kOk);
  // 9 ms have passed after these waits, just short of the sound's 10 ms; the 11 that follow bring
  // the total to 20 ms, well past its end.
  for (int i = 0; i < 9; ++i) plat::messageWait();
  EXPECT_EQ(plat::soundStatus(b), plat::kSoundPlaying);
  for (int i = 0; i < 11; ++i) plat::messageWait();
  EXPECT_EQ(plat::soundStatus(b), 0);
  // The capture has to be finished before the file is read back, as the sizes in its header cover
  // all the sound.
  ASSERT_TRUE(hl::finishAudio());
  EXPECT_FALSE(hl::finishAudio());  // nothing left to finish

  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> wav((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
  // 20 ticks of 44.1 frames make 882; cutting each to 44 would give 880. A frame is 4 bytes, two
  // 16-bit channels, so the file is 44 + 3528 = 3572 bytes.
  const uint32_t frames = 882;  // 20 ms at 44100
  ASSERT_EQ(wav.size(), 44 + 4 * frames);
  auto le32 = [&](size_t at) {
    // The top byte is made unsigned before the shift by 24, since as an int a value of 128 or more
    // would reach the sign bit.
    return wav[at] | wav[at + 1] << 8 | wav[at + 2] << 16 |
           static_cast<uint32_t>(wav[at + 3]) << 24;
  };
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  EXPECT_EQ(le32(4), 36 + 4 * frames);
  EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(le32(24), 44100u);
  EXPECT_EQ(le32(40), 4 * frames);
  auto left = [&](uint32_t frame) {
    return static_cast<int16_t>(wav[44 + 4 * frame] | wav[45 + 4 * frame] << 8);
  };
  // The mixer's output comes late by this many frames. The sound covers about 440 frames at 44100,
  // so 10 past the lag is inside it and 500 is after it; lag + 500 has to stay below the 882
  // captured.
  const int lag = plat::mixerLatencyFrames(44100);
  EXPECT_GT(left(lag + 10), 10000);  // the sound plays at the start...
  EXPECT_EQ(left(lag + 500), 0);     // ...and is over after 10 ms
  // A sound this quiet was never turned down: the record beside the capture.
  std::ifstream recordFile(path + ".limiter");
  const std::string record((std::istreambuf_iterator<char>(recordFile)),
                           std::istreambuf_iterator<char>());
  // The sample 0xFF lies 127 above the middle value 128 and is scaled by 128, which gives 16256.
  // The peak is the same before and after because the limiter left it alone.
  EXPECT_EQ(record, "block 441\npeak-before 16256.0\npeak-after 16256.0\nlimited 00\n");
}

TEST_F(HeadlessTest, NoSoundDeviceWhenUnavailable) {
  hl::setAudioAvailable(false);
  EXPECT_FALSE(plat::audioOpen());
  const uint8_t data[2] = {0, 0};
  // Without a device the sound is refused with nullptr, so callers have to expect a null buffer.
  EXPECT_EQ(plat::soundCreate(data, 2), nullptr);
  EXPECT_FALSE(hl::captureAudio(::testing::TempDir() + "no such folder/x.wav"));
}

// A run nobody watches: frames are shown (the clock and the ticks go on) but
// not kept, and sounds are not mixed, so a sound never plays to its end;
// a capture is mixed regardless, and reset() brings both back.
TEST_F(HeadlessTest, UnwatchedRunKeepsNoFrameAndMixesNoSound) {
  ASSERT_EQ(plat::displayOpen(800, 600, 16), plat::kOk);
  ASSERT_TRUE(plat::audioOpen());
  const std::vector<uint8_t> samples(110, 0xFF);  // 10 ms at 11025 per second
  plat::SoundBuffer* b = plat::soundCreate(samples.data(), 110);
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(plat::soundPlay(b, false), plat::kOk);
  hl::setKeepShownFrames(false);
  hl::setMixSound(false);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(plat::displayFlip(), plat::kOk);
  EXPECT_EQ(hl::shownFrame(), nullptr);
  EXPECT_EQ(hl::framesShown(), 3);
  EXPECT_EQ(ticks_.size(), 3u);
  EXPECT_EQ(now(), 3 * kFrameNs);
  EXPECT_EQ(plat::soundStatus(b), plat::kSoundPlaying);  // 60 ms, never mixed

  const std::string path = ::testing::TempDir() + "vorlanx_unwatched.wav";
  // The capture brings mixing back although it is still switched off. The unmixed 60 ms did not
  // move the sound on, so it plays here, and one 20 ms flip outlasts its 10 ms.
  ASSERT_TRUE(hl::captureAudio(path));
  ASSERT_EQ(plat::displayFlip(), plat::kOk);
  EXPECT_EQ(plat::soundStatus(b), 0);  // mixed into the capture: over
  ASSERT_TRUE(hl::finishAudio());

  hl::setKeepShownFrames(true);
  // Turning keeping back on does not bring back frames already shown; it takes another flip to
  // have one.
  ASSERT_EQ(plat::displayFlip(), plat::kOk);
  EXPECT_NE(hl::shownFrame(), nullptr);
  // Both are switched off again so that reset() has something to undo. The flips after it must
  // again cover the sound's 10 ms, at the frame time reset() leaves.
  hl::setKeepShownFrames(false);
  hl::setMixSound(false);
  hl::reset();
  ASSERT_EQ(plat::displayOpen(800, 600, 16), plat::kOk);
  ASSERT_TRUE(plat::audioOpen());
  b = plat::soundCreate(samples.data(), 110);
  ASSERT_EQ(plat::soundPlay(b, false), plat::kOk);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(plat::displayFlip(), plat::kOk);
  EXPECT_NE(hl::shownFrame(), nullptr);
  EXPECT_EQ(plat::soundStatus(b), 0);
}

TEST_F(HeadlessTest, ResetStartsOver) {
  hl::setWallClock(1234);
  EXPECT_EQ(plat::wallClockSeconds(), 1234);
  hl::attachJoystick();
  hl::setKey(plat::kKeyA, true);
  hl::pressEscape();
  ASSERT_EQ(plat::displayOpen(800, 600, 16), plat::kOk);
  plat::PixelSurface* picture = plat::surfaceCreate(4, 4);
  hl::loseDisplay();
  // Two reads in a row move the clock off 0, so the check after the reset proves that it went
  // back.
  now();
  now();

  hl::reset();
  EXPECT_EQ(plat::wallClockSeconds(), 0);
  EXPECT_EQ(now(), 0u);
  EXPECT_FALSE(plat::deviceAttached(Device::kJoystick));
  EXPECT_FALSE(plat::escapeKeyPolled());
  EXPECT_EQ(plat::displayBackBuffer(), nullptr);
  // The surface is the program's own and outlives the reset; only its loss is undone. The display
  // is closed instead, and devices have to be opened again.
  EXPECT_FALSE(plat::surfaceIsLost(picture));
  ASSERT_EQ(plat::deviceOpen(Device::kKeyboard), plat::kOk);
  uint8_t keys[256];
  ASSERT_EQ(plat::keyboardRead(keys), plat::kOk);
  EXPECT_EQ(keys[plat::kKeyA], 0);
  hl::setTickHandler(nullptr);
  plat::messagePostClose();
  // The Escape press above queued a message. Getting the close first shows that the reset emptied
  // the queue.
  EXPECT_EQ(plat::messageGet().type, MessageType::kClose);  // the old messages are gone
  plat::surfaceDestroy(picture);
}

TEST_F(HeadlessTest, MessageBoxWritesToStandardError) {
  ::testing::internal::CaptureStderr();
  // The text comes first and the title second, but the output puts the title in front.
  plat::messageBox("The display cannot be opened", "Error");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Error: The display cannot be opened\n");
}

}  // namespace
