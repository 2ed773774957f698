#pragma once
// Base of every request. A concrete request hands its full type name to the
// constructor (see the example in model/codec/Model.h) and lists its own fields; "_class"
// and the base's fields follow them on the wire, with "_class" moved first.
#include <cstdint>
#include <string>
#include <string_view>

#include "model/codec/JsonUtil.h"
#include "model/codec/Model.h"

namespace model {

class RequestMessage : public Model {
 public:
  MODEL_DISCRIMINATOR("_class")

  Text _class;
  Text requestID;
  bool requestSchedule = false;
  std::int64_t requestScheduledDelay = 0;  // milliseconds
  DateTime requestScheduledTime = kZeroDate;

  // Delay > 0: scheduled that many milliseconds from now; otherwise not scheduled and
  // the time is now.
  void SetScheduledDelay(std::int64_t scheduledDelay);

  // The JSON for log lines, secrets left out (model/codec/LogView.h).
  virtual std::string ToString() const;
  // The compressed text, quotes included; null when compression failed.
  virtual Text ToData() const;

  // The request named by the text's "_class"; JsonError when it names no request.
  static Ref<RequestMessage> FromData(const Text& messageData);

  MODEL_ABSTRACT_RECORD(RequestMessage, Model, "com.orvek.common.model.request.RequestMessage", _class, requestID,
                        requestSchedule, requestScheduledDelay, requestScheduledTime)

 protected:
  // `typeName` is the concrete class's kTypeName; an empty id gets a new GUID.
  explicit RequestMessage(std::string_view typeName, std::int64_t scheduledDelay = 0, Text requestId = std::nullopt);
};

}  // namespace model
