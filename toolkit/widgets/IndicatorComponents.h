#pragma once
// Puts the counters, timers and bars into a runtime's registry:
//   "RoundTimer"
//   "NumberRoller"  Label (path), NumberFormat, RollSpeed
//   "LifeBar"       MaxLife, LifeSprite (path), PercentText (path)
//   "ProgressBar"       FillImage (paths)
//   "ProgressBar3D"     FillImage (path), LocalScale
//   "ProgressBarTimer"  OverallDuration, TimeRemaining, ProgressBar2D, ProgressBar3D, TimerLabel (paths)
//   "BlockingPanel"
namespace platform {
class ComponentRegistry;
}

namespace toolkit {

class IndicatorComponents {
 public:
  static void Register(platform::ComponentRegistry& registry);
};

}  // namespace toolkit
