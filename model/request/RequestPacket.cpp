/*
 * Seals a request into a signed envelope and opens it again. The constructors that take a message
 * go through Wrap, which serializes it once and signs that text together with the prefix. The
 * receiving side needs the same prefix for IsSignatureValid, and GetMessage then decodes the
 * stored text.
 */
#include "model/request/RequestPacket.h"

#include "model/codec/CodecUtil.h"
#include "model/codec/JsonUtil.h"
#include "model/codec/LogView.h"

namespace model {

RequestPacket::RequestPacket(const Text& socketID, const RequestMessage& message) { Wrap(message, socketID); }

RequestPacket::RequestPacket(const RequestMessage& message, const Text& requestURI) { Wrap(message, requestURI); }

RequestPacket::RequestPacket(const RequestMessage& message, const Text& playerID, Text authData)
    : requestAuthData(std::move(authData)) {
  Wrap(message, playerID);
}

void RequestPacket::Wrap(const RequestMessage& message, const Text& prefix) {
  requestID = message.requestID;
  requestMessageData = message.ToData();
  // Must come after the text is stored, because the signature is computed from requestMessageData;
  // changing that field later calls for a new signature.
  requestSignature = GenerateSignature(prefix);
}

Text RequestPacket::GenerateSignature(const Text& prefix) const {
  // When compression failed there is nothing to sign, and IsSignatureValid then returns false for
  // the packet.
  if (!requestMessageData) return std::nullopt;
  const std::string s = prefix.value_or("") + *requestMessageData;
  return CodecUtil::Sha1(s + CodecUtil::Md5(s));
}

bool RequestPacket::IsSignatureValid(const Text& prefix) const {
  if (!requestSignature || !requestMessageData) return false;
  return *requestSignature == GenerateSignature(prefix);
}

Text RequestPacket::ToData() const { return JsonUtil::CompressJsonAsString(*this); }

Ref<RequestPacket> RequestPacket::FromData(const Text& packetData) {
  return JsonUtil::DecompressJson<RequestPacket>(packetData);
}

Ref<RequestMessage> RequestPacket::GetMessage() const { return RequestMessage::FromData(requestMessageData); }

std::string RequestPacket::ToString() const { return LogView::Of(*this); }

}  // namespace model
