/*
 * Wraps a reply in two layers: the message becomes compressed text, and the packet holding it is
 * compressed again. Reading undoes them in order, FromData first and then GetMessage.
 */
#include "model/response/ResponsePacket.h"

#include "model/codec/JsonUtil.h"
#include "model/codec/LogView.h"

namespace model {

ResponsePacket::ResponsePacket(const ResponseMessage& message) : responseMessageData(message.ToData()) {}

Text ResponsePacket::ToData() const { return JsonUtil::CompressJsonAsString(*this); }

Ref<ResponsePacket> ResponsePacket::FromData(const Text& packetData) {
  return JsonUtil::DecompressJson<ResponsePacket>(packetData);
}

Ref<ResponseMessage> ResponsePacket::GetMessage() const { return ResponseMessage::FromData(responseMessageData); }

std::string ResponsePacket::ToString() const { return LogView::Of(*this); }

}  // namespace model
