/*
 * Shows one purchase question as a scene object and passes the answer to the callback given to
 * Open. Open describes the canvas in JSON, instantiates it and connects the two buttons, which it
 * finds by their names in that description. Either button closes the dialog first and then
 * answers; destroying the dialog closes it with no answer.
 */
#include "platform/services/SandboxStoreDialog.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"

namespace platform {
namespace {

// Both anchors sit at the parent's centre, so x and y are offsets from there: the buttons at x
// -200 and 200 lie mirrored about the middle.
nlohmann::json RectAt(float x, float y, float w, float h) {
  return {{"type", "RectTransform"}, {"anchorMin", {0.5, 0.5}}, {"anchorMax", {0.5, 0.5}},
          {"anchoredPosition", {x, y}}, {"sizeDelta", {w, h}}};
}
nlohmann::json Full() {
  return {{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"anchoredPosition", {0, 0}},
          {"sizeDelta", {0, 0}}};
}
nlohmann::json Fill(std::array<float, 4> colour) { return {{"type", "Image"}, {"color", colour}}; }
nlohmann::json Text(const std::string& text, float size, std::array<float, 4> colour) {
  return {{"type", "Label"}, {"text", text}, {"fontSize", size}, {"color", colour},
          {"alignment", "Center"}, {"verticalAlignment", "Middle"}, {"richText", false}};
}
nlohmann::json ButtonJson(const std::string& name, float x, const std::string& text, std::array<float, 4> colour) {
  return {{"name", name},
          {"components", {RectAt(x, -230, 300, 120), Fill(colour), {{"type", "Button"}}}},
          {"children", {{{"name", "Text"}, {"components", {Full(), Text(text, 44, {1, 1, 1, 1})}}}}}};
}

// Whole dollars and a remainder padded to two digits: 1205 gives 12 and 5, shown as $12.05, where
// an unpadded remainder would read $12.5.
std::string Dollars(std::int64_t cents) {
  char text[32];
  std::snprintf(text, sizeof text, "$%lld.%02lld", static_cast<long long>(cents / 100),
                static_cast<long long>(cents % 100));
  return text;
}

}  // namespace

std::unique_ptr<SandboxStoreDialog> SandboxStoreDialog::Open(const StoreProduct& product,
                                                             std::function<void(bool buy)> onAnswer) {
  Runtime* runtime = Runtime::Current();
  // The store takes null as a failed purchase, so the callback is not called here.
  if (runtime == nullptr || !runtime->IsMainThread()) return nullptr;
  constexpr std::array<float, 4> kInk{0.1f, 0.1f, 0.12f, 1};
  // A product without a title is shown by its ID.
  const std::string name = product.title.empty() ? product.productID : product.title;
  const nlohmann::json description = {
      {"name", kObjectName},
      {"components", {{{"type", "Canvas"}, {"sortingOrder", kSortingOrder}}}},
      {"children",
       {{{"name", "Dim"}, {"components", {Full(), Fill({0, 0, 0, 0.6f})}}},
        {{"name", "Panel"},
         {"components", {RectAt(0, 0, 900, 700), Fill({0.93f, 0.94f, 0.96f, 1})}},
         {"children",
          {{{"name", "Header"},
            {"components", {RectAt(0, 290, 900, 120), Fill({0.16f, 0.32f, 0.62f, 1})}},
            {"children", {{{"name", "Text"}, {"components", {Full(), Text("SANDBOX STORE", 52, {1, 1, 1, 1})}}}}}},
           {{"name", "Product"}, {"components", {RectAt(0, 140, 820, 90), Text(name, 50, kInk)}}},
           {{"name", "Price"}, {"components", {RectAt(0, 50, 820, 90), Text(Dollars(product.priceCents), 64, kInk)}}},
           {{"name", "Note"},
            {"components", {RectAt(0, -70, 820, 110), Text("Test purchase: no money is charged.", 38, kInk)}}},
           ButtonJson("Cancel", -200, "CANCEL", {0.45f, 0.45f, 0.5f, 1}),
           ButtonJson("Buy", 200, "BUY", {0.16f, 0.32f, 0.62f, 1})}}}}}};
  GameObject* built = runtime->BuildTemplate(description, kObjectName);
  if (built == nullptr) return nullptr;
  GameObject& root = runtime->Instantiate(*built);
  runtime->DiscardTemplate(*built);
  // A scene load must not take the question away, because the store refuses other purchases until
  // this one is answered.
  runtime->KeepAcrossLoads(root);
  std::unique_ptr<SandboxStoreDialog> dialog(new SandboxStoreDialog(root));
  // Shared by both buttons' listeners, so that whichever is clicked first empties it for the other
  // and the callback runs at most once.
  auto answer = std::make_shared<std::function<void(bool)>>(std::move(onAnswer));
  for (const auto& [child, buy] : {std::pair{"Panel/Buy", true}, std::pair{"Panel/Cancel", false}}) {
    GameObject* object = runtime->Find(std::string(kObjectName) + "/" + child);
    auto* button = object != nullptr ? object->GetComponent<platform::Button>() : nullptr;
    if (button == nullptr) continue;
    SandboxStoreDialog* self = dialog.get();
    // The binding is copied by name because C++17 lambdas cannot capture a structured binding
    // directly.
    button->onClick.AddListener([self, answer, buy = buy] {
      // Closed before answering, so the dialog is not used again after the callback, which is free
      // to replace it.
      self->Close();
      if (*answer) std::exchange(*answer, nullptr)(buy);
    });
  }
  return dialog;
}

SandboxStoreDialog::~SandboxStoreDialog() { Close(); }

void SandboxStoreDialog::Close() {
  GameObject* root = root_.get();
  Runtime* runtime = Runtime::Current();
  // After a click root_ is already empty, so the destructor's call finds nothing left to destroy.
  // Off the main thread the scene is not touched.
  if (root == nullptr || runtime == nullptr || !runtime->IsMainThread()) return;
  runtime->Destroy(*root);
  root_ = {};
}

}  // namespace platform
