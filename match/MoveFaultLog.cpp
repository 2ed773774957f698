/*
 * Counts equal fault texts and logs each text once, using a linear search that keeps first-seen
 * order.
 */
#include "match/MoveFaultLog.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace match {

void MoveFaultLog::Add(const std::string& fault) {
  auto it = std::find_if(faults_.begin(), faults_.end(), [&](const auto& entry) { return entry.first == fault; });
  if (it == faults_.end()) {
    faults_.emplace_back(fault, 1);
  } else {
    ++it->second;
  }
}

void MoveFaultLog::Flush(const std::string& where) {
  for (const auto& [fault, count] : faults_) {
    if (count == 1) {
      platform::Log::Error(fault);
    } else {
      // A fault "X" added three times with where "prompt 5" reads "X (3 moves of prompt 5)".
      platform::Log::Error(fault + " (" + std::to_string(count) + " moves of " + where + ")");
    }
  }
  faults_.clear();
}

}  // namespace match
