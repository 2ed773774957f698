/*
 * Loads, applies and stores the player's settings, and leads to the account binding and the
 * logout. Init reads the stored values and applies them before any control is touched; after that
 * each change is applied and saved by its own handler. The account part is redrawn by UpdateUI,
 * both on focus and when called from outside, and it reads the player from the client model each
 * time. Storage, sound service and player may each be absent, and the screen then works with
 * defaults or empty labels.
 */
#include "lobby/account/SettingScreen.h"

#include "lobby/account/AccountBindingScreen.h"
#include "lobby/account/PlayerPlatforms.h"
#include "net/GameClientModel.h"
#include "net/OuterGameOptions.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceServices.h"
#include "platform/ui/Slider.h"
#include "toolkit/media/AudioSystem.h"
#include "toolkit/screens/GenericPopupScreen.h"
#include "toolkit/screens/UIScreenManager.h"

namespace lobby {
namespace {

constexpr const char* kCheckmark = "showpossibleMoves/Background/Checkmark";

// The device's store; none (logged) when the run has no device storage, and then
// the settings hold for this run only.
platform::KeyValueStore* Store() {
  // Asked for at each use instead of being kept, so callers have to check for null every time.
  platform::DeviceServices* device = platform::DeviceServices::Current();
  if (device == nullptr) {
    platform::Log::Warning("SettingScreen - no device storage; the settings are not kept");
    return nullptr;
  }
  return &device->keyValueStore();
}

void SetVolume(float volume, const std::string& channel) {
  if (toolkit::AudioSystem* audio = toolkit::AudioSystem::Instance()) audio->SetVolume(volume, channel);
}

}  // namespace

void SettingScreen::Init() {
  BindButton("CloseButton", [] { toolkit::UIScreenManager::PopScreen(); });
  BindButton("Logout", [this] { AskLogout(); });
  BindButton("Btn PrivacyPolicy", [] { toolkit::UIScreenManager::PushScreen("PrivacyPolicyScreen"); });
  BindButton("loginwithfacebook", [this] { OpenBinding(); });

  const platform::KeyValueStore* store = Store();
  // With no stored value or no store the hints are on, since the default is 1; any stored value
  // but 0 also means on.
  net::OuterGameOptions::ShowPossibleMoves = (store ? store->GetInt(kShowPossibleMovesKey, 1) : 1) != 0;
  ShowCheckmark();
  BindButton("showpossibleMoves", [this] { ToggleShowPossibleMoves(); });
  BindVolume("Soundeffectsliider", kSfxVolumeKey, "SFX");
  BindVolume("Musicslider", kBgmVolumeKey, "BGM");
}

void SettingScreen::OnGetFocus() {
  UIScreen::OnGetFocus();
  // The login platforms can change while another screen is on top, so the buttons are worked out
  // again on return.
  UpdateUI();
}

void SettingScreen::ToggleShowPossibleMoves() {
  net::OuterGameOptions::ShowPossibleMoves = !net::OuterGameOptions::ShowPossibleMoves;
  if (platform::KeyValueStore* store = Store()) {
    store->SetInt(kShowPossibleMovesKey, net::OuterGameOptions::ShowPossibleMoves ? 1 : 0);
    // Saved at once, so the choice does not depend on a later Save elsewhere.
    store->Save();
  }
  ShowCheckmark();
}

void SettingScreen::ShowCheckmark() {
  if (platform::GameObject* mark = Get(kCheckmark)) mark->SetActive(net::OuterGameOptions::ShowPossibleMoves);
}

void SettingScreen::BindVolume(const std::string& sliderName, const char* key, const std::string& channel) {
  const platform::KeyValueStore* store = Store();
  // A volume that was never stored starts at full, 1.0.
  const float volume = store ? store->GetFloat(key, 1.0f) : 1.0f;
  auto* slider = Get<platform::Slider>(sliderName);
  // Set without notifying, so that loading the stored value does not run the slider's change
  // listeners.
  if (slider != nullptr) slider->SetValueWithoutNotify(volume);
  SetVolume(volume, channel);
  // Dragging alone changes nothing: the volume is taken when the pointer lets go.
  BindSlider(
      sliderName,
      [this, sliderName, key, channel](const platform::PointerEventData&) {
        // The slider is looked up again on release, so the handler holds no pointer that could
        // outlive it.
        auto* released = Get<platform::Slider>(sliderName);
        if (released == nullptr) return;
        const float value = released->value();
        if (platform::KeyValueStore* kept = Store()) {
          kept->SetFloat(key, value);
          kept->Save();
        }
        SetVolume(value, channel);
        // Played after SetVolume and on the same channel, so the player hears the sample at the
        // new volume.
        if (toolkit::AudioSystem* audio = toolkit::AudioSystem::Instance()) audio->PlayOneShot("AcceptButton", channel);
      },
      platform::PointerEventType::PointerUp);
}

void SettingScreen::UpdateUI() {
  const net::GameClientModel* model = net::GameClientModel::Instance();
  const model::Ref<model::Player> player = model != nullptr ? model->player() : nullptr;
  SetLabel("UserName", player ? player->playerBaseName.value_or("") : std::string());
  SetLabel("AccountID", player ? player->_id.value_or("") : std::string());
  // Without a player nothing counts as bound, so the binding button shows and the logout button is
  // hidden. A player with only "GUEST" gets the same.
  const bool bound = PlayerPlatforms::IsBound(player);
  if (platform::GameObject* button = Get("loginwithfacebook")) button->SetActive(!bound);
  if (platform::GameObject* button = Get("Logout")) button->SetActive(bound);
  if (platform::GameObject* button = Get("RestorePurchase")) button->SetActive(false);
}

void SettingScreen::OpenBinding() {
  auto* binding = toolkit::UIScreenManager::Get<AccountBindingScreen>();
  if (binding == nullptr) return;
  // CanShow is asked before the push, so a player with nothing left to bind gets a message instead
  // of an empty choice.
  if (binding->CanShow()) {
    toolkit::UIScreenManager::PushScreen(binding);
  } else if (auto* box = toolkit::UIScreenManager::Get<toolkit::GenericPopupScreen>()) {
    box->SetUp(kAllPlatformsBound);
  }
}

void SettingScreen::AskLogout() {
  auto* box = toolkit::UIScreenManager::Get<toolkit::GenericPopupScreen>();
  if (box == nullptr) return;
  box->SetUp(
      kLogoutQuestion, {},
      [] {
        // Logout comes before the pop, so the client's platform list is already empty if the pop
        // brings focus back here and UpdateUI reads it. The last callback only pops and leaves the
        // account as it is.
        if (auto* binding = toolkit::UIScreenManager::Get<AccountBindingScreen>()) binding->Logout();
        toolkit::UIScreenManager::PopScreen();
      },
      [] { toolkit::UIScreenManager::PopScreen(); });
}

}  // namespace lobby
