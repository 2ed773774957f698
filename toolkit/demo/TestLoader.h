#pragma once
// TestLoader: loads a piece set from the content (its location twice in one list)
// and then a board scene beside the open scenes, logging "STARTING" and "DONE".
#include "platform/content/ContentHandle.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace toolkit {

class TestLoader final : public platform::Component {
 public:
  static constexpr const char* kPieceSetKey = "ChessPieceSet_Persian";
  static constexpr const char* kBoardScene = "Forest";

  void OnStart() override;
  void OnDestroy() override;

 private:
  platform::Routine Load();

  platform::ContentHandle pieces_;
};

}  // namespace toolkit
