#include "platform/ui/UiComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PersistentCallCodec.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiControls.h"

namespace platform {

namespace {

template <class G>
void GraphicFields(ComponentTypeBuilder<G>& type) {
  type.Field(
          "color",
          [](const nlohmann::json& v, G& g, FieldContext& c) {
            Color color;
            Status s = FieldCodec<Color>::Read(v, color, c);
            if (s) g.SetColor(color);
            return s;
          },
          [](const G& from, G& to, const CloneMap&) { to.SetColor(from.color()); })
      .Field("raycastTarget", &G::raycastTarget);
}

}  // namespace

void UiComponents::Register(ComponentRegistry& registry) {
  registry.Register<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta)
      .Field("pivot", &RectTransform::pivot);

  registry.Register<CanvasGroup>("CanvasGroup")
      .Field(
          "alpha",
          [](const nlohmann::json& v, CanvasGroup& g, FieldContext& c) {
            float alpha = 1.0f;
            Status s = FieldCodec<float>::Read(v, alpha, c);
            if (s) g.SetAlpha(alpha);
            return s;
          },
          [](const CanvasGroup& from, CanvasGroup& to, const CloneMap&) { to.SetAlpha(from.alpha()); })
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);

  auto image = registry.Register<Image>("Image");
  GraphicFields(image);
  image.Field("sprite", &Image::sprite).Field("preserveAspect", &Image::preserveAspect);

  auto label = registry.Register<Label>("Label");
  GraphicFields(label);
  label
      .Field(
          "text",
          [](const nlohmann::json& v, Label& l, FieldContext& c) {
            std::string text;
            Status s = FieldCodec<std::string>::Read(v, text, c);
            if (s) l.SetText(std::move(text));
            return s;
          },
          [](const Label& from, Label& to, const CloneMap&) { to.SetText(from.text()); })
      .Field(
          "fontSize",
          [](const nlohmann::json& v, Label& l, FieldContext& c) {
            float size = 0;
            Status s = FieldCodec<float>::Read(v, size, c);
            if (s) l.SetFontSize(size);
            return s;
          },
          [](const Label& from, Label& to, const CloneMap&) { to.SetFontSize(from.fontSize()); })
      .Field(
          "richText",
          [](const nlohmann::json& v, Label& l, FieldContext& c) {
            bool on = true;
            Status s = FieldCodec<bool>::Read(v, on, c);
            if (s) l.SetRichText(on);
            return s;
          },
          [](const Label& from, Label& to, const CloneMap&) { to.SetRichText(from.richText()); })
      .Field("font", &Label::font);

  registry.Register<Button>("Button")
      .Field("interactable", &Button::interactable)
      .Field(
          "onClick",
          [](const nlohmann::json& v, Button& b, FieldContext& c) {
            return FieldCodec<std::vector<PersistentCall>>::Read(v, b.onClick.persistentCalls(), c);
          },
          [](const Button& from, Button& to, const CloneMap& map) {
            FieldCodec<std::vector<PersistentCall>>::Copy(from.onClick.persistentCalls(), to.onClick.persistentCalls(),
                                                          map);
          });

  registry.Register<EventTrigger>("EventTrigger");
  UiControls::Register(registry);
}

}  // namespace platform
