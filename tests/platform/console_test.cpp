// The headless console: virtual clock, timers, key script, update hook,
// display depth, and how fatal errors leave the layer.
#include "console.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "error.h"
#include "headless.h"
#include "timer.h"

using namespace zemlo99;

namespace {

// Drives the console through the headless layer, where time moves with Update calls and not with
// the real clock. The fixture resets the layer's shared state and installs an error handler that
// throws Raised, so a fatal error reaches the test as an exception carrying its message. The tests
// choose a frame rate, display depth or hook, update the console, then read back what the layer
// recorded. The last test stands outside the fixture and sets and clears its own handler.
struct Raised {
  std::string message;
};

class HeadlessConsole : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessReset();
    SetErrorHandler([](const Error& e) { throw Raised{e.Message()}; });
  }
  // The handler is held outside the fixture, so without this it would stay in force for later
  // tests.
  void TearDown() override { SetErrorHandler(nullptr); }
  void OpenConsole() { console.Open("Zemlo 99", 64, 48, Format32(), 2); }
  Console console;
};

TEST_F(HeadlessConsole, ClockIsUpdatesOverFrameRate) {
  const double rates[] = {50.0, 60.0, 25.0, 29.97};
  for (double fps : rates) {
    // The reset brings the update count back to zero, which the 137u check below relies on in
    // every pass. At 50 fps the timer then reads 137 / 50 = 2.74 s.
    HeadlessReset();
    HeadlessSetFrameRate(fps);
    Console c;
    c.Open("t", 8, 8, Format32(), 2);
    Timer t;
    t.Start();
    for (int i = 0; i < 137; ++i) c.Update();
    EXPECT_DOUBLE_EQ(t.Time(), 137 / fps) << fps;
    EXPECT_EQ(HeadlessUpdateCount(), 137u);
  }
}

TEST_F(HeadlessConsole, TimerStopSetStartRestartsFromZero) {
  OpenConsole();
  Timer t;
  EXPECT_EQ(t.Time(), 0.0);
  t.Start();
  for (int i = 0; i < 50; ++i) console.Update();  // 1 s at 50 fps
  EXPECT_DOUBLE_EQ(t.Time(), 1.0);

  t.Stop();
  for (int i = 0; i < 25; ++i) console.Update();
  EXPECT_DOUBLE_EQ(t.Time(), 1.0);  // stopped clocks stand still

  // 75 updates have passed since the console opened, yet the timer must read 0 after this and 10 /
  // 50 = 0.2 s ten updates later.
  t.Set(0.0);
  t.Start();
  EXPECT_DOUBLE_EQ(t.Time(), 0.0);
  for (int i = 0; i < 10; ++i) console.Update();
  EXPECT_DOUBLE_EQ(t.Time(), 0.2);

  t.Set(5.0);  // set while running: counts on from the new value
  console.Update();
  EXPECT_DOUBLE_EQ(t.Time(), 5.02);
}

TEST_F(HeadlessConsole, KeyHookSeesVirtualTime) {
  OpenConsole();
  std::vector<double> seen;
  HeadlessSetKeyHook([&](double now) {
    seen.push_back(now);
    return now >= 0.1 ? 1 : 0;
  });
  int updates = 0;
  // Key is asked before the first update, so the hook sees 0, 0.02, 0.04, 0.06, 0.08 and 0.1: six
  // calls for five updates.
  while (!console.Key()) {
    console.Update();
    ++updates;
  }
  EXPECT_EQ(updates, 5);  // 5 updates at 50 fps make 0.1 s
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_DOUBLE_EQ(seen[2], 0.04);
}

TEST_F(HeadlessConsole, NoKeyHookMeansNoKey) {
  OpenConsole();
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(console.Key(), 0);
    console.Update();
  }
}

TEST_F(HeadlessConsole, UpdateHookGetsThePictureAfterTheClockMoved) {
  OpenConsole();
  uint64_t count_in_hook = 0;
  uint32_t first_pixel = 0;
  HeadlessSetUpdateHook([&](const uint32_t* px, int32_t w, int32_t h) {
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 48);
    // Read inside the hook, since a read after Update could not tell whether the count rose before
    // or after the hook ran.
    count_in_hook = HeadlessUpdateCount();
    first_pixel = px[0];
  });
  EXPECT_TRUE(HeadlessLastPicture().empty());
  console.Pixels()[0] = 0x123456;
  console.Update();
  EXPECT_EQ(count_in_hook, 1u);
  EXPECT_EQ(first_pixel, 0x123456u);
  EXPECT_EQ(HeadlessLastPicture().size(), 64u * 48u);
}

TEST_F(HeadlessConsole, ReportsChosenDisplayDepth) {
  HeadlessSetDisplayBits(8);
  OpenConsole();
  EXPECT_EQ(console.GetFormat().Bits(), 8);
  // Opening a console that is already open raises an error, so it must be closed before the second
  // depth is tried.
  console.Close();
  HeadlessSetDisplayBits(32);
  OpenConsole();
  const Format f = console.GetFormat();
  EXPECT_EQ(f.Bits(), 32);
  EXPECT_EQ(f.red, 0xFF0000u);
}

TEST_F(HeadlessConsole, OpenStateAndWindowHandle) {
  EXPECT_FALSE(HeadlessConsoleOpen());
  EXPECT_EQ(console.Window(), nullptr);
  OpenConsole();
  EXPECT_TRUE(HeadlessConsoleOpen());
  EXPECT_NE(console.Window(), nullptr);
  console.Close();
  EXPECT_FALSE(HeadlessConsoleOpen());
}

TEST_F(HeadlessConsole, OpenFailuresRaise) {
  EXPECT_THROW(console.Open("t", 0, 480, Format32(), 2), Raised);
  EXPECT_THROW(console.Open("t", 640, 480, Format::Direct(16, 0xF800, 0x7E0, 0x1F, 0), 2), Raised);
  OpenConsole();
  EXPECT_THROW(OpenConsole(), Raised);
}

TEST_F(HeadlessConsole, ReportIsRecordedInOrder) {
  // The fixture's handler throws, so a Report that went through it would end this test; reporting
  // records the text and returns.
  Error("first").Report();
  Error("second").Report();
  EXPECT_EQ(HeadlessReportedErrors(), (std::vector<std::string>{"first", "second"}));
  HeadlessReset();
  EXPECT_TRUE(HeadlessReportedErrors().empty());
}

}  // namespace

namespace {

// The handler sees a request to leave by its kind, whatever a failure's text says.
TEST(ErrorKinds, AQuitIsToldApartByItsKindNotItsText) {
  // Static, so that the handler can write to them without a capture.
  static ErrorKind seen = ErrorKind::kFailure;
  static std::string message;
  SetErrorHandler([](const Error& e) {
    seen = e.Kind();
    message = e.Message();
    throw Raised{e.Message()};
  });
  EXPECT_THROW(RaiseQuit(), Raised);
  EXPECT_EQ(seen, ErrorKind::kQuit);
  EXPECT_EQ(message, "quit");
  EXPECT_THROW(RaiseError("quit"), Raised);
  EXPECT_EQ(seen, ErrorKind::kFailure) << "a failure whose text is \"quit\" is still a failure";
  SetErrorHandler(nullptr);
}

}  // namespace
