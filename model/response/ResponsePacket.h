#pragma once
// The envelope of one reply.
//
//   auto packet = ResponsePacket::FromData(received);  // JsonError on bad text
//   if (packet) auto reply = packet->GetMessage();      // the reply as its "_class"
//
// Both calls throw JsonError for malformed text, an unknown or unsuitable "_class";
// they give null when the compressed layer fails (logged there).
#include <string>

#include "model/codec/Model.h"
#include "model/response/ResponseMessage.h"

namespace model {

class ResponsePacket : public Model {
 public:
  ResponsePacket() = default;
  explicit ResponsePacket(const ResponseMessage& message);

  Text responseMessageData;

  Text ToData() const;
  static Ref<ResponsePacket> FromData(const Text& packetData);
  Ref<ResponseMessage> GetMessage() const;

  std::string ToString() const;

  MODEL_RECORD(ResponsePacket, Model, "com.orvek.common.model.response.ResponsePacket", responseMessageData)
};

}  // namespace model
