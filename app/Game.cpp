#include "app/Game.h"

#include "app/MediaBackEnds.h"
#include "lobby/LobbyComponents.h"
#include "lobby/LobbyGalleryHooks.h"
#include "model/codec/CodecUtil.h"
#include "match/MatchComponents.h"
#include "net/NetComponents.h"
#include "platform/animation/AnimationComponents.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceSettings.h"
#include "platform/device/UserFolders.h"
#include "platform/media/MediaComponents.h"
#include "platform/render/MeshCache.h"
#include "platform/render/Scene3DComponents.h"
#include "platform/render/ScreenCapture.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiComponents.h"
#include "toolkit/ToolkitComponents.h"
#include "toolkit/content/AddressablesInitializer.h"
#include "toolkit/content/AllGallerySpriteList.h"
#include "toolkit/media/AudioSystem.h"
#include "toolkit/util/DebuggerInput.h"
#include "toolkit/util/DevelopmentBuild.h"

namespace app {
namespace {

// Scenes for the game's developers, opened by --scene; a release build has none of them.
bool IsDeveloperScene(const std::string& scene) {
  return scene == "ToolkitDemo" || scene == "InnerGameStandalone" || scene == "InnerGameTest";
}

}  // namespace

std::unique_ptr<Game> Game::Start(const Options& options) {
  if (!toolkit::kDevelopmentBuild && IsDeveloperScene(options.scene)) {
    platform::Log::Error("tabbychess: '" + options.scene + "' is a developer scene, which only a development build opens");
    return nullptr;
  }
  std::unique_ptr<Game> game(new Game());
  platform::Runtime::Options runtimeOptions;
  runtimeOptions.sceneFolder = options.scenes;
  game->runtime_ = std::make_unique<platform::Runtime>(runtimeOptions);
  platform::Runtime& runtime = *game->runtime_;
  platform::UiComponents::Register(runtime.registry());
  net::NetComponents::Register(runtime.registry());
  platform::Scene3DComponents::Register(runtime.registry());
  platform::MediaComponents::Register(runtime.registry());
  platform::AnimationComponents::Register(runtime.registry());
  toolkit::ToolkitComponents::Register(runtime.registry());
  match::MatchComponents::Register(runtime.registry());
  lobby::LobbyComponents::Register(runtime.registry());
  // Models, the content catalogue and the texts live in the content folder; a scene
  // folder of its own (--scenes) still plays on the game's content.
  const std::filesystem::path content = options.content.empty() ? options.scenes.parent_path() : options.content;
  platform::MeshCache::Of(runtime).SetContentFolder(content);
  platform::SpriteAssets::SetFolder(content / "sprites");
  platform::ContentSystem::Options contentOptions;
  contentOptions.builtinFolder = content;
  game->content_ = std::make_unique<platform::ContentSystem>(runtime, contentOptions);
  toolkit::AddressablesInitializer::SetInternalIdTransform();
  toolkit::AudioSystem::SetButtonAudio();
  toolkit::DebuggerInput::Initialize();
  // The menu's content overlay waits for the client model's player.
  toolkit::AllGallerySpriteList::SetHooks(std::make_shared<lobby::LobbyGalleryHooks>());
  // Screenshots go to the game's writable data folder, wherever the game was started.
  if (auto data = platform::UserFolders::AppDataFolder(platform::DeviceSettings{}.appName)) {
    platform::ScreenCapture::Of(runtime).SetFolder(*data);
  }

  if (options.headless) {
    // Sound and video go to the recording back ends (the defaults), which play nothing.
    platform::Log::Info("tabbychess: runtime started headless");
  } else {
    platform::Status status;
    game->window_ = GameWindow::Open(runtime, options.vsync, status);
    if (!game->window_) {
      platform::Log::Error("tabbychess: cannot open the window: " + status.message());
      return nullptr;
    }
    MediaBackEnds::InstallForWindow();
  }

  if (!options.socialLoginUser.empty()) {
    // The same name gives the same token on every device, so one test user can be
    // bound on two devices and meet the conflict there.
    game->socialLogin_ = std::make_unique<platform::StandInSocialLogin>();
    game->socialLogin_->SetSandboxAccount(platform::SocialLoginResult{
        true, options.socialLoginUser, model::CodecUtil::Sha1("stand-in social login:" + options.socialLoginUser), ""});
    platform::SocialLogin::SetCurrent(game->socialLogin_.get());
    platform::Log::Info("tabbychess: the stand-in social login accepts the test user " + options.socialLoginUser);
  }

  // The client model comes before the menu scene: its screens register with it as they start.
  game->network_ = std::make_unique<HeadlessNetwork>(runtime);
  if (options.server) {
    if (platform::Status status = game->network_->Start(*options.server); !status) {
      platform::Log::Error("tabbychess: cannot start the network: " + status.message());
      return nullptr;
    }
  } else {
    platform::Log::Info("tabbychess: no game server configured (server.json or --server URL)");
  }
  // The store and the ad networks before the menu: its managers set them up as it starts.
  const auto data = platform::UserFolders::AppDataFolder(platform::DeviceSettings{}.appName);
  if (data) platform::UserFolders::MakeFolders(*data);
  game->purchases_ = std::make_unique<PurchaseServices>(data ? *data / "sandbox-store.json" : std::filesystem::path(),
                                                        options.storeMode);
  if (platform::Status status = runtime.LoadScene(options.scene); !status) {
    platform::Log::Error("tabbychess: cannot start: " + status.name());
    return nullptr;
  }
  return game;
}

Game::~Game() {
  if (socialLogin_) platform::SocialLogin::SetCurrent(nullptr);
}

bool Game::Step(float dt) {
  // The close test comes before the runtime step, so a closed window gets no further step.
  // Headless, the test is skipped and the result is true.
  if (window_ && !window_->BeforeStep()) return false;
  runtime_->Step(dt);
  return true;
}

void Game::Present() {
  // Headless there is nothing to swap, so callers need not tell the modes apart.
  if (window_) window_->AfterStep();
}

}  // namespace app
