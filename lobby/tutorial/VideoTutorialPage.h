#pragma once
// VideoTutorialPage: plays the chosen lesson's video (looping, on the video service's
// default player) until its back button stops it. The picture shows only while the
// player plays, so a lesson whose video is missing opens an empty page rather than
// the last picture of the lesson before.
#include "toolkit/screens/UIScreen.h"

namespace lobby {

class VideoTutorialPage : public toolkit::UIScreen {
 public:
  void Init() override;
  void OnUpdate() override;
};

}  // namespace lobby
