#pragma once
// Full type names ("com.orvek.tabby.game.model.request.RequestSetName") to classes, for
// the discriminator of an outermost record. The lists of known classes are the
// Register...Types functions below, one file each so that their owners edit apart;
// they run once, on first use. Lookups are safe from any thread.
#include <functional>
#include <map>
#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>

namespace model {

class Model;
class TypeRegistry;

// The known classes, one Register line per class: records (model/RecordTypes.cpp),
// messages (model/MessageTypes.cpp), configuration (model/config/ConfigTypes.cpp).
void RegisterRecordTypes(TypeRegistry& registry);
void RegisterMessageTypes(TypeRegistry& registry);
void RegisterConfigTypes(TypeRegistry& registry);

class TypeRegistry {
 public:
  using Factory = std::function<std::shared_ptr<Model>()>;

  static TypeRegistry& Instance();

  template <class T>
  void Register() {
    static_assert(!std::is_abstract_v<T>, "only concrete classes can be created from a type name");
    Add(std::string(T::kTypeName), [] { return std::shared_ptr<Model>(std::make_shared<T>()); });
  }

  // A new, zeroed instance of the named class; empty for a name that is not known.
  std::shared_ptr<Model> Create(std::string_view fullTypeName) const;
  bool Contains(std::string_view fullTypeName) const;

 private:
  TypeRegistry() = default;
  void Add(std::string fullTypeName, Factory factory);

  mutable std::shared_mutex mutex_;
  std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace model
