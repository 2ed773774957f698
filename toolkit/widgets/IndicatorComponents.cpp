#include "toolkit/widgets/IndicatorComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "toolkit/widgets/BlockingPanel.h"
#include "toolkit/widgets/LifeBar.h"
#include "toolkit/widgets/NumberRoller.h"
#include "toolkit/widgets/RoundTimer.h"

namespace toolkit {

void IndicatorComponents::Register(platform::ComponentRegistry& registry) {
  registry.Register<RoundTimer>("RoundTimer");
  registry.Register<NumberRoller>("NumberRoller")
      .Field("Label", &NumberRoller::Label)
      .Field("NumberFormat", &NumberRoller::NumberFormat)
      .Field("RollSpeed", &NumberRoller::RollSpeed);
  registry.Register<LifeBar>("LifeBar")
      .Field("MaxLife", &LifeBar::MaxLife)
      .Field("LifeSprite", &LifeBar::LifeSprite)
      .Field("PercentText", &LifeBar::PercentText);
  registry.Register<BlockingPanel>("BlockingPanel");
}

}  // namespace toolkit
