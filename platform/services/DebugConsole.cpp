/*
 * Builds the console's whole object tree from one JSON description, then keeps its labels in step
 * with the log. Open finds the scroll view, the content and the line labels by their paths in that
 * tree, so the names in ConsoleDescription and the paths in Open must match. Each frame OnUpdate
 * compares the log's running count with the count last shown and calls Refresh when they differ.
 * Refresh reuses the labels made at the start and creates none.
 */
#include "platform/services/DebugConsole.h"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace platform {
namespace {

// The size is added to the span between the anchors, so with anchors {0, 0} to {1, 1} it is a
// difference from the parent's size: -40 by -160 leaves the panel a margin of 20 at each side and
// 80 above and below.
nlohmann::json RectJson(std::array<float, 2> anchorMin, std::array<float, 2> anchorMax, std::array<float, 2> position,
                    std::array<float, 2> size, std::array<float, 2> pivot = {0.5f, 0.5f}) {
  return {{"type", "RectTransform"}, {"anchorMin", anchorMin}, {"anchorMax", anchorMax},
          {"anchoredPosition", position}, {"sizeDelta", size}, {"pivot", pivot}};
}
nlohmann::json Full() { return RectJson({0, 0}, {1, 1}, {0, 0}, {0, 0}); }
nlohmann::json Fill(std::array<float, 4> colour) { return {{"type", "Image"}, {"color", colour}}; }
nlohmann::json Text(const std::string& text, float size, const char* alignment) {
  return {{"type", "Label"}, {"text", text}, {"fontSize", size}, {"color", {1, 1, 1, 1}}, {"alignment", alignment},
          {"verticalAlignment", "Middle"}, {"richText", false}, {"wordWrap", false}, {"overflow", "Truncate"},
          {"raycastTarget", false}};
}

Color LevelColour(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return {0.6f, 0.6f, 0.65f, 1};
    case LogLevel::Info: return {0.92f, 0.92f, 0.92f, 1};
    case LogLevel::Warning: return {1.0f, 0.82f, 0.3f, 1};
    case LogLevel::Error: return {1.0f, 0.38f, 0.35f, 1};
  }
  // Reached only by a value outside the enumerators.
  return {1, 1, 1, 1};
}

// Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on "[" + std::string in Release.
std::string LineText(const LogLine& line) {
  std::string text = "[";
  text += LogLevelName(line.level);
  text += "] ";
  text += line.text;
  return text;
}

nlohmann::json ConsoleDescription() {
  nlohmann::json lines = nlohmann::json::array();
  // One label for each line the log can keep, made up front so that Refresh only has to fill and
  // show them. Row i hangs from the top of the content at -34 * i: row 0 at 0, row 3 at -102.
  for (std::size_t i = 0; i < Log::kRecentLines; ++i) {
    // Top-anchored rows; the ones without a line stay hidden.
    lines.push_back({{"name", "Line" + std::to_string(i)},
                     {"active", false},
                     {"components",
                      {RectJson({0, 1}, {1, 1}, {0, -DebugConsole::kLineHeight * static_cast<float>(i)},
                            {-24, DebugConsole::kLineHeight}, {0.5f, 1}),
                       Text("", 24, "Left")}}});
  }
  // The header takes the panel's top 110 units. The view stretches over the panel but is 110 less
  // in height and moved down by 55, so its top edge lies 110 down and its bottom edge meets the
  // panel's. A change to the header's height needs both numbers changed.
  return {
      {"name", DebugConsole::kObjectName},
      {"components", {{{"type", "Canvas"}, {"sortingOrder", DebugConsole::kSortingOrder}}}},
      {"children",
       {{{"name", "Dim"}, {"components", {Full(), Fill({0, 0, 0, 0.55f})}}},
        {{"name", "Panel"},
         {"components", {RectJson({0, 0}, {1, 1}, {0, 0}, {-40, -160}), Fill({0.05f, 0.06f, 0.09f, 0.94f})}},
         {"children",
          {{{"name", "Header"},
            {"components", {RectJson({0, 1}, {1, 1}, {0, 0}, {0, 110}, {0.5f, 1}), Fill({0.18f, 0.2f, 0.28f, 1})}},
            {"children",
             {{{"name", "Title"}, {"components", {RectJson({0, 0}, {1, 1}, {30, 0}, {-60, 0}), Text("DEBUG CONSOLE", 44, "Left")}}},
              {{"name", "Close"},
               {"components", {RectJson({1, 0.5f}, {1, 0.5f}, {-20, 0}, {220, 84}, {1, 0.5f}), Fill({0.7f, 0.22f, 0.2f, 1}),
                               {{"type", "Button"}}}},
               {"children", {{{"name", "Text"}, {"components", {Full(), Text("CLOSE", 38, "Center")}}}}}}}}},
           {{"name", "View"},
            {"components",
             {RectJson({0, 0}, {1, 1}, {0, -55}, {0, -110}), Fill({0, 0, 0, 0.35f}), {{"type", "Mask"}},
              {{"type", "ScrollRect"}, {"horizontal", false}, {"movementType", "Clamped"}, {"inertia", false}}}},
            {"children",
             {{{"name", "Content"}, {"components", {RectJson({0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1})}},
               {"children", lines}}}}}}}}}}};
}

}  // namespace

