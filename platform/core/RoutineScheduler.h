#pragma once
// RoutineScheduler: the routines of every component, resumed once per frame when
// their wait is over (the routine stage of FrameLoop).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace platform {

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& clock);
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  // Runs `routine` at once up to its first wait. The caller has checked that the owner is active.
  RoutineId Start(Component& owner, Routine routine);
  void Stop(RoutineId id);
  void StopAllOf(const Component& owner);
  bool IsRunning(RoutineId id) const;
  // Resumes every routine whose wait is over.
  void RunDue();
  void Clear();

 private:
  struct Entry;
  void Resume(Entry& entry);
  bool IsDue(Entry& entry);
  void Sweep();

  const Time& clock_;
  std::vector<std::unique_ptr<Entry>> entries_;
  RoutineId nextId_ = 1;
};

}  // namespace platform
