#pragma once
// SpinLockCounter: holds while its count is above zero (the count has no bounds).
#include "toolkit/widgets/SpinLock.h"

namespace toolkit {

class SpinLockCounter final : public SpinLock {
 public:
  int Counter() const { return _Counter; }
  void SetCount(int count) { _Counter = count; }
  void Increment() { ++_Counter; }
  void Decrement() { --_Counter; }
  bool keepWaiting() const override { return _Counter > 0; }

 private:
  int _Counter = 0;
};

}  // namespace toolkit
