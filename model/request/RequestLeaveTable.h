/*
 * Carries just the id of the table, moved in from the caller; this class has no field that names
 * the player who leaves.
 */
#pragma once
// Leaves a table.
#include <utility>

#include "model/request/RequestMessage.h"

namespace model {

class RequestLeaveTable : public RequestMessage {
 public:
  RequestLeaveTable() : RequestMessage(kTypeName) {}
  explicit RequestLeaveTable(Text tableID)
      : RequestMessage(kTypeName), requestTableID(std::move(tableID)) {}

  Text requestTableID;

  MODEL_RECORD(RequestLeaveTable, RequestMessage, "com.orvek.tabby.game.model.request.RequestLeaveTable",
               requestTableID)
};

}  // namespace model
