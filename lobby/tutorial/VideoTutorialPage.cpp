/*
 * Follows the video player once per update to show or hide the picture, and halts playback when
 * the back button closes the page.
 */
#include "lobby/tutorial/VideoTutorialPage.h"

#include "platform/media/VideoImage.h"
#include "toolkit/media/VideoSystem.h"
#include "toolkit/screens/UIScreenManager.h"

namespace lobby {

void VideoTutorialPage::Init() {
  UIScreen::Init();
  BindButton("Btn Back", [] {
    toolkit::UIScreenManager::PopScreen();
    // The service can be absent here; the page has closed already either way.
    if (toolkit::VideoSystem* video = toolkit::VideoSystem::Instance()) video->Stop("");
  });
}

void VideoTutorialPage::OnUpdate() {
  auto* image = Get<platform::VideoImage>("Video");
  if (image == nullptr) return;
  const platform::VideoPlayer* player = image->Source();
  image->SetEnabled(player != nullptr && player->isPlaying());
}

}  // namespace lobby
