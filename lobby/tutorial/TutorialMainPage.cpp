/*
 * Connects the tutorial hub's buttons to the two lesson menus and the reward. Locks are read from
 * the lesson flags at each focus, so a lesson opened in a menu shows its effect when the player
 * returns to the hub. The reward is requested from the server and its page pushed at once, without
 * waiting for a reply.
 */
#include "lobby/tutorial/TutorialMainPage.h"

#include "lobby/tutorial/ChessBasicsTutorialPage.h"
#include "lobby/tutorial/ChessPiecesTutorialPage.h"
#include "lobby/tutorial/LessonFlags.h"
#include "lobby/tutorial/TutorialRewardPage.h"
#include "net/GameClientModel.h"
#include "net/NetworkController.h"
#include "platform/ui/Button.h"
#include "toolkit/screens/UIScreenManager.h"

namespace lobby {

void TutorialMainPage::Init() {
  UIScreen::Init();
  BindButton("Btn Back", [] { toolkit::UIScreenManager::PopScreen(); });
  BindButton("ChessPiecesTutorial", [] { toolkit::UIScreenManager::PushScreen<ChessPiecesTutorialPage>(); });
  BindButton("ChessBasicsTutorial", [] { toolkit::UIScreenManager::PushScreen<ChessBasicsTutorialPage>(); });
  BindButton("Reward", [this] { Reward(); });
}

void TutorialMainPage::OnGetFocus() {
  UIScreen::OnGetFocus();
  ShowLock("ChessBasicsTutorial", LessonFlags::IsOpened(kPawnFlag));
  ShowLock("Reward", LessonFlags::IsOpened(kEnPassantFlag));
}

void TutorialMainPage::ShowLock(const std::string& button, bool unlocked) {
  if (auto* pressable = Get<platform::Button>(button)) pressable->interactable = unlocked;
  // The lock picture is found by path beneath its button, so it must be a child named
  // "LevelLocked". Button and picture are handled separately, and either may be absent.
  if (platform::GameObject* lock = Get(button + "/LevelLocked")) lock->SetActive(!unlocked);
}

void TutorialMainPage::Reward() {
  const net::GameClientModel* model = net::GameClientModel::Instance();
  const model::Ref<model::Player> player = model != nullptr ? model->player() : nullptr;
  if (player == nullptr) {
    // Without the player nobody can tell whether the reward was had; the next try may know.
    platform::Log::Warning("TutorialMainPage: no player yet; the lesson reward is not asked for");
  } else if (!player->PlayerHasBoardSkin(kRewardBoard) && !player->PlayerHasPieceSkin(kRewardPieces)) {
    if (net::NetworkController* controller = net::NetworkController::Instance()) {
      // The second argument is the store receipt, which TabbyIAPManager fills in for purchases;
      // the reward is not bought, so there is none.
      controller->_RequestExchangeCurrency(kRewardExchange, std::nullopt);
    }
  }
  // The page opens in every case, also when the player already has the reward or no request could
  // be sent.
  toolkit::UIScreenManager::PushScreen<TutorialRewardPage>();
}

}  // namespace lobby
