/*
 * Polls the space key every frame; GetKeyDown limits a held key to one capture per press.
 */
#include "toolkit/util/screenshot.h"

#include "platform/input/Keyboard.h"
#include "platform/render/ScreenCapture.h"

namespace toolkit {

void screenshot::OnUpdate() {
  if (platform::Keyboard::Of(runtime()).GetKeyDown("Space")) {
    platform::ScreenCapture::Of(runtime()).Capture(kFile, kSuperSize);
  }
}

}  // namespace toolkit
