/*
 * Parse measures bracket depth before the library sees the text and turns the library's exceptions
 * into JsonError, so callers handle one error type.
 */
#include "model/codec/JsonUtil.h"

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

}  // namespace

Json JsonUtil::Parse(std::string_view text) {
  if (TooDeep(text, kMaxDepth)) throw JsonError("JSON nests deeper than " + std::to_string(kMaxDepth) + " levels");
  try {
    return Json::parse(text.begin(), text.end());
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
