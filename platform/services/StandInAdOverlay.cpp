/*
 * Builds the ad's screen from a JSON description, plays the clip in it and reports once when the
 * player closes it. Open creates the objects, attaches the overlay component and wires the close
 * button to Close. OnUpdate watches the VideoPlayer and latches watchedToEnd_, which Close passes
 * to the callback. The parts are found by their path under kObjectName, so the names in the
 * description and in the lookups must match.
 */
#include "platform/services/StandInAdOverlay.h"

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/media/VideoImage.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace platform {
namespace {

constexpr const char* kPlaying = "AD (stand-in): watch to the end for the reward";
constexpr const char* kRewardEarned = "AD (stand-in): reward earned, close the ad";

nlohmann::json RectAt(std::array<float, 2> min, std::array<float, 2> max, std::array<float, 2> at,
                    std::array<float, 2> size) {
  return {{"type", "RectTransform"}, {"anchorMin", min}, {"anchorMax", max}, {"anchoredPosition", at},
          {"sizeDelta", size}};
}

}  // namespace

bool StandInAdOverlay::Open(std::shared_ptr<VideoClip> clip, bool rewarded, std::function<void(bool)> onClosed) {
  Runtime* runtime = Runtime::Current();
  // Both false returns come before onClosed is stored, so a caller that gets false hears nothing
  // more.
  if (runtime == nullptr || !runtime->IsMainThread()) return false;
  auto object = [](const std::string& name, nlohmann::json components, nlohmann::json children = nullptr) {
    nlohmann::json o = {{"name", name}, {"components", std::move(components)}};
    // Without children the key is left out rather than written as null.
    if (!children.is_null()) o["children"] = std::move(children);
    return o;
  };
  auto label = [](const std::string& text, float size, std::array<float, 4> colour) {
    return nlohmann::json{{"type", "Label"},       {"text", text},           {"fontSize", size}, {"color", colour},
                          {"alignment", "Center"}, {"verticalAlignment", "Middle"}};
  };
  auto image = [](std::array<float, 4> colour) { return nlohmann::json{{"type", "Image"}, {"color", colour}}; };
  // Anchors at opposite corners with no offset and no extra size: the rectangle fills its parent.
  const auto full = RectAt({0, 0}, {1, 1}, {0, 0}, {0, 0});
  nlohmann::json children = nlohmann::json::array();
  children.push_back(object("Backdrop", {full, image({0, 0, 0, 1})}));
  children.push_back(object("Video", {full, {{"type", "VideoPlayer"}}, {{"type", "VideoImage"}, {"color", {1, 1, 1, 1}}}}));
  // With a centred pivot the strip covers the top 120 units. Its text, shifted by -80 and narrowed
  // by 180, then runs from 10 units inside the left edge to 170 short of the right, clear of the
  // close button, which takes up 15 to 125 from the right. The explicit json::array keeps a single
  // child a list; a one-element braced list may be read as a plain copy.
  children.push_back(object("Caption", {RectAt({0, 1}, {1, 1}, {0, -60}, {0, 120}), image({0, 0, 0, 0.6f})},
                            nlohmann::json::array({object(
                                "Text", {RectAt({0, 0}, {1, 1}, {-80, 0}, {-180, 0}), label(kPlaying, 40, {1, 1, 1, 1})})})));
  children.push_back(object("Close",
                            {RectAt({1, 1}, {1, 1}, {-70, -60}, {110, 110}), image({0.9f, 0.9f, 0.9f, 1}), {{"type", "Button"}}},
                            nlohmann::json::array({object("Text", {full, label("X", 60, {0, 0, 0, 1})})})));
  const nlohmann::json description =
      object(kObjectName, nlohmann::json::array({{{"type", "Canvas"}, {"sortingOrder", kSortingOrder}}}),
             std::move(children));
  GameObject* built = runtime->BuildTemplate(description, kObjectName);
  if (built == nullptr) return false;
  GameObject& root = runtime->Instantiate(*built);
  runtime->DiscardTemplate(*built);
  // Lets the ad survive a scene load, so its close callback can still come.
  runtime->KeepAcrossLoads(root);
  auto& overlay = root.AddComponent<StandInAdOverlay>();
  overlay.onClosed_ = std::move(onClosed);
  overlay.rewarded_ = rewarded;
  if (auto* player = runtime->Find(std::string(kObjectName) + "/Video")->GetComponent<VideoPlayer>()) {
    player->clip = std::move(clip);
    player->Play();
  }
  // The listener holds a Ref rather than a raw pointer and checks it on each click, in case the
  // overlay is already gone.
  Ref<StandInAdOverlay> self(&overlay);
  if (auto* close = runtime->Find(std::string(kObjectName) + "/Close")->GetComponent<Button>()) {
    close->onClick.AddListener([self] {
      if (StandInAdOverlay* o = self.get()) o->Close();
    });
  }
  return true;
}

void StandInAdOverlay::OnUpdate() {
  GameObject* video = runtime().Find(std::string(kObjectName) + "/Video");
  const auto* player = video != nullptr ? video->GetComponent<VideoPlayer>() : nullptr;
  if (player == nullptr || watchedToEnd_) return;
  // Played to its end: it showed pictures and stopped by itself. A clip that never
  // shows one (it does not decode) earns nothing.
  if (player->isPlaying() || player->frameVersion() == 0) return;
  // Latched once, for interstitials too; from then on OnUpdate returns early. No reward is given
  // here: the flag just waits for Close.
  watchedToEnd_ = true;
  if (!rewarded_) return;
  if (GameObject* text = runtime().Find(std::string(kObjectName) + "/Caption/Text")) {
    if (auto* label = text->GetComponent<Label>()) label->SetText(kRewardEarned);
  }
}

void StandInAdOverlay::Close() {
  // The callback is moved out and the member emptied, so a second call to Close reports nothing.
  // The explicit null is needed because a moved-from std::function has an unspecified state.
  auto onClosed = std::move(onClosed_);
  onClosed_ = nullptr;
  runtime().Destroy(gameObject());
  if (onClosed) onClosed(watchedToEnd_);
}

}  // namespace platform
