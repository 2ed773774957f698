/*
 * Stamps replies with a type name, id and status, judges success from that status, and converts
 * them to and from compressed text or bytes.
 */
#include "model/response/ResponseMessage.h"

#include "model/codec/Guid.h"
#include "model/codec/LogView.h"
#include "model/request/RequestMessage.h"

namespace model {

ResponseMessage::ResponseMessage(std::string_view typeName, Text status)
    : _class(std::string(typeName)), responseID(NewGuidText()), responseStatus(std::move(status)) {}

// Delegates to the shorter form for the type name, new id and status, then copies the request's id
// so the reply can be matched to its request.
ResponseMessage::ResponseMessage(std::string_view typeName, Text status, const RequestMessage& request)
    : ResponseMessage(typeName, std::move(status)) {
  requestID = request.requestID;
}

// The comparison is exact, so "success" in lower case counts as a failure, while a default-built
// reply with no status passes.
bool ResponseMessage::IsResponseSuccess() const { return !responseStatus || *responseStatus == "SUCCESS"; }

std::string ResponseMessage::ToString() const { return LogView::Of(*this); }

Text ResponseMessage::ToData() const { return JsonUtil::CompressJsonAsString(*this); }

std::optional<Bytes> ResponseMessage::ToByteData() const { return JsonUtil::CompressJson(*this); }

Ref<ResponseMessage> ResponseMessage::FromData(const Text& messageData) {
  return JsonUtil::DecompressJson<ResponseMessage>(messageData);
}

Ref<ResponseMessage> ResponseMessage::FromByteData(std::span<const std::uint8_t> messageByteData) {
  return JsonUtil::DecompressJson<ResponseMessage>(messageByteData);
}

}  // namespace model
