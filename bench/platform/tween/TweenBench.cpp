// The tween stage alone, in a scene of 2,000 objects: 200 running tweens of the
// kinds the screens use (moves that loop, canvas fades, pop sequences), and the
// cost of starting and finishing them. Reports time per frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"

namespace {

constexpr int kObjects = 2000;
constexpr int kTweens = 200;
constexpr float kFrame = 1.0f / 60.0f;

std::vector<platform::GameObject*> BuildScene(platform::Runtime& runtime) {
  std::vector<platform::GameObject*> objects;
  for (int root = 0; root < kObjects / 50; ++root) {
    platform::GameObject& parent = runtime.CreateGameObject("Root" + std::to_string(root));
    objects.push_back(&parent);
    for (int i = 0; i < 49; ++i) {
      objects.push_back(&runtime.CreateGameObject("Item" + std::to_string(i), &parent.transform()));
    }
  }
  return objects;
}

// A third each: yoyo moves, endless fades, pop sequences that restart.
void StartMixedTweens(const std::vector<platform::GameObject*>& objects) {
  for (int i = 0; i < kTweens; ++i) {
    platform::GameObject& object = *objects[static_cast<std::size_t>(i * 9)];
    switch (i % 3) {
      case 0:
        platform::Tweens::LocalMove(object.transform(), {10, 5, 0}, 1.0f)->SetLoops(-1, platform::LoopType::Yoyo);
        break;
      case 1: {
        auto* group = object.GetComponent<platform::CanvasGroup>();
        if (group == nullptr) group = &object.AddComponent<platform::CanvasGroup>();
        platform::Tweens::Fade(*group, 0.0f, 0.3f)->SetLoops(-1, platform::LoopType::Yoyo);
        break;
      }
      default: {
        auto pop = platform::Tweens::NewSequence(object.runtime());
        pop->Append(platform::Tweens::LocalScale(object.transform(), {1.1f, 1.1f, 1.1f}, 0.075f))
            .Append(platform::Tweens::LocalScale(object.transform(), {1, 1, 1}, 0.075f))
            .AppendInterval(0.1f);
        pop->SetLoops(-1);
        break;
      }
    }
  }
}

void BM_TweenStage(benchmark::State& state) {
  platform::Runtime runtime;
  const auto objects = BuildScene(runtime);
  StartMixedTweens(objects);
  platform::TweenManager& manager = platform::TweenManager::Of(runtime);
  runtime.Step(kFrame);
  for (auto _ : state) manager.Update(kFrame);
  state.counters["tweens"] = static_cast<double>(manager.activeCount());
}
BENCHMARK(BM_TweenStage)->Unit(benchmark::kMicrosecond);

// Whole frames where the 200 tweens are short and replaced as they finish, as
// screens do with their transitions.
void BM_FrameWithShortTweens(benchmark::State& state) {
  platform::Runtime runtime;
  const auto objects = BuildScene(runtime);
  std::size_t next = 0;
  auto refill = [&] {
    platform::TweenManager& manager = platform::TweenManager::Of(runtime);
    while (manager.activeCount() < kTweens) {
      platform::GameObject& object = *objects[next++ % objects.size()];
      platform::Tweens::LocalMoveX(object.transform(), 3.0f, 0.25f);
    }
  };
  refill();
  runtime.Step(kFrame);
  for (auto _ : state) {
    refill();
    runtime.Step(kFrame);
  }
}
BENCHMARK(BM_FrameWithShortTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
