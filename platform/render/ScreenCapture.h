#pragma once
// ScreenCapture: pictures of the window that scene code asks for. A request is
// served once the frame has been drawn, by the window's renderer, which draws the
// frame again at `superSize` times the window's pixels and saves it as a PNG. A
// relative file name goes into folder() (the game sets its writable data folder,
// so the file does not depend on where the game was started). Without a window
// (headless) a request logs one line and nothing is written.
#include <filesystem>
#include <utility>
#include <vector>

namespace platform {

class Runtime;

class ScreenCapture {
 public:
  struct Request {
    std::filesystem::path file;  // as resolved against folder()
    int superSize = 1;
  };

  static ScreenCapture& Of(Runtime& runtime);

  void SetFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
  const std::filesystem::path& folder() const { return folder_; }

  void Capture(const std::filesystem::path& file, int superSize = 1);

  // The renderer attaches while it draws into a window, and takes the requests
  // after each frame.
  void SetAttached(bool attached) { attached_ = attached; }
  std::vector<Request> TakeRequests() { return std::exchange(requests_, {}); }

 private:
  std::filesystem::path folder_;
  bool attached_ = false;
  std::vector<Request> requests_;
};

}  // namespace platform
