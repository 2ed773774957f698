/*
 * Lets a JSON field hold an Ease by its name. Read compares the string with the rows of
 * kEaseNames, exactly and with case, so "outback" is refused. A value that is no string or has no
 * row gives a type error and leaves the output as it was.
 */
#pragma once
// Scene descriptions name eases by their enumerator names ("OutBack", "Linear").
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/FieldCodec.h"
#include "platform/tween/Ease.h"

namespace platform {

// An ease missing from this table cannot be read, so a new enumerator needs a row here and a
// larger array size.
inline constexpr std::array<std::pair<Ease, std::string_view>, 19> kEaseNames{{
    {Ease::Linear, "Linear"},       {Ease::InQuad, "InQuad"},         {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"}, {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},     {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"}, {Ease::InExpo, "InExpo"},       {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"}, {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"}, {Ease::InBounce, "InBounce"},     {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
}};

template <>
struct FieldCodec<Ease> : FieldCopyByValue<Ease> {
  static Status Read(const nlohmann::json& value, Ease& out, FieldContext&) {
    if (value.is_string()) {
      for (const auto& [ease, name] : kEaseNames) {
        if (value.get<std::string>() == name) {
          out = ease;
          return {};
        }
      }
    }
    return FieldTypeError("the name of an ease, such as \"OutBack\"");
  }
};

}  // namespace platform
