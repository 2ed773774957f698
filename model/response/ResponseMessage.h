#pragma once
// Base of every reply. The default constructor sets nothing (data-model classes and
// the reader use it); the status forms set "_class", a new "responseID" and the status.
#include <string>
#include <string_view>

#include "model/codec/JsonUtil.h"
#include "model/codec/Model.h"

namespace model {

class RequestMessage;

class ResponseMessage : public Model {
 public:
  MODEL_DISCRIMINATOR("_class")

  Text _class;
  Text responseID;
  Text requestID;
  Text responseStatus;
  DateTime responseServerTime = kZeroDate;

  // True for no status or exactly "SUCCESS".
  bool IsResponseSuccess() const;

  virtual std::string ToString() const;
  Text ToData() const;
  std::optional<Bytes> ToByteData() const;

  // The reply named by the text's "_class"; JsonError when it names no reply.
  static Ref<ResponseMessage> FromData(const Text& messageData);
  static Ref<ResponseMessage> FromByteData(std::span<const std::uint8_t> messageByteData);

  MODEL_ABSTRACT_RECORD(ResponseMessage, Model, "com.orvek.common.model.response.ResponseMessage", _class,
                        responseID, requestID, responseStatus, responseServerTime)

 protected:
  ResponseMessage() = default;
  // `typeName` is the concrete class's kTypeName.
  ResponseMessage(std::string_view typeName, Text status);
  ResponseMessage(std::string_view typeName, Text status, const RequestMessage& request);
};

}  // namespace model
