#pragma once
// MonoSingleton<T>: a ComponentEx base for a scene singleton reached through
// T::Instance(). The latest instance to reach PreInit wins; a destroyed one reads
// as null. MonoSingletonChildDict<T> and MonoSingletonUIScreen<T> are the same
// over ChildDict and UIScreen.
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "toolkit/ChildDict.h"
#include "toolkit/ComponentEx.h"

namespace toolkit {

template <class T, class Base>
class SingletonOver : public Base {
 public:
  // Logs "Monosingleton error: Instance is null" when there is none (or it was destroyed).
  static T* Instance() {
    T* instance = _Instance.get();
    if (instance == nullptr) platform::Log::Error("Monosingleton error: Instance is null");
    return instance;
  }

  void PreInit() override {
    _Instance = static_cast<T*>(this);
    Base::PreInit();
  }
  void OnStart() override { this->EnsureInitialized(ComponentEx::kStageCount); }

 private:
  static inline platform::Ref<T> _Instance;
};

template <class T>
using MonoSingleton = SingletonOver<T, ComponentEx>;
template <class T>
using MonoSingletonChildDict = SingletonOver<T, ChildDict>;

}  // namespace toolkit
