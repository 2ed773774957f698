/*
 * Maps type names to factories: the first Instance call fills the map before handing it out, and
 * Create then looks up a factory, runs it and zeroes the result.
 */
#include "model/codec/TypeRegistry.h"

#include <mutex>

#include "model/codec/Model.h"

namespace model {

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry* const instance = [] {
    static TypeRegistry registry;
    RegisterRecordTypes(registry);
    RegisterMessageTypes(registry);
    RegisterConfigTypes(registry);
    return &registry;
  }();
  return *instance;
}

void TypeRegistry::Add(std::string fullTypeName, Factory factory) {
  std::unique_lock lock(mutex_);
  // A name registered twice keeps the later factory.
  factories_.insert_or_assign(std::move(fullTypeName), std::move(factory));
}

std::shared_ptr<Model> TypeRegistry::Create(std::string_view fullTypeName) const {
  Factory factory;
  {
    std::shared_lock lock(mutex_);
    const auto it = factories_.find(fullTypeName);
    if (it == factories_.end()) return nullptr;
    // Copied so that the record's constructor runs without the lock held.
    factory = it->second;
  }
  auto instance = factory();
  // Clears constructor defaults, so a ConfigCurrency starts with configStartingCoins 0, not 10.
  instance->ResetFields();
  return instance;
}

bool TypeRegistry::Contains(std::string_view fullTypeName) const {
  std::shared_lock lock(mutex_);
  return factories_.find(fullTypeName) != factories_.end();
}

}  // namespace model
