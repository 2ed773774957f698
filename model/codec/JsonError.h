#pragma once
// The one error of decoding: text that is not JSON, bad Base64, a wrong value type,
// an unknown or unsuitable "_class". It reaches the caller (the transports catch it,
// log its text and drop the message); nothing in model/ swallows it.
#include <stdexcept>
#include <string>

namespace model {

class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace model
