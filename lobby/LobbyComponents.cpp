/*
 * Fills a runtime's component registry with the lobby's component types, each under a name equal
 * to its class name. Register runs straight down through the menu, account, lesson and purchase
 * groups, and hands the same registry to the store and social groups' own Register functions on
 * the way. Two advertising types also publish member fields by name, chained onto their
 * registration. Nothing is kept here between calls: the result is whatever has been added to the
 * registry passed in.
 */
#include "lobby/LobbyComponents.h"

#include "lobby/AIPlayerScreen.h"
#include "lobby/BottomBar.h"
#include "lobby/ChessBoardPreview.h"
#include "lobby/MainScreen.h"
#include "lobby/ModeSelectionScreen.h"
#include "lobby/PrivacyPolicyScreen.h"
#include "lobby/PromoPopUp.h"
#include "lobby/QuitScreen.h"
#include "lobby/StartScreenFlow.h"
#include "lobby/account/AccountBindingScreen.h"
#include "lobby/account/AccountBindingconfirmation.h"
#include "lobby/account/AccountConflictScreen.h"
#include "lobby/account/ChangeUserNameScreen.h"
#include "lobby/account/EmailRegistrationScreen.h"
#include "lobby/account/SettingScreen.h"
#include "lobby/account/currentAccountBindingConfirmation.h"
#include "lobby/store/StoreComponents.h"
#include "lobby/store/AdManager.h"
#include "lobby/store/AdmobID.h"
#include "lobby/store/AdmobManager.h"
#include "lobby/store/PurchaseCoinScreen.h"
#include "lobby/store/PurchaseCompletedScreen.h"
#include "lobby/store/PurchaseInsufficientCoins.h"
#include "lobby/store/PurchasePromptScreen.h"
#include "lobby/store/TabbyAdManager.h"
#include "lobby/store/TabbyIAPManager.h"
#include "lobby/store/TopBar.h"
#include "lobby/tutorial/ChessBasicsTutorialPage.h"
#include "lobby/tutorial/ChessPiecesTutorialPage.h"
#include "lobby/tutorial/TutorialMainPage.h"
#include "lobby/tutorial/TutorialRewardPage.h"
#include "lobby/tutorial/VideoTutorialPage.h"
#include "lobby/social/SocialComponents.h"

namespace lobby {

// A new component of this group needs two edits in this file: its header among the includes, so
// that the type is known, and a Register line that pairs the type with its name.
void LobbyComponents::Register(platform::ComponentRegistry& registry) {
  registry.Register<StartScreenFlow>("StartScreenFlow");
  registry.Register<MainScreen>("MainScreen");
  registry.Register<BottomBar>("BottomBar");
  registry.Register<ModeSelectionScreen>("ModeSelectionScreen");
  registry.Register<AIPlayerScreen>("AIPlayerScreen");
  registry.Register<ChessBoardPreview>("ChessBoardPreview");
  registry.Register<PromoPopUp>("PromoPopUp");
  registry.Register<PrivacyPolicyScreen>("PrivacyPolicyScreen");
  registry.Register<QuitScreen>("QuitScreen");
  // The account: settings, binding, renaming.
  registry.Register<SettingScreen>("SettingScreen");
  registry.Register<AccountBindingScreen>("AccountBindingScreen");
  registry.Register<EmailRegistrationScreen>("EmailRegistrationScreen");
  registry.Register<AccountConflictScreen>("AccountConflictScreen");
  registry.Register<ChangeUserNameScreen>("ChangeUserNameScreen");
  // The name repeats the class name letter for letter, small c in the middle included. String and
  // type are not compared by the compiler, so a renamed class needs its string changed by hand.
  registry.Register<AccountBindingconfirmation>("AccountBindingconfirmation");
  registry.Register<currentAccountBindingConfirmation>("currentAccountBindingConfirmation");
  // The registry goes on by reference, so this group's entries join the ones above instead of
  // forming a set of their own.
  StoreComponents::Register(registry);
  // The lessons: the hub, its two menus, the video and the reward.
  registry.Register<TutorialMainPage>("TutorialMainPage");
  registry.Register<ChessPiecesTutorialPage>("ChessPiecesTutorialPage");
  registry.Register<ChessBasicsTutorialPage>("ChessBasicsTutorialPage");
  registry.Register<VideoTutorialPage>("VideoTutorialPage");
  registry.Register<TutorialRewardPage>("TutorialRewardPage");
  // Purchases: the coin bar, the coin shop, the dialogs and the store and ad managers.
  registry.Register<TopBar>("TopBar");
  registry.Register<PurchaseCoinScreen>("PurchaseCoinScreen");
  registry.Register<PurchasePromptScreen>("PurchasePromptScreen");
  registry.Register<PurchaseCompletedScreen>("PurchaseCompletedScreen");
  registry.Register<PurchaseInsufficientCoins>("PurchaseInsufficientCoins");
  registry.Register<TabbyIAPManager>("TabbyIAPManager");
  registry.Register<TabbyAdManager>("TabbyAdManager");
  registry.Register<AdManager>("AdManager");  // a sample no scene uses
  // Field pairs a string with a pointer to member, which names a place in the class and not a
  // value: no object is read here. The members must stay accessible from this function for the
  // pointers to compile.
  registry.Register<AdmobManager>("AdmobManager")
      .Field("_androidGameId", &AdmobManager::_androidGameId)
      .Field("_iOSGameId", &AdmobManager::_iOSGameId)
      .Field("_testMode", &AdmobManager::_testMode);
  // Renaming one of these members stops the build at its pointer, while a mistyped string beside
  // it still compiles; check the strings by eye.
  registry.Register<AdmobID>("AdmobID")
      .Field("testAds", &AdmobID::testAds)
      .Field("AndroidAdmobIntertestialID", &AdmobID::AndroidAdmobIntertestialID)
      .Field("AndroidAdmobRewardID", &AdmobID::AndroidAdmobRewardID)
      .Field("TestAndroidAdmobIntertestialID", &AdmobID::TestAndroidAdmobIntertestialID)
      .Field("TestAndroidAdmobRewardID", &AdmobID::TestAndroidAdmobRewardID);
  // Friends, table invitations, the new-player calendar.
  SocialComponents::Register(registry);
}

}  // namespace lobby
