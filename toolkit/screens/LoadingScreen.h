#pragma once
#include "toolkit/screens/UIScreen.h"

namespace toolkit {

// Shown (pushed by the name "LoadingScreen") while a scene loads; nothing of its own.
class LoadingScreen : public UIScreen {};

}  // namespace toolkit
