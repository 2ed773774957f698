#pragma once
// ComponentEx: a component started in four stages (1 PreInit, 2 Init, 3 InitNext,
// 4 Reset). CX_Manager runs each stage over every component of the loaded scenes
// before the next one begins; a component that misses the passes catches up in
// its start hook. Stages only move forward.
#include "platform/core/Component.h"

namespace toolkit {

class ComponentEx : public platform::Component {
 public:
  static constexpr int kConstructed = -1;
  static constexpr int kStageCount = 4;

  // -1 until the first stage has run, then the number of the last completed stage.
  int InitProgress() const { return initProgress_; }

  // Runs, in order, each stage numbered above InitProgress and at most
  // `desiredprogress`, recording each as it returns. A stage that throws stops
  // the run there (the exception goes to the caller); the component stays at its
  // last completed stage, so a later call tries that stage again.
  void EnsureInitialized(int desiredprogress);

  virtual void PreInit() {}
  virtual void Init() {}
  virtual void InitNext() {}
  virtual void Reset() {}

  void OnStart() override { EnsureInitialized(kStageCount); }

 private:
  int initProgress_ = kConstructed;
};

}  // namespace toolkit
