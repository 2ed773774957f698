/*
 * Ties each indicator widget type to a string name and its tunable members to field names, so that
 * the registry can refer to them by text. The strings are separate from the C++ identifiers:
 * renaming a member leaves the registered name alone, while changing a string breaks whatever
 * still uses the old one.
 */
#include "toolkit/widgets/IndicatorComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "toolkit/widgets/BlockingPanel.h"
#include "toolkit/widgets/LifeBar.h"
#include "toolkit/widgets/NumberRoller.h"
#include "toolkit/widgets/ProgressBar.h"
#include "toolkit/widgets/ProgressBar3D.h"
#include "toolkit/widgets/ProgressBarTimer.h"
#include "toolkit/widgets/RoundTimer.h"

namespace toolkit {

void IndicatorComponents::Register(platform::ComponentRegistry& registry) {
  // No fields: the timer takes its label from its own object in OnCreate and its duration from
  // StartTimer.
  registry.Register<RoundTimer>("RoundTimer");
  registry.Register<NumberRoller>("NumberRoller")
      .Field("Label", &NumberRoller::Label)
      .Field("NumberFormat", &NumberRoller::NumberFormat)
      .Field("RollSpeed", &NumberRoller::RollSpeed);
  registry.Register<LifeBar>("LifeBar")
      .Field("MaxLife", &LifeBar::MaxLife)
      .Field("LifeSprite", &LifeBar::LifeSprite)
      .Field("PercentText", &LifeBar::PercentText);
  registry.Register<ProgressBar>("ProgressBar").Field("FillImage", &ProgressBar::FillImage);
  registry.Register<ProgressBar3D>("ProgressBar3D")
      .Field("FillImage", &ProgressBar3D::FillImage)
      .Field("LocalScale", &ProgressBar3D::LocalScale);
  // The beep count is not a field because StartTime and CountdownTo set it, along with both
  // durations.
  registry.Register<ProgressBarTimer>("ProgressBarTimer")
      .Field("OverallDuration", &ProgressBarTimer::OverallDuration)
      .Field("TimeRemaining", &ProgressBarTimer::TimeRemaining)
      .Field("ProgressBar2D", &ProgressBarTimer::ProgressBar2D)
      .Field("ProgressBar3D", &ProgressBarTimer::ProgressBar3D)
      .Field("TimerLabel", &ProgressBarTimer::TimerLabel);
  registry.Register<BlockingPanel>("BlockingPanel");
}

}  // namespace toolkit
