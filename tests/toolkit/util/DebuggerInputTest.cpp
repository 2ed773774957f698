/*
 * Steps a runtime by hand, one sixtieth of a second a frame, to check how the shake hook is
 * created, how its filter is set up and which jolts open the debug console. Initialize comes first
 * and publishes the hook through a static instance; the first frame then runs its start, which
 * prepares the filter from the current accelerometer reading. Later frames compare new readings
 * with that smoothed value, and the outcome is read from DebugConsole::Current().
 */
#include "toolkit/util/DebuggerInput.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/Accelerometer.h"
#include "platform/services/DebugConsole.h"
#include "platform/ui/UiComponents.h"

namespace toolkit {
namespace {

using platform::Accelerometer;
using platform::DebugConsole;
using platform::Vector3;

class DebuggerInputTest : public ::testing::Test {
 protected:
  DebuggerInputTest() { platform::UiComponents::Register(runtime_.registry()); }
  ~DebuggerInputTest() override {
    // Current() is reached without naming a runtime, so a console opened by a jolt is closed here,
    // while runtime_ still exists to step once more.
    if (DebugConsole* console = DebugConsole::Current()) console->Close();
    runtime_.Step(0.0f);
  }
  void Frame() { runtime_.Step(1.0f / 60); }

  platform::LogCapture capture_;
  platform::Runtime runtime_;
};

TEST_F(DebuggerInputTest, InitializeMakesOneKeptObjectAndItsStartSetsTheFilterUp) {
  Accelerometer::Of(runtime_).Set({0.0f, -1.0f, 0.0f});
  DebuggerInput::Initialize();
  DebuggerInput* hook = DebuggerInput::instance.get();
  ASSERT_NE(hook, nullptr);
  EXPECT_EQ(hook->gameObject().name(), "DebuggerInput");
  EXPECT_FLOAT_EQ(hook->accelerometerUpdateInterval, 0.016666668f);
  EXPECT_FLOAT_EQ(hook->lowPassKernelWidthInSeconds, 1.0f);
  EXPECT_FLOAT_EQ(hook->shakeDetectionThreshold, 2.0f);

  DebuggerInput::Initialize();
  EXPECT_EQ(DebuggerInput::instance.get(), hook);
  EXPECT_EQ(runtime_.FindObjectsOfType<DebuggerInput>().size(), 1u) << "a second Initialize creates nothing";

  Frame();
  // The start squares the threshold, 2 to 4, for comparison with a squared length. The factor is
  // interval over kernel width, 0.016666668 / 1, and the smoothed value begins at the reading set
  // above, not at zero.
  EXPECT_FLOAT_EQ(hook->shakeDetectionThreshold, 4.0f);
  EXPECT_FLOAT_EQ(hook->lowPassFilterFactor, 1.0f / 60.0f);
  EXPECT_EQ(hook->lowPassValue, (Vector3{0.0f, -1.0f, 0.0f}));

  runtime_.AddSceneSource("Next", R"({"objects": []})");
  ASSERT_TRUE(runtime_.LoadScene("Next"));
  Frame();
  EXPECT_EQ(DebuggerInput::instance.get(), hook) << "the hook outlives scene loads";
}

// A device at rest, then one frame of a jolt: the console opens when the jolt
// leaves the smoothed value by 2 g or more, and only in a development build.
struct Jolt {
  float g;
  bool developmentBuild;
  bool opens;
};

class DebuggerInputJoltTest : public DebuggerInputTest, public ::testing::WithParamInterface<Jolt> {};

TEST_P(DebuggerInputJoltTest, AJoltOpensTheConsoleInADevelopmentBuildOnly) {
  const Jolt jolt = GetParam();
  DebuggerInput::Initialize();
  DebuggerInput* hook = DebuggerInput::instance.get();
  ASSERT_NE(hook, nullptr);
  hook->developmentBuild = jolt.developmentBuild;
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(DebugConsole::Current(), nullptr) << "a device at rest opens nothing";

  // Added to the rest reading, so only the jolt differs from the smoothed value. 2.0 g leaves
  // 1.967, squared 3.87, under 4; 2.04 g leaves 2.006, squared 4.02, and opens. Squaring makes
  // -2.5 g count like 2.5 g.
  Accelerometer::Of(runtime_).Set(Accelerometer::kAtRest + Vector3{jolt.g, 0.0f, 0.0f});
  Frame();
  EXPECT_EQ(DebugConsole::Current() != nullptr, jolt.opens);
}

// The smoothing moves 1/60 of the way first, so a step of s g leaves s * 59/60.
INSTANTIATE_TEST_SUITE_P(Jolts, DebuggerInputJoltTest,
                         ::testing::Values(Jolt{1.5f, true, false}, Jolt{2.0f, true, false},
                                           Jolt{2.04f, true, true}, Jolt{3.0f, true, true},
                                           Jolt{3.0f, false, false}, Jolt{-2.5f, true, true}));

}  // namespace
}  // namespace toolkit
