#pragma once
// A real window on the test's virtual display, a runtime drawn into it, and a
// screenshot helper that saves what each test claims about under the build folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/GlDevice.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/TextLayout.h"
#include "platform/render/Window.h"

namespace platform {

class WindowFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Loads a scene description as the active scene and steps one frame.
  void Load(const char* json);
  // Steps one frame (drawn), captures it and saves <name>.png.
  Screenshot Shot(const std::string& name);
  // The window pixel of a display point (display units, y up).
  Vector2 ToWindow(Vector2 display) const;

  std::unique_ptr<Window> window;
  std::unique_ptr<GlDevice> device;
  std::unique_ptr<TextLayout> text;
  std::unique_ptr<Runtime> runtime;
  std::unique_ptr<Renderer> renderer;
};

}  // namespace platform
