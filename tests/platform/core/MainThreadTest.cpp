// Scene objects belong to the runtime's thread: calls from another thread log and change nothing.
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace platform::testing {
namespace {

// One call to try from a second thread. The name in call is looked for in the log and also becomes
// part of the test's name.
struct OffThreadCase {
  const char* call;
  bool throws;  // the calls that hand back an object
  std::function<void(Runtime&, GameObject&)> run;
};

class MainThreadTest : public ::testing::TestWithParam<OffThreadCase> {};

TEST_P(MainThreadTest, ACallFromAnotherThreadLogsAndChangesNothing) {
  const OffThreadCase& c = GetParam();
  Runtime runtime;
  LogCapture log;
  // The scene is registered, so the LoadScene cases cannot fail merely because "Other" is unknown.
  runtime.AddSceneSource("Other", R"({"objects": [{"name": "FromOther"}]})");
  GameObject& object = runtime.CreateGameObject("Object");
  Ref<Recorder> recorder(object.AddComponent<Recorder>());
  // One frame passes before the counts are taken, so they describe a scene that is already
  // running.
  runtime.Step(0.1f);
  const std::size_t objects = runtime.objectCount();
  const Scene* scene = runtime.activeScene();

  bool threw = false;
  std::thread other([&] {
    // The exception has to be caught on this thread: one that left the thread's function would end
    // the process through std::terminate.
    try {
      c.run(runtime, object);
    } catch (const std::logic_error&) {
      threw = true;
    }
  });
  // The join comes before threw is read, which makes the plain bool free of a data race.
  other.join();

  EXPECT_EQ(threw, c.throws);
  EXPECT_TRUE(log.ContainsSubstring(std::string(c.call) + " called off the main thread")) << ::testing::PrintToString(log.Texts());
  EXPECT_EQ(runtime.objectCount(), objects);
  // Two more frames give a change that was queued rather than made at once, such as a destruction
  // or a scene load, the chance to show.
  runtime.Step(0.1f);
  runtime.Step(0.1f);
  EXPECT_EQ(runtime.objectCount(), objects);
  EXPECT_TRUE(recorder);
  EXPECT_EQ(object.components().size(), 2u);  // its Transform and the recorder
  EXPECT_EQ(runtime.activeScene(), scene);
  EXPECT_EQ(object.scene(), scene);
  // This object is described only in the scene "Other", so finding it would mean that the scene
  // was loaded.
  EXPECT_EQ(runtime.Find("FromOther"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, MainThreadTest,
    ::testing::Values(
        OffThreadCase{"CreateGameObject", true, [](Runtime& r, GameObject&) { r.CreateGameObject("Stray"); }},
        OffThreadCase{"CreateTemplate", true, [](Runtime& r, GameObject&) { r.CreateTemplate("Stray"); }},
        OffThreadCase{"Instantiate", true, [](Runtime& r, GameObject& o) { r.Instantiate(o); }},
        OffThreadCase{"AddComponent", true, [](Runtime&, GameObject& o) { o.AddComponent<Recorder>(); }},
        OffThreadCase{"BuildTemplate", false,
                      [](Runtime& r, GameObject&) { EXPECT_EQ(r.BuildTemplate({{"name", "T"}}, "test"), nullptr); }},
        OffThreadCase{"Destroy", false, [](Runtime& r, GameObject& o) { r.Destroy(o); }},
        OffThreadCase{"Destroy", false, [](Runtime& r, GameObject& o) { r.Destroy(*o.GetComponent<Recorder>()); }},
        OffThreadCase{"KeepAcrossLoads", false, [](Runtime& r, GameObject& o) { r.KeepAcrossLoads(o); }},
        OffThreadCase{"LoadScene", false,
                      [](Runtime& r, GameObject&) { EXPECT_EQ(r.LoadScene("Other").name(), "OFF_MAIN_THREAD"); }},
        OffThreadCase{"LoadSceneAsync", false, [](Runtime& r, GameObject&) {
                        // The refused load still returns a usable handle, one that is already done
                        // and carries the reason.
                        LoadHandle handle = r.LoadSceneAsync("Other");
                        EXPECT_TRUE(handle.isDone());
                        EXPECT_EQ(handle.status().name(), "OFF_MAIN_THREAD");
                      }}),
    [](const ::testing::TestParamInfo<OffThreadCase>& info) {
      // The index keeps the names unique, as GoogleTest requires: the two Destroy cases become
      // Destroy5 and Destroy6.
      return std::string(info.param.call) + std::to_string(info.index);
    });

}  // namespace
}  // namespace platform::testing
