#pragma once
// ChessPieceSetLoader: holds at most one piece set (on the object "CurrentChessPieceSet").
// Loading another set gives the held one back first. A newer load supersedes one
// still running: the older handle is released, so its waiter gets "CONTENT_RELEASED"
// and places nothing.
#include <string>

#include "platform/content/ContentHandle.h"
#include "platform/core/Component.h"

namespace toolkit {

class ChessPieceSetLoader : public platform::Component {
 public:
  std::string CurrentSet;
  platform::ContentHandle ChessPiecesHandle;

  // Its result is the ChessPieceSetBundle; the set held already comes without a load.
  platform::ContentHandle LoadSet(const std::string& setname);
  void UnloadSet();
};

}  // namespace toolkit
