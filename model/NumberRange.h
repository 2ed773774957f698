/*
 * Holds two bounds of one type, stored as given; by default both are value-initialised, zero for
 * numbers.
 */
#pragma once
#include "model/codec/Model.h"

namespace model {

template <class T>
class NumberRange : public Model {
 public:
  NumberRange() = default;
  NumberRange(T low, T high) : min(low), max(high) {}

  T min{};
  T max{};

  MODEL_RECORD(NumberRange, Model, "com.orvek.common.model.NumberRange", min, max)
};

}  // namespace model
