// One frame of a scene of 2,000 objects (each with a small updating component),
// 200 running tweens and 100 routines. Reports the time per Runtime::Step.
#include <benchmark/benchmark.h>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/tween/Tweens.h"

namespace {

// The cheapest useful update: one read of the frame time and one addition, 1.5 per step at 1/60 s.
// The cost measured is then mostly the runtime's own.
class Spinner : public platform::Component {
 public:
  float angle = 0.0f;
  void OnUpdate() override { angle += runtime().time().deltaTime * 90.0f; }
};

// Never finishes, so the number of routines stays the same however long the benchmark runs. It
// alternates a timed wait with a one-frame wait and so uses both kinds of resumption. The node is
// held by reference and must outlive the routine.
platform::Routine Pulse(platform::Transform& node) {
  for (;;) {
    co_await platform::WaitForSeconds{0.05f};
    node.SetLocalScale({1.1f, 1.1f, 1.1f});
    co_await platform::NextFrame{};
    node.SetLocalScale(platform::Vector3::One());
  }
}

void BM_StepFrame(benchmark::State& state) {
  platform::Runtime runtime;
  constexpr int kObjects = 2000;
  constexpr int kTweens = 200;
  constexpr int kRoutines = 100;
  // 40 roots of 49 children each: a realistic, shallow hierarchy.
  std::vector<platform::GameObject*> objects;
  for (int root = 0; root < kObjects / 50; ++root) {
    platform::GameObject& parent = runtime.CreateGameObject("Root" + std::to_string(root));
    parent.AddComponent<Spinner>();
    objects.push_back(&parent);
    for (int i = 0; i < 49; ++i) {
      platform::GameObject& child = runtime.CreateGameObject("Item" + std::to_string(i), &parent.transform());
      child.AddComponent<Spinner>();
      objects.push_back(&child);
    }
  }
  for (int i = 0; i < kTweens; ++i) {
    // Every seventh object, up to index 199 * 7 = 1393, so each tween has a transform to itself
    // and stays inside the 2,000.
    auto tween = platform::Tweens::LocalMove(objects[static_cast<std::size_t>(i * 7)]->transform(), {10, 5, 0}, 1.0f);
    // Endless loops keep all the tweens running; a single 1 s pass would be over after about 60
    // steps.
    tween->SetLoops(-1, platform::LoopType::Yoyo);
  }
  for (int i = 0; i < kRoutines; ++i) {
    // The last index is 99 * 13 + 1 = 1288. A larger kRoutines or kTweens must keep these products
    // below kObjects.
    platform::GameObject& owner = *objects[static_cast<std::size_t>(i * 13 + 1)];
    owner.GetComponent<Spinner>()->StartRoutine(Pulse(owner.transform()));
  }
  runtime.Step(1.0f / 60.0f);  // start hooks
  for (auto _ : state) {
    runtime.Step(1.0f / 60.0f);
  }
  state.counters["objects"] = static_cast<double>(runtime.objectCount());
  state.counters["tweens"] = kTweens;
  state.counters["routines"] = kRoutines;
}
BENCHMARK(BM_StepFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
