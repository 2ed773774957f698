/*
 * Gives each test its own lobby: a temporary device folder, a runtime with the components
 * registered, and a client model. SetUp fills the process-wide device and analytics slots before
 * it builds the runtime, and TearDown empties them after the runtime is gone. A test usually calls
 * LoadMenu, then alternates clicks with Frames or RunUntil and reads back labels and the screen
 * stack. The session options are statics that outlive a test, so ResetChoices runs at both ends.
 */
#include "LobbyFixture.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "lobby/LobbyComponents.h"
#include "net/NetComponents.h"
#include "net/OuterGameOptions.h"
#include "tests/platform/device/TestDevice.h"
#include "platform/media/MediaComponents.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiComponents.h"
#include "toolkit/ChildDict.h"
#include "toolkit/ToolkitComponents.h"
#include "toolkit/content/ModManager.h"
#include "toolkit/screens/UIScreenManager.h"

namespace lobby::testing {

void LobbyFixture::SetUp() {
  std::string folder = (std::filesystem::temp_directory_path() / "lobby-XXXXXX").string();
  // mkdtemp overwrites the X's in place, so the path goes into folder_ after the call, when it
  // holds the real name.
  ASSERT_NE(::mkdtemp(folder.data()), nullptr);
  folder_ = folder;
  device_ = platform::testing::MakeTestDevice(folder_, deviceId_);
  ASSERT_TRUE(device_);
  platform::DeviceServices::SetCurrent(device_.get());
  platform::Analytics::SetCurrent(&analytics_);
  net::OuterGameOptions::VersusAI = false;
  net::OuterGameOptions::PlayerUserName = "USERNAME123";
  ResetChoices();

  runtime_ = std::make_unique<platform::Runtime>();
  platform::UiComponents::Register(runtime_->registry());
  platform::MediaComponents::Register(runtime_->registry());
  toolkit::ToolkitComponents::Register(runtime_->registry());
  net::NetComponents::Register(runtime_->registry());
  LobbyComponents::Register(runtime_->registry());
  // The match scene stands in as a marker: what it does is the match layer's.
  runtime_->AddSceneSource("InnerGame", R"({"objects": [{"name": "MatchMarker"}]})");
  // The client model exists before any scene does, so a test can use model() and GivePlayer
  // without calling LoadMenu.
  runtime_->CreateGameObject("GameClientModel").AddComponent<net::GameClientModel>();
  runtime_->Step(0.0f);
}

void LobbyFixture::TearDown() {
  // The stack hands out plain pointers to screens, so it is emptied while the runtime that holds
  // the screens still exists.
  toolkit::UIScreenManager::ResetScreenStack();
  runtime_.reset();
  platform::Analytics::SetCurrent(nullptr);
  platform::DeviceServices::SetCurrent(nullptr);
  device_.reset();
  ResetChoices();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void LobbyFixture::ResetChoices() {
  net::OuterGameOptions::ScreenToReturnToFromInnerGame.clear();
  net::OuterGameOptions::Player = nullptr;
  net::OuterGameOptions::SelectedSkinName = "Persian";
  net::OuterGameOptions::SelectedBoardName = "Forest";
  net::OuterGameOptions::SelectedSkinSprite.reset();
  net::OuterGameOptions::SelectedBoardSprite.reset();
}

void LobbyFixture::LoadMenu() {
  const platform::Status loaded = runtime_->LoadScene("AllScreens");
  ASSERT_TRUE(loaded.ok()) << loaded.message() << " " << ::testing::PrintToString(log_.Texts(platform::LogLevel::Error));
  Frames(12);  // the switch, the staged start-up, the screens' fades
  // The application's catalogue (the generated art) is read once per run.
  ASSERT_TRUE(RunUntil([] { return toolkit::ModManager::DefaultSettled(); }));
}

void LobbyFixture::Frames(int count, float dt) {
  for (int i = 0; i < count; ++i) runtime_->Step(dt);
}

// Invokes the handler directly, so no pointer position is involved. The path may be just the
// button's name, even if it sits deeper, as with "Difficulty Level Btn" inside "Versus AI
// Container". A failed ASSERT leaves Click alone; the calling test runs on.
void LobbyFixture::Click(const std::string& owner, const std::string& path) {
  platform::GameObject* root = runtime_->Find("Canvas/" + owner);
  ASSERT_NE(root, nullptr) << owner;
  auto* button = toolkit::ChildDict::FindChild<platform::Button>(*root, path);
  ASSERT_NE(button, nullptr) << owner << "/" << path;
  button->onClick.Invoke();
}

// Up to 1000 rounds of 5 ms sleep plus one frame. The condition is called many times and once more
// at the end, so it must be repeatable.
bool LobbyFixture::RunUntil(const std::function<bool()>& done) {
  for (int i = 0; i < 1000 && !done(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Frames(1);
  }
  return done();
}

std::vector<std::string> LobbyFixture::StackNames() const {
  std::vector<std::string> names;
  for (toolkit::UIScreen* screen : toolkit::UIScreenManager::ScreenStack()) names.push_back(screen->gameObject().name());
  return names;
}

std::string LobbyFixture::CurrentName() const {
  const toolkit::UIScreen* current = toolkit::UIScreenManager::CurrentScreen();
  return current != nullptr ? current->gameObject().name() : std::string();
}

// A missing or hidden object gives a text naming the path, so a failed comparison shows what was
// not found.
std::string LobbyFixture::LabelText(const std::string& path) const {
  platform::GameObject* object = runtime_->Find("Canvas/" + path);
  const auto* label = object != nullptr ? object->GetComponent<platform::Label>() : nullptr;
  return label != nullptr ? label->text() : std::string("<no label at " + path + ">");
}

// The model and the session options get the same shared object, so flags a test sets on the
// returned player afterwards are seen by the code that reads it.
model::Ref<model::Player> LobbyFixture::GivePlayer(const std::string& id, const std::string& name) {
  auto player = std::make_shared<model::Player>();
  player->_id = id;
  player->playerBaseName = name;
  model().UpdatePlayer(player);
  net::OuterGameOptions::Player = player;
  return player;
}

}  // namespace lobby::testing
