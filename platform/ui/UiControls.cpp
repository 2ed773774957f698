/*
 * Binds the JSON names of the interactive and layout controls to their members, for reading scenes
 * and for cloning. Each enumeration gets a FieldCodec specialisation that passes its name table to
 * NamedEnumCodec and inherits copying from FieldCopyByValue. Register can then list enumeration
 * members with a plain Field call, and the member's type picks the codec. The specialisations must
 * stay above Register, since C++ requires a specialisation to be declared before the first use
 * that would instantiate it. RowFields and EventField cover fields that several controls share.
 */
#include "platform/ui/UiControls.h"

#include <array>
#include <string_view>
#include <utility>

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/PersistentCallCodec.h"
#include "platform/ui/PropertyField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace platform {

// Enumerations are written by name.
template <class E, std::size_t N>
struct NamedEnumCodec {
  using Names = std::array<std::pair<E, std::string_view>, N>;
  // Compares the value with the names in table order and stops at the first match, so out changes
  // on success alone. Matching is exact, including case: "elastic" does not match "Elastic". When
  // nothing matches, or the value is not a string, the loop has passed the whole table and
  // expected holds the full list, such as one of "Permanent", "AutoHide".
  static Status Read(const nlohmann::json& value, E& out, const Names& names) {
    std::string expected;
    for (const auto& [e, name] : names) {
      if (value.is_string() && value.get<std::string>() == name) {
        out = e;
        return {};
      }
      expected += (expected.empty() ? "one of \"" : ", \"") + std::string(name) + "\"";
    }
    return FieldTypeError(expected);
  }
};

// A new direction needs a row here, a larger array length and the same number in the codec below.
// If the two numbers differ the code does not compile; if the length exceeds the rows, the spare
// entry has a blank name that also turns up in the error list.
constexpr std::array<std::pair<SlideDirection, std::string_view>, 4> kDirections{{
    {SlideDirection::LeftToRight, "LeftToRight"},
    {SlideDirection::RightToLeft, "RightToLeft"},
    {SlideDirection::BottomToTop, "BottomToTop"},
    {SlideDirection::TopToBottom, "TopToBottom"},
}};
constexpr std::array<std::pair<MovementType, std::string_view>, 3> kMovements{{
    {MovementType::Unrestricted, "Unrestricted"},
    {MovementType::Elastic, "Elastic"},
    {MovementType::Clamped, "Clamped"},
}};
constexpr std::array<std::pair<ContentType, std::string_view>, 3> kContentTypes{{
    {ContentType::Standard, "Standard"},
    {ContentType::EmailAddress, "EmailAddress"},
    {ContentType::Password, "Password"},
}};
constexpr std::array<std::pair<ScrollbarVisibility, std::string_view>, 2> kVisibilities{{
    {ScrollbarVisibility::Permanent, "Permanent"},
    {ScrollbarVisibility::AutoHide, "AutoHide"},
}};

// The context is unused because a name is resolved from the table alone, with no object or asset
// to look up.
template <>
struct FieldCodec<SlideDirection> : FieldCopyByValue<SlideDirection> {
  static Status Read(const nlohmann::json& v, SlideDirection& out, FieldContext&) {
    return NamedEnumCodec<SlideDirection, 4>::Read(v, out, kDirections);
  }
};
template <>
struct FieldCodec<MovementType> : FieldCopyByValue<MovementType> {
  static Status Read(const nlohmann::json& v, MovementType& out, FieldContext&) {
    return NamedEnumCodec<MovementType, 3>::Read(v, out, kMovements);
  }
};
template <>
struct FieldCodec<ScrollbarVisibility> : FieldCopyByValue<ScrollbarVisibility> {
  static Status Read(const nlohmann::json& v, ScrollbarVisibility& out, FieldContext&) {
    return NamedEnumCodec<ScrollbarVisibility, 2>::Read(v, out, kVisibilities);
  }
};

template <>
struct FieldCodec<ContentType> : FieldCopyByValue<ContentType> {
  static Status Read(const nlohmann::json& v, ContentType& out, FieldContext&) {
    return NamedEnumCodec<ContentType, 3>::Read(v, out, kContentTypes);
  }
};

