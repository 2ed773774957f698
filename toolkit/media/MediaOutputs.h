#pragma once
// What the sound and video services share about their outputs (audio sources,
// video players): every output in the service's object and its active descendants,
// named after the object that carries it, the first found the default.
#include <map>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"

namespace toolkit {

class MediaOutputs {
 public:
  // Empties `outputs`, then fills it in hierarchy order; a repeated name keeps the first.
  template <class T>
  static void Collect(const platform::GameObject& root, std::map<std::string, platform::Ref<T>>& outputs,
                      platform::Ref<T>& first) {
    outputs.clear();
    first = nullptr;
    for (T* output : root.GetComponentsInChildren<T>(false)) {
      if (first.get() == nullptr) first = output;
      outputs.emplace(output->gameObject().name(), platform::Ref<T>(output));
    }
  }

  // "" gives the default. A miss logs service + ": cannot find default " + kind, or
  // service + ": cannot find " + kind + " (Name = " + name + ")".
  template <class T>
  static T* Find(const std::map<std::string, platform::Ref<T>>& outputs, const platform::Ref<T>& first,
                 const std::string& name, const std::string& service, const std::string& kind) {
    if (name.empty()) {
      T* output = first.get();
      if (output == nullptr) platform::Log::Error(service + ": cannot find default " + kind);
      return output;
    }
    auto it = outputs.find(name);
    T* output = it == outputs.end() ? nullptr : it->second.get();
    if (output == nullptr) platform::Log::Error(service + ": cannot find " + kind + " (Name = " + name + ")");
    return output;
  }
};

}  // namespace toolkit
