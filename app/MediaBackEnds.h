#pragma once
// Where the game's sound and pictures of videos go. In a window: sound through the
// SDL mixer (no sound output: one line, and the game goes on silent) and videos
// decoded by FFmpeg. Headless runs keep the recording back ends that play nothing.
// Install before the first scene loads: clips are decoded by the device present then.
namespace app {

class MediaBackEnds {
 public:
  static void InstallForWindow();
};

}  // namespace app
