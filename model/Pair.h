#pragma once
// Generic records; never outermost, so never looked up by type name.
#include "model/codec/Model.h"

namespace model {

template <class T1, class T2>
class Pair : public Model {
 public:
  Pair() = default;
  Pair(T1 first, T2 second) : item1(std::move(first)), item2(std::move(second)) {}

  T1 item1{};
  T2 item2{};

  MODEL_RECORD(Pair, Model, "com.orvek.common.model.Pair", item1, item2)
};

}  // namespace model
