/*
 * Wraps a reply in two layers of text: the message is encoded at construction, then the packet
 * around it by ToData. Reading reverses this with FromData, then GetMessage.
 */
#include "model/ResponsePacket.h"

#include "model/JsonUtil.h"
#include "model/LogView.h"

namespace model {

// Later changes to the message do not reach the packet.
ResponsePacket::ResponsePacket(const ResponseMessage& message) : responseMessageData(message.ToData()) {}

Text ResponsePacket::ToData() const { return JsonUtil::CompressJsonAsString(*this); }

Ref<ResponsePacket> ResponsePacket::FromData(const Text& packetData) {
  return JsonUtil::DecompressJson<ResponsePacket>(packetData);
}

Ref<ResponseMessage> ResponsePacket::GetMessage() const { return ResponseMessage::FromData(responseMessageData); }

std::string ResponsePacket::ToString() const { return LogView::Of(*this); }

}  // namespace model
