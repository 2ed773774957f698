/*
 * Binds the names used in scene descriptions to members of the canvas components, so a JSON value
 * can be read into a component and a component's values copied to a clone. Register gives the
 * registry one builder per type: plain members go in as member pointers, values with a getter and
 * setter go through PropertyField, and enumerations go through EnumField with a name table. It
 * ends by handing the same registry to UiControls, so one call covers both sets.
 */
#include "platform/ui/UiComponents.h"

#include "platform/core/ComponentRegistry.h"
#include <array>
#include <utility>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Mask.h"
#include "platform/ui/PersistentCallCodec.h"
#include "platform/ui/PropertyField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiControls.h"

namespace platform {

namespace {

// An enumeration written by its name.
template <class C, class E, std::size_t N>
void EnumField(ComponentTypeBuilder<C>& type, std::string name, E C::*member,
               const std::array<std::pair<E, const char*>, N>& names) {
  // The table is captured by value, so the reader keeps its own copy after this call returns. The
  // error text is built during the search: with kOverflows, the value "Wrap" matches neither row
  // and the error lists one of "Overflow", "Truncate". A value that is not a string ends the same
  // way, and the member keeps what it had.
  type.Field(
      std::move(name),
      [member, names](const nlohmann::json& v, C& c, FieldContext&) -> Status {
        std::string expected;
        for (const auto& [value, text] : names) {
          if (v.is_string() && v.get<std::string>() == text) {
            c.*member = value;
            return {};
          }
          expected += expected.empty() ? std::string("one of \"") + text + "\"" : std::string(", \"") + text + "\"";
        }
        return FieldTypeError(expected);
      },
      [member](const C& from, C& to, const CloneMap&) { to.*member = from.*member; });
}

// The array length must equal the number of rows: a spare slot would hold a null text, which
// EnumField must not compare with a string. Scenes spell these names, so renaming one makes scenes
// that use the old name fail to read.
constexpr std::array<std::pair<ImageType, const char*>, 3> kImageTypes{
    {{ImageType::Simple, "Simple"}, {ImageType::Sliced, "Sliced"}, {ImageType::Filled, "Filled"}}};
constexpr std::array<std::pair<FillMethod, const char*>, 2> kFillMethods{
    {{FillMethod::Horizontal, "Horizontal"}, {FillMethod::Vertical, "Vertical"}}};
constexpr std::array<std::pair<TextAlignment, const char*>, 3> kAlignments{
    {{TextAlignment::Left, "Left"}, {TextAlignment::Center, "Center"}, {TextAlignment::Right, "Right"}}};
constexpr std::array<std::pair<VerticalAlignment, const char*>, 3> kVerticalAlignments{
    {{VerticalAlignment::Top, "Top"}, {VerticalAlignment::Middle, "Middle"}, {VerticalAlignment::Bottom, "Bottom"}}};
constexpr std::array<std::pair<TextOverflow, const char*>, 2> kOverflows{
    {{TextOverflow::Overflow, "Overflow"}, {TextOverflow::Truncate, "Truncate"}}};
constexpr std::array<std::pair<CanvasRenderMode, const char*>, 2> kRenderModes{
    {{CanvasRenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"}, {CanvasRenderMode::WorldSpace, "WorldSpace"}}};

template <class G>
void GraphicFields(ComponentTypeBuilder<G>& type) {
  // The colour is registered with its getter and setter, while raycastTarget is bound as a plain
  // member. G has to offer these names, as Image and Label do.
  PropertyField<Color>(type, "color", &G::color, &G::SetColor);
  type.Field("raycastTarget", &G::raycastTarget);
}

}  // namespace

void UiComponents::Register(ComponentRegistry& registry) {
  registry.Register<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta)
      .Field("pivot", &RectTransform::pivot);

  auto group = registry.Register<CanvasGroup>("CanvasGroup");
  PropertyField<float>(group, "alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha);
  group.Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);

  auto canvas = registry.Register<Canvas>("Canvas");
  EnumField(canvas, "renderMode", &Canvas::renderMode, kRenderModes);
  canvas.Field("sortingOrder", &Canvas::sortingOrder).Field("referenceResolution", &Canvas::referenceResolution);

  registry.Register<Mask>("Mask");

  auto image = registry.Register<Image>("Image");
  GraphicFields(image);
  image
      .Field("sprite", &Image::sprite)  // one that does not load is logged; the image keeps its tint
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("fillOrigin", &Image::fillOrigin);
  PropertyField<float>(image, "fillAmount", &Image::fillAmount, &Image::SetFillAmount);
  // The scene says imageType where the member is called type.
  EnumField(image, "imageType", &Image::type, kImageTypes);
  EnumField(image, "fillMethod", &Image::fillMethod, kFillMethods);

  auto label = registry.Register<Label>("Label");
  GraphicFields(label);
  PropertyField<std::string>(label, "text", &Label::text, &Label::SetText);
  PropertyField<float>(label, "fontSize", &Label::fontSize, &Label::SetFontSize);
  PropertyField<bool>(label, "richText", &Label::richText, &Label::SetRichText);
  label.Field("font", &Label::font)
      .Field("wordWrap", &Label::wordWrap);
  EnumField(label, "alignment", &Label::alignment, kAlignments);
  EnumField(label, "verticalAlignment", &Label::verticalAlignment, kVerticalAlignments);
  EnumField(label, "overflow", &Label::overflow, kOverflows);

  registry.Register<Button>("Button")
      .Field("interactable", &Button::interactable)
      .Field(
          "onClick",
          [](const nlohmann::json& v, Button& b, FieldContext& c) {
            // The calls live inside the event, so a pointer to a Button member cannot reach them;
            // the codec is called by hand on the list instead.
            return FieldCodec<std::vector<PersistentCall>>::Read(v, b.onClick.persistentCalls(), c);
          },
          [](const Button& from, Button& to, const CloneMap& map) {
            // The clone map goes along because a call names a target object. EnumField can ignore
            // it, since an enumeration value refers to no object.
            FieldCodec<std::vector<PersistentCall>>::Copy(from.onClick.persistentCalls(), to.onClick.persistentCalls(),
                                                          map);
          });

  registry.Register<EventTrigger>("EventTrigger");
  UiControls::Register(registry);
}

}  // namespace platform
