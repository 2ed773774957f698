#include "model/codec/JsonUtil.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace model {
namespace {

// Depth of brackets outside strings; deep nesting would recurse in copies and dumps.
bool TooDeep(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        // Steps over the escaped character, so the quote in \" does not end the string and
        // brackets after it stay uncounted.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

// Builds the document as Json::parse does (insertion order; a repeated key keeps its
// first place and takes its last value), but finds an object's keys through a hash
// index while it is open: the ordered object's own lookup is a linear search, which
// made a configuration of thousands of keys quadratic to read.
class OrderedDocumentBuilder {
 public:
  using Members = std::vector<std::pair<const std::string, Json>>;  // what an ordered object is

  bool null() { return Add(nullptr); }
  bool boolean(bool value) { return Add(value); }
  bool number_integer(Json::number_integer_t value) { return Add(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return Add(value); }
  bool number_float(Json::number_float_t value, const std::string&) { return Add(value); }
  bool string(std::string& value) { return Add(std::move(value)); }
  bool binary(Json::binary_t& value) { return Add(Json::binary(std::move(value))); }
  bool start_object(std::size_t) {
    open_.push_back({Place(Json::object()), {}});
    return true;
  }
  bool key(std::string& name) {
    Open& object = open_.back();
    Members& members = *object.value->get_ptr<Json::object_t*>();
    const auto [at, fresh] = object.keys.try_emplace(name, members.size());
    if (fresh) members.emplace_back(std::move(name), nullptr);
    slot_ = &members[at->second].second;
    return true;
  }
  bool end_object() {
    open_.pop_back();
    return true;
  }
  bool start_array(std::size_t) {
    open_.push_back({Place(Json::array()), {}});
    return true;
  }
  bool end_array() {
    open_.pop_back();
    return true;
  }
  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& error) {
    throw JsonError(error.what());
  }

  Json Take() { return std::move(root_); }

 private:
  struct Open {
    Json* value;
    std::unordered_map<std::string, std::size_t> keys;  // of an object: key to place
  };

  // Where a new value goes: the root, the end of the open array, or the slot of the
  // open object's last key. The open containers never grow while a child is open, so
  // the pointers stay good.
  Json* Place(Json value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Json& container = *open_.back().value;
    if (container.is_array()) {
      container.push_back(std::move(value));
      return &container.back();
    }
    *slot_ = std::move(value);
    return slot_;
  }
  bool Add(Json value) {
    Place(std::move(value));
    return true;
  }

  Json root_;
  std::vector<Open> open_;
  Json* slot_ = nullptr;
};

}  // namespace

Json JsonUtil::Parse(std::string_view text) {
  if (TooDeep(text, kMaxDepth)) throw JsonError("JSON nests deeper than " + std::to_string(kMaxDepth) + " levels");
  try {
    OrderedDocumentBuilder builder;
    Json::sax_parse(text.begin(), text.end(), &builder);
    return builder.Take();
  } catch (const Json::exception& error) {
    throw JsonError(error.what());
  }
}

std::string JsonUtil::Dump(const Json& json) {
  // Indent -1 keeps the text on one line; the replace handler writes U+FFFD for invalid UTF-8,
  // where the default one would throw.
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace model
