/*
 * Gives a request its type name, id and schedule at construction, and converts it to and from
 * compressed text through JsonUtil.
 */
#include "model/request/RequestMessage.h"

#include <chrono>

#include "model/codec/Guid.h"
#include "model/codec/LogView.h"

namespace model {

// Only a null id is replaced by a new GUID; an id that is present is kept.
RequestMessage::RequestMessage(std::string_view typeName, std::int64_t scheduledDelay, Text requestId)
    : _class(std::string(typeName)), requestID(requestId ? std::move(requestId) : Text(NewGuidText())) {
  SetScheduledDelay(scheduledDelay);
}

void RequestMessage::SetScheduledDelay(std::int64_t scheduledDelay) {
  // One clock reading serves both branches: a delay of 1500 stores now plus 1.5 seconds, while 0
  // or -5 stores now and a delay of 0.
  const DateTime now = DateText::Now();
  if (scheduledDelay > 0) {
    requestSchedule = true;
    requestScheduledDelay = scheduledDelay;
    requestScheduledTime = now + std::chrono::milliseconds(scheduledDelay);
  } else {
    requestSchedule = false;
    requestScheduledDelay = 0;
    requestScheduledTime = now;
  }
}

std::string RequestMessage::ToString() const { return LogView::Of(*this); }

Text RequestMessage::ToData() const { return JsonUtil::CompressJsonAsString(*this); }

Ref<RequestMessage> RequestMessage::FromData(const Text& messageData) {
  return JsonUtil::DecompressJson<RequestMessage>(messageData);
}

}  // namespace model
