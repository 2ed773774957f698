// Frames in a 1080 x 1920 window: a full screen of canvas (a background, a top
// bar, a grid of 60 sliced buttons with captions and a scrolling list under a
// mask); the 3D board (64 tiles and 32 pieces, lit) alone; and the board under
// the same canvas without its background. Each frame is the step, the draw and
// glFinish (so software GL's work is counted). Run it on a display, e.g. under
// tests/platform/render/with_display.sh; it reports frames per second (of
// wall-clock time: software GL draws on threads of its own) and draw calls and
// quads per frame.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/render/GlDevice.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextLayout.h"
#include "platform/render/WorldPass.h"
#include "platform/render/Window.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "tests/platform/render/BoardScene.h"

namespace {

using namespace platform;

// A 32 x 32 texture of four bytes a pixel, all 255 except for a rim 6 pixels wide whose third byte
// is 90.
std::shared_ptr<Sprite> ButtonSprite() {
  auto texture = std::make_shared<Texture>();
  texture->width = texture->height = 32;
  texture->pixels.assign(32 * 32 * 4, 255);
  for (int i = 0; i < 32 * 32; ++i) {
    const int x = i % 32, y = i / 32;
    // Pixel 37 is x = 5, y = 1, so it is in the rim, and the byte changed is 37 * 4 + 2 = 150. The
    // far side starts at 32 - 6 = 26.
    if (x < 6 || y < 6 || x >= 26 || y >= 26) texture->pixels[static_cast<std::size_t>(i) * 4 + 2] = 90;
  }
  auto sprite = SpriteAssets::Whole(texture, "button");
  // Matches the rim's width, so slicing keeps the rim apart from the middle that stretches. Change
  // both together.
  sprite->border = {6, 6, 6, 6};
  return sprite;
}

// Creates an object with its RectTransform filled in and returns it, so that callers can chain the
// graphic component onto it.
GameObject& Rect(Runtime& runtime, const char* name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                 Vector2 position, Vector2 size) {
  GameObject& object = runtime.CreateGameObject(name, parent);
  auto& rect = object.AddComponent<RectTransform>();
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return object;
}

// Builds the whole screen once; nothing here changes it between frames.
void BuildCanvas(Runtime& runtime, bool background) {
  const auto sprite = ButtonSprite();
  GameObject& canvas = runtime.CreateGameObject("Canvas");
  canvas.AddComponent<Canvas>();
  Transform* root = &canvas.transform();
  if (background) {
    // Anchors on opposite corners and no size of its own: it spans the whole parent.
    Rect(runtime, "Background", root, {0, 0}, {1, 1}, {}, {}).AddComponent<Image>().SetColor({0.2f, 0.3f, 0.4f, 1});
  }
  GameObject& bar = Rect(runtime, "Top Bar", root, {0, 1}, {1, 1}, {0, -80}, {0, 160});
  bar.AddComponent<Image>().SetColor({0.1f, 0.1f, 0.1f, 1});
  Label& coins = Rect(runtime, "Coins", &bar.transform(), {0, 0}, {1, 1}, {}, {-40, 0}).AddComponent<Label>();
  // Markup and three scripts in one label, so the text layout has more to do than plain Latin.
  coins.SetText("<b>12,345</b> coins  Level 7  ระดับ  金币");
  coins.SetFontSize(56);
  coins.verticalAlignment = VerticalAlignment::Middle;
  for (int i = 0; i < 60; ++i) {
    // Five columns 200 apart from -400 to 400, and twelve rows 110 apart from 620 down to -590.
    // Button 7 is column 2, row 1: x = 0, y = 510. At 180 x 90 each, a gap of 20 is left both
    // ways.
    const float x = -400.0f + static_cast<float>(i % 5) * 200.0f;
    const float y = 620.0f - static_cast<float>(i / 5) * 110.0f;
    GameObject& button = Rect(runtime, "Button", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {180, 90});
    auto& image = button.AddComponent<Image>();
    // One sprite shared by all 60 buttons, so they draw from the same texture.
    image.sprite = sprite;
    image.type = ImageType::Sliced;
    Label& caption = Rect(runtime, "Text", &button.transform(), {0, 0}, {1, 1}, {}, {}).AddComponent<Label>();
    caption.SetText("Item " + std::to_string(i));
    caption.SetFontSize(36);
    caption.alignment = TextAlignment::Center;
    caption.verticalAlignment = VerticalAlignment::Middle;
    caption.SetColor({0, 0, 0, 1});
  }
  GameObject& viewport = Rect(runtime, "Viewport", root, {0, 0}, {1, 0}, {0, 200}, {-80, 320});
  viewport.AddComponent<Mask>();
  // Twelve rows of 60 make 720 against a viewport 320 high, so the mask has rows to cut off.
  for (int i = 0; i < 12; ++i) {
    Label& row = Rect(runtime, "Row", &viewport.transform(), {0, 1}, {1, 1}, {0, -30.0f - 60.0f * i}, {0, 60})
                     .AddComponent<Label>();
    row.SetText("Friend " + std::to_string(i) + " is online");
    row.SetFontSize(40);
  }
}

enum class Scene { Canvas, Board, BoardUnderCanvas };

// The common body of the three benchmarks. The objects are destroyed in reverse order, so the
// renderer goes before the runtime, device and window it was given, and the window goes last; keep
// the declarations in this order.
void Frames(benchmark::State& state, Scene scene) {
  Status status;
  Window::Options options;
  options.width = 1080;
  options.height = 1920;
  // With vsync on, the display's refresh rate would cap the figure.
  options.vsync = false;
  auto window = Window::Open(options, status);
  if (!window) {
    state.SkipWithError(status.message().c_str());
    return;
  }
  GlDevice device;
  WorldPass pass;
  // The GL set-up comes after the window, which brings the context it needs. Each failure marks
  // the benchmark as skipped and returns before the timing loop is entered.
  if (Status init = device.Init(); !init) {
    state.SkipWithError(init.message().c_str());
    return;
  }
  if (Status init = pass.Init(); !init) {
    state.SkipWithError(init.message().c_str());
    return;
  }
  TextLayout text;
  Runtime runtime;
  Renderer renderer(runtime, *window, device, &text);
  // The pass is captured by reference, which holds because it is declared before the renderer and
  // outlives it.
  renderer.SetWorldPass([&pass](const RenderContext& context) { pass.Draw(context); });
  if (scene != Scene::Canvas) platform::testing::BoardScene::Build(runtime).AddStartingPieces(runtime);
  // Only the canvas scene gets the background; over the board it would hide what is being
  // measured.
  if (scene != Scene::Board) BuildCanvas(runtime, scene == Scene::Canvas);
  // A first step outside the timing, so that first-frame work does not count.
  runtime.Step(0.016f);
  for (auto _ : state) {
    runtime.Step(0.016f);
    // Waits until GL has completed the commands issued so far; without it the loop could time
    // little more than their submission.
    glFinish();
    window->Swap();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // Taken from the last frame alone, not averaged over the run.
  state.counters["draw_calls"] = renderer.lastFrame().drawCalls;
  state.counters["quads"] = renderer.lastFrame().quads;
}

void BM_CanvasFrame(benchmark::State& state) { Frames(state, Scene::Canvas); }
void BM_BoardFrame(benchmark::State& state) { Frames(state, Scene::Board); }
void BM_BoardUnderCanvasFrame(benchmark::State& state) { Frames(state, Scene::BoardUnderCanvas); }
// Real time also sets the divisor of the "fps" rate; by default it would be the main thread's CPU
// time, which misses work done on other threads.
BENCHMARK(BM_CanvasFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_BoardFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_BoardUnderCanvasFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
