#pragma once
// Helpers of the content tests: frames stepped until a load is done (loads finish on
// worker threads, so real time passes too), and small files written to a folder.
#include <stb/stb_image_write.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Runtime.h"

namespace platform::testing {

// Steps frames until `done` holds or `limit` of real time passed; returns `done()`.
inline bool StepUntil(Runtime& runtime, const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!done() && std::chrono::steady_clock::now() < until) {
    runtime.Step(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A PNG of one colour, as bytes.
inline std::string PngBytes(int width, int height, unsigned char r, unsigned char g, unsigned char b) {
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * 4));
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = r;
    pixels[i + 1] = g;
    pixels[i + 2] = b;
    pixels[i + 3] = 255;
  }
  std::string out;
  stbi_write_png_to_func(
      [](void* context, void* data, int size) { static_cast<std::string*>(context)->append(static_cast<char*>(data), size); },
      &out, width, height, 4, pixels.data(), width * 4);
  return out;
}

}  // namespace platform::testing
