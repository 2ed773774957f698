#pragma once
// Small generic operations on maps, and a walk through nested JSON objects.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace toolkit {

class DictionaryUtil {
 public:
  // The value under `key`, or V's default; a missing key is not an error.
  template <class Map, class K>
  static typename Map::mapped_type TryGetValue(const Map& map, const K& key) {
    auto it = map.find(key);
    return it == map.end() ? typename Map::mapped_type{} : it->second;
  }

  // Adds `value` under `key` when it is not null (a key already present keeps its value).
  template <class Map, class K, class U>
  static U AddIfNotNull(Map& map, const K& key, U value) {
    if (value != nullptr) map.try_emplace(key, value);
    return value;
  }

  // Appends `value` to the list under `key` (made when missing) unless already there.
  template <class Map, class K, class U>
  static void AppendToList(Map& map, const K& key, const U& value) {
    auto& list = map[key];
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
  }

  // An existing count becomes max(0, count + value); a missing key stores `value` as given.
  template <class Map, class K>
  static void IncrementCount(Map& map, const K& key, int value) {
    auto it = map.find(key);
    if (it == map.end()) {
      map.emplace(key, value);
    } else {
      it->second = std::max(0, it->second + value);
    }
  }
  template <class Map, class K>
  static void DecrementCount(Map& map, const K& key) {
    IncrementCount(map, key, -1);
  }

  // Walks nested objects along `keys`; the last key's value when it holds a T,
  // else T's default (also for no keys, a missing key or a non-object on the way).
  template <class T>
  static T ChainGet(const nlohmann::json& dictionary, const std::vector<std::string>& keys) {
    const nlohmann::json* node = &dictionary;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (!node->is_object()) return T{};
      auto it = node->find(keys[i]);
      if (it == node->end()) return T{};
      if (i + 1 == keys.size()) return Holds<T>(*it) ? it->template get<T>() : T{};
      node = &*it;
    }
    return T{};
  }

  template <class K, class V>
  static bool IsDefault(const std::pair<K, V>& pair) {
    return pair.first == K{} && pair.second == V{};
  }

 private:
  template <class T>
  static bool Holds(const nlohmann::json& value) {
    if constexpr (std::is_same_v<T, bool>) {
      return value.is_boolean();
    } else if constexpr (std::is_integral_v<T>) {
      return value.is_number_integer();
    } else if constexpr (std::is_floating_point_v<T>) {
      return value.is_number_float();
    } else if constexpr (std::is_same_v<T, std::string>) {
      return value.is_string();
    } else if constexpr (std::is_same_v<T, nlohmann::json>) {
      return true;
    } else {
      return false;
    }
  }
};

}  // namespace toolkit