constexpr std::array<std::pair<TextAnchor, std::string_view>, 9> kAnchors{{
    {TextAnchor::UpperLeft, "UpperLeft"},     {TextAnchor::UpperCenter, "UpperCenter"},
    {TextAnchor::UpperRight, "UpperRight"},   {TextAnchor::MiddleLeft, "MiddleLeft"},
    {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
    {TextAnchor::LowerLeft, "LowerLeft"},     {TextAnchor::LowerCenter, "LowerCenter"},
    {TextAnchor::LowerRight, "LowerRight"},
}};
constexpr std::array<std::pair<GridAxis, std::string_view>, 2> kGridAxes{{
    {GridAxis::Horizontal, "Horizontal"},
    {GridAxis::Vertical, "Vertical"},
}};
constexpr std::array<std::pair<GridConstraint, std::string_view>, 3> kConstraints{{
    {GridConstraint::Flexible, "Flexible"},
    {GridConstraint::FixedColumnCount, "FixedColumnCount"},
    {GridConstraint::FixedRowCount, "FixedRowCount"},
}};
constexpr std::array<std::pair<FitMode, std::string_view>, 3> kFitModes{{
    {FitMode::Unconstrained, "Unconstrained"},
    {FitMode::MinSize, "MinSize"},
    {FitMode::PreferredSize, "PreferredSize"},
}};

// Serves childAlignment in the row, column and grid layouts, so a change to the anchor names
// reaches all three.
template <>
struct FieldCodec<TextAnchor> : FieldCopyByValue<TextAnchor> {
  static Status Read(const nlohmann::json& v, TextAnchor& out, FieldContext&) {
    return NamedEnumCodec<TextAnchor, 9>::Read(v, out, kAnchors);
  }
};
template <>
struct FieldCodec<GridAxis> : FieldCopyByValue<GridAxis> {
  static Status Read(const nlohmann::json& v, GridAxis& out, FieldContext&) {
    return NamedEnumCodec<GridAxis, 2>::Read(v, out, kGridAxes);
  }
};
template <>
struct FieldCodec<GridConstraint> : FieldCopyByValue<GridConstraint> {
  static Status Read(const nlohmann::json& v, GridConstraint& out, FieldContext&) {
    return NamedEnumCodec<GridConstraint, 3>::Read(v, out, kConstraints);
  }
};
template <>
struct FieldCodec<FitMode> : FieldCopyByValue<FitMode> {
  static Status Read(const nlohmann::json& v, FitMode& out, FieldContext&) {
    return NamedEnumCodec<FitMode, 3>::Read(v, out, kFitModes);
  }
};
// Padding as [left, right, top, bottom].
template <>
struct FieldCodec<RectOffset> : FieldCopyByValue<RectOffset> {
  // Expects exactly four numbers in the order given by the error text: [8, 8, 4, 2] means 8 on the
  // left and right, 4 at the top and 2 at the bottom. A single number or a shorter list is
  // refused, not spread over the sides.
  static Status Read(const nlohmann::json& v, RectOffset& out, FieldContext&) {
    if (!v.is_array() || v.size() != 4) return FieldTypeError("[left, right, top, bottom]");
    // The items are checked before they are converted, because get<float>() throws on a string or
    // null. The result is assigned after the whole list has passed, so a refused value leaves the
    // old padding in place.
    for (const auto& item : v) {
      if (!item.is_number()) return FieldTypeError("[left, right, top, bottom]");
    }
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
    return {};
  }
};

namespace {

// Adds to the caller's builder, so the horizontal and vertical groups get identical field names. G
// must have each of these members; a missing one stops the build.
template <class G>
void RowFields(ComponentTypeBuilder<G>& type) {
  type.Field("padding", &G::padding)
      .Field("childAlignment", &G::childAlignment)
      .Field("spacing", &G::spacing)
      .Field("childControlWidth", &G::childControlWidth)
      .Field("childControlHeight", &G::childControlHeight)
      .Field("childForceExpandWidth", &G::childForceExpandWidth)
      .Field("childForceExpandHeight", &G::childForceExpandHeight);
}

// The scene calls of a control's value-change event.
template <class C, class Event>
void EventField(ComponentTypeBuilder<C>& type, Event C::*event, std::string name = "onValueChanged") {
  // Event is deduced from the member pointer, so one template serves events of different types.
  // Both lambdas go through persistentCalls(), since the calls sit inside the event. A control
  // with several events must give each its own name, as InputField does with onEndEdit and
  // onSubmit.
  type.Field(
      std::move(name),
      [event](const nlohmann::json& v, C& c, FieldContext& context) {
        return FieldCodec<std::vector<PersistentCall>>::Read(v, (c.*event).persistentCalls(), context);
      },
      [event](const C& from, C& to, const CloneMap& map) {
        // The clone map is passed on because the calls refer to target objects.
        FieldCodec<std::vector<PersistentCall>>::Copy((from.*event).persistentCalls(), (to.*event).persistentCalls(), map);
      });
}

}  // namespace

// A builder is kept in a variable where a helper such as EventField still has to add to it after
// the chain. Types that need no helper are registered in one expression.
void UiControls::Register(ComponentRegistry& registry) {
  auto toggle = registry.Register<Toggle>("Toggle");
  toggle.Field("interactable", &Toggle::interactable)
      .Field("isOn", &Toggle::isOn_)
      .Field("graphic", &Toggle::graphic)
      .Field("group", &Toggle::group_);
  EventField(toggle, &Toggle::onValueChanged);

  registry.Register<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);

  auto slider = registry.Register<Slider>("Slider");
  // Several scene names differ from the members they fill: minValue goes to min_, maxValue to max_
  // and wholeNumbers to whole_.
  slider.Field("interactable", &Slider::interactable)
      .Field("minValue", &Slider::min_)
      .Field("maxValue", &Slider::max_)
      .Field("wholeNumbers", &Slider::whole_)
      .Field("value", &Slider::value_)
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("direction", &Slider::direction);
  EventField(slider, &Slider::onValueChanged);

  auto bar = registry.Register<Scrollbar>("Scrollbar");
  bar.Field("interactable", &Scrollbar::interactable)
      .Field("value", &Scrollbar::value_)
      .Field("size", &Scrollbar::size_)
      .Field("handleRect", &Scrollbar::handleRect)
      .Field("direction", &Scrollbar::direction);
  EventField(bar, &Scrollbar::onValueChanged);

  auto scroll = registry.Register<ScrollRect>("ScrollRect");
  // The two scrollbar references fill horizontalBar_ and verticalBar_, while their visibility
  // settings are read by name from kVisibilities.
  scroll.Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("elasticity", &ScrollRect::elasticity)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
      .Field("horizontalScrollbar", &ScrollRect::horizontalBar_)
      .Field("verticalScrollbar", &ScrollRect::verticalBar_)
      .Field("horizontalScrollbarVisibility", &ScrollRect::horizontalScrollbarVisibility)
      .Field("verticalScrollbarVisibility", &ScrollRect::verticalScrollbarVisibility);
  EventField(scroll, &ScrollRect::onValueChanged);

  auto field = registry.Register<InputField>("InputField");
  field.Field("interactable", &InputField::interactable)
      .Field("readOnly", &InputField::readOnly)
      .Field("textComponent", &InputField::textComponent)
      .Field("placeholder", &InputField::placeholder)
      .Field("contentType", &InputField::contentType)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("maskCharacter", &InputField::maskCharacter)
      .Field("selectionColor", &InputField::selectionColor)
      .Field("caretWidth", &InputField::caretWidth)
      .Field("caretBlinkRate", &InputField::caretBlinkRate)
      .Field(
          "text",
          [](const nlohmann::json& v, InputField& f, FieldContext& c) {
            // The string is read into a local and then offered to the field, which may refuse it.
            // A failed read keeps the codec's own error and does not touch the field; a refused
            // text becomes a type error that mentions UTF-8. Cloning uses the same setter, so both
            // paths go through the variant that does not notify.
            std::string text;
            Status s = FieldCodec<std::string>::Read(v, text, c);
            if (s && !f.SetTextWithoutNotify(text)) s = FieldTypeError("text in UTF-8");
            return s;
          },
          [](const InputField& from, InputField& to, const CloneMap&) { to.SetTextWithoutNotify(from.text()); });
  // The scene's caretColor is what the class calls color.
  PropertyField<Color>(field, "caretColor", &InputField::color, &InputField::SetColor);
  EventField(field, &InputField::onValueChanged);
  EventField(field, &InputField::onEndEdit, "onEndEdit");
  EventField(field, &InputField::onSubmit, "onSubmit");

  auto row = registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  RowFields(row);
  auto column = registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
  RowFields(column);
  // The grid lists padding and childAlignment itself, because RowFields would also ask for the
  // childControl and childForceExpand members.
  registry.Register<GridLayoutGroup>("GridLayoutGroup")
      .Field("padding", &GridLayoutGroup::padding)
      .Field("childAlignment", &GridLayoutGroup::childAlignment)
      .Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("startAxis", &GridLayoutGroup::startAxis)
      .Field("constraint", &GridLayoutGroup::constraint)
      .Field("constraintCount", &GridLayoutGroup::constraintCount);
  registry.Register<ContentSizeFitter>("ContentSizeFitter")
      .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
      .Field("verticalFit", &ContentSizeFitter::verticalFit);
  registry.Register<LayoutElement>("LayoutElement")
      .Field("ignoreLayout", &LayoutElement::ignoreLayout)
      .Field("minWidth", &LayoutElement::minWidth)
      .Field("minHeight", &LayoutElement::minHeight)
      .Field("preferredWidth", &LayoutElement::preferredWidth)
      .Field("preferredHeight", &LayoutElement::preferredHeight)
      .Field("flexibleWidth", &LayoutElement::flexibleWidth)
      .Field("flexibleHeight", &LayoutElement::flexibleHeight);
}

}  // namespace platform
