#pragma once
// GenericPopupScreen: the modal message box. SetUp shows a message with up to four
// buttons, each only when it has a callback; with none, OK alone shows and closes
// the box. A button only runs its callback: closing is the caller's business.
#include <functional>
#include <string>

#include "toolkit/screens/UIScreen.h"

namespace toolkit {

class GenericPopupScreen : public UIScreen {
 public:
  using Callback = std::function<void()>;

  void SetUp(const std::string& message, Callback ok = {}, Callback yes = {}, Callback no = {}, Callback cancel = {});

  void Init() override;

 protected:
  void OnHide() override;

 private:
  void SetButtonActive(const std::string& path, bool active);
  static void Run(const Callback& callback);

  Callback okCallback;
  Callback yesCallback;
  Callback noCallback;
  Callback cancelCallback;
};

}  // namespace toolkit
