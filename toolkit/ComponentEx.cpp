/*
 * Runs the start-up stages a component still lacks, in ascending order up to the requested one,
 * and skips those already recorded as completed.
 */
#include "toolkit/ComponentEx.h"

namespace toolkit {

void ComponentEx::EnsureInitialized(int desiredprogress) {
  for (int stage = 1; stage <= kStageCount && stage <= desiredprogress; ++stage) {
    if (stage <= initProgress_) continue;
    switch (stage) {
      case 1: PreInit(); break;
      case 2: Init(); break;
      case 3: InitNext(); break;
      default: Reset(); break;
    }
    initProgress_ = stage;  // only once the stage has returned
  }
}

}  // namespace toolkit
