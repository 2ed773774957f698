#pragma once
// The model's error lines are the expected answer to bad input: a fuzz target silences
// them once, so that its log shows only findings.
#include <string_view>

#include "model/codec/ModelLog.h"

namespace fuzz {

inline void QuietModelLog() {
  static const bool quiet = [] {
    model::ModelLog::SetSink([](std::string_view) {});
    return true;
  }();
  (void)quiet;
}

}  // namespace fuzz
