#pragma once
// The check of a typed e-mail address: one or more characters that are neither "@"
// nor white space, an "@", then a domain of such characters with a dot that is
// neither its first nor its last character, after the domain is mapped to its IDN
// ASCII form. A domain the mapping refuses is invalid.
//
// One pass over the text with a length cap, so any input is answered at once; the
// mapping keeps every character that carries meaning (no STD3 rules, which would
// delete an "@" or a space and make "a@b@c.com" pass as "a@bc.com").
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lobby {

class EmailAddress {
 public:
  // The longest address a mail server accepts, in octets of its ASCII form.
  static constexpr std::size_t kMaxLength = 254;

  static bool IsValid(std::string_view address);
  // The domain (everything after the first "@") in its IDN ASCII form; nullopt when
  // there is no "@" or the mapping refuses the domain.
  static std::optional<std::string> AsciiForm(std::string_view address);
};

}  // namespace lobby
