/*
 * Extends a pair by a third value; only item3 is listed as its own field, the other two belonging
 * to the base record.
 */
#pragma once
#include "model/Pair.h"

namespace model {

template <class T1, class T2, class T3>
class Triple : public Pair<T1, T2> {
  using PairBase = Pair<T1, T2>;

 public:
  Triple() = default;
  Triple(T1 first, T2 second, T3 third) : PairBase(std::move(first), std::move(second)), item3(std::move(third)) {}

  T3 item3{};

  MODEL_RECORD(Triple, PairBase, "com.orvek.common.model.Triple", item3)
};

}  // namespace model
