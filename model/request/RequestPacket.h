#pragma once
// The signed envelope of one request: what the transports send, as ToData's text.
//
//   RequestPacket packet(socketId, request);   // the socket transport
//   transport.Emit("requestMessage", *packet.ToData());
//
// The signature is Sha1(s + Md5(s)) with s = prefix + the message text exactly as
// carried in requestMessageData (its quotes included). The prefix is the socket id,
// the request path or the player id; a missing prefix counts as empty text.
#include <string>

#include "model/codec/Model.h"
#include "model/request/RequestMessage.h"

namespace model {

class RequestPacket : public Model {
 public:
  RequestPacket() = default;
  // The socket transport: prefix = the connection's socket id.
  RequestPacket(const Text& socketID, const RequestMessage& message);
  // The HTTP transport's status and login requests: prefix = the request path.
  RequestPacket(const RequestMessage& message, const Text& requestURI);
  // The HTTP transport's other requests: prefix = the player id.
  RequestPacket(const RequestMessage& message, const Text& playerID, Text authData);

  Text requestID;
  Text requestMessageData;
  Text requestSignature;  // 40 lowercase hex digits; null when there is no message text
  Text requestSessionID;
  Text requestAuthData;

  // The text handed to the transport.
  Text ToData() const;
  static Ref<RequestPacket> FromData(const Text& packetData);
  // The request carried, as its concrete class.
  Ref<RequestMessage> GetMessage() const;

  Text GenerateSignature(const Text& prefix) const;
  bool IsSignatureValid(const Text& prefix) const;

  std::string ToString() const;

  MODEL_RECORD(RequestPacket, Model, "com.orvek.common.model.request.RequestPacket", requestID, requestMessageData,
               requestSignature, requestSessionID, requestAuthData)

 private:
  void Wrap(const RequestMessage& message, const Text& prefix);
};

}  // namespace model