DebugConsole* DebugConsole::Open() {
  if (DebugConsole* open = current_.get()) return open;
  Runtime* runtime = Runtime::Current();
  if (runtime == nullptr || !runtime->IsMainThread()) return nullptr;
  GameObject* built = runtime->BuildTemplate(ConsoleDescription(), kObjectName);
  if (built == nullptr) return nullptr;
  GameObject& root = runtime->Instantiate(*built);
  // The template served for this one copy only.
  runtime->DiscardTemplate(*built);
  runtime->KeepAcrossLoads(root);
  DebugConsole& console = root.AddComponent<DebugConsole>();
  current_ = &console;
  if (Transform* view = root.transform().Find("Panel/View")) {
    console.scroll_ = view->gameObject().GetComponent<ScrollRect>();
  }
  if (Transform* content = root.transform().Find("Panel/View/Content")) {
    console.content_ = content->gameObject().GetComponent<RectTransform>();
    for (std::size_t i = 0; i < content->childCount(); ++i) {
      console.lines_.push_back(content->GetChild(i).gameObject().GetComponent<Label>());
    }
  }
  // The description gives the ScrollRect no content, so the two are linked here, before Refresh
  // first uses the scroll position.
  if (console.scroll_) console.scroll_->content = console.content_;
  if (Transform* close = root.transform().Find("Panel/Header/Close")) {
    if (auto* button = close->gameObject().GetComponent<Button>()) {
      // Holds a Ref and asks it at each click, so a click that finds the console gone does
      // nothing.
      button->onClick.AddListener([self = Ref<DebugConsole>(&console)] {
        if (DebugConsole* console = self.get()) console->Close();
      });
    }
  }
  Log::Info("debug console opened");
  console.Refresh(true);
  return &console;
}

void DebugConsole::Close() {
  // Emptied at once, so that an Open after this builds a new console instead of returning the one
  // being destroyed.
  if (current_ == this) current_ = {};
  runtime().Destroy(gameObject());
}

std::vector<std::string> DebugConsole::ShownLines() const {
  std::vector<std::string> shown;
  for (const Ref<Label>& line : lines_) {
    // A hidden row keeps the text it last showed, so the active flag decides, not the text.
    if (Label* label = line.get(); label != nullptr && label->gameObject().activeSelf()) shown.push_back(label->text());
  }
  return shown;
}

void DebugConsole::OnUpdate() {
  if (Log::RecentWritten() != shownWritten_) Refresh(false);
}

void DebugConsole::Refresh(bool toNewest) {
  // The count first: a line written meanwhile is shown next frame.
  shownWritten_ = Log::RecentWritten();
  const std::vector<LogLine> recent = Log::Recent();
  // Following the newest lines unless the reader scrolled up to older ones.
  const bool atBottom = toNewest || !scroll_ || scroll_->verticalNormalizedPosition() <= 0.001f;
  // Rows and lines are matched by index, oldest first. With 3 recent lines, rows 0 to 2 are
  // filled, the others are hidden and the content becomes 102 high.
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    Label* label = lines_[i].get();
    if (label == nullptr) continue;
    const bool used = i < recent.size();
    label->gameObject().SetActive(used);
    if (!used) continue;
    label->SetText(LineText(recent[i]));
    label->SetColor(LevelColour(recent[i].level));
  }
  if (RectTransform* content = content_.get()) {
    // The scroll position is relative to the content's height, so atBottom is read before this
    // change and the position is set after it; 0 then means the bottom of the new height.
    content->sizeDelta.y = kLineHeight * static_cast<float>(recent.size());
  }
  if (atBottom && scroll_) scroll_->SetVerticalNormalizedPosition(0.0f);
}

}  // namespace platform
