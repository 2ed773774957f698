/*
 * A data record whose only logic is the send date set on construction.
 */
#pragma once
// In-game mail; the client keeps it as received.
#include "model/GameCurrency.h"
#include "model/codec/Model.h"
#include "model/time/DateText.h"

namespace model {

class Mail : public Model {
 public:
  // A mail built in code is stamped with the current time, while the expiry date starts with no
  // value.
  Mail() : mailSendDate(DateText::Now()) {}

  Text _id;
  Text mailPlayerID;
  Text mailTitleDisplayID;
  Text mailContentDisplayID;
  Map<std::string, Text> mailLocTitle;
  Map<std::string, Text> mailLocContent;
  Map<std::string, JsonValue> mailVariables;
  OptDate mailSendDate;
  OptDate mailExpiryDate;
  List<Ref<GameCurrency>> mailRewards;
  bool mailRewardsClaimed = false;

  // The codec sees a record's fields through this list, so a new field must be added here as well.
  MODEL_RECORD(Mail, Model, "com.orvek.tabby.game.model.Mail", _id, mailPlayerID, mailTitleDisplayID,
               mailContentDisplayID, mailLocTitle, mailLocContent, mailVariables, mailSendDate, mailExpiryDate,
               mailRewards, mailRewardsClaimed)
};

}  // namespace model
