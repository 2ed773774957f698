#pragma once
// Base of every configuration section. `_id` holds the section's full type name; it is
// the discriminator only of a section that is a document's outermost record (sections
// inside GameConfig or a reply read it as an ordinary field).
#include <string>
#include <string_view>

#include "model/codec/Model.h"

namespace model {

class Config : public Model {
 public:
  MODEL_DISCRIMINATOR("_id")

  Text _id;

  MODEL_ABSTRACT_RECORD(Config, Model, "com.orvek.common.model.config.Config", _id)

 protected:
  Config() = default;
  explicit Config(std::string_view typeName) : _id(std::string(typeName)) {}
};

}  // namespace model
