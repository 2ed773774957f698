#pragma once
// SandboxStoreDialog: the sandbox store's own confirmation in the game's window, over
// everything the game draws: the product, its price, that nothing is charged, and
// Buy and Cancel. It is the store's, not the game's: the game's screens never see it.
// Main thread only; it closes itself on either answer, or when it is destroyed.
#include <functional>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/services/StoreService.h"

namespace platform {

class SandboxStoreDialog {
 public:
  static constexpr const char* kObjectName = "SandboxStoreDialog";
  static constexpr int kSortingOrder = 1000;

  // Null when no runtime runs on this thread (nothing to draw in).
  static std::unique_ptr<SandboxStoreDialog> Open(const StoreProduct& product, std::function<void(bool buy)> onAnswer);
  ~SandboxStoreDialog();

 private:
  explicit SandboxStoreDialog(GameObject& root) : root_(&root) {}
  void Close();

  Ref<GameObject> root_;
};

}  // namespace platform
