/*
 * Registers the 3D components by name and ties their JSON fields to members, so that scene
 * descriptions can fill them and clones can copy them. Plain members are bound by pointer. Camera
 * clear flags need a codec of their own, which maps names to enum values. The MeshRenderer's mesh
 * and material fields use hand-written read and copy functions, because the mesh has to go through
 * its setters and the material is a nested struct.
 */
#include "platform/render/Scene3DComponents.h"

#include <array>
#include <string_view>
#include <utility>

#include "platform/core/ComponentRegistry.h"
#include "platform/render/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Sprite.h"

namespace platform {

// The names accepted in scene descriptions; a new flag needs an entry here and a mention in the
// error text of Read.
constexpr std::array<std::pair<std::string_view, CameraClearFlags>, 3> kClearFlags{{
    {"SolidColor", CameraClearFlags::SolidColor},
    {"Depth", CameraClearFlags::Depth},
    {"Nothing", CameraClearFlags::Nothing},
}};

// Must stand before Register, whose clearFlags field uses this codec; a specialization has to be
// declared before its first use.
template <>
struct FieldCodec<CameraClearFlags> : FieldCopyByValue<CameraClearFlags> {
  static Status Read(const nlohmann::json& value, CameraClearFlags& out, FieldContext&) {
    if (value.is_string()) {
      for (const auto& [name, flags] : kClearFlags) {
        // The match is exact and case-sensitive: "Depth" is accepted, "depth" is not.
        if (value.get<std::string>() == name) {
          out = flags;
          return {};
        }
      }
    }
    // Reached by a value that is no string as well as by an unknown name; out keeps its former
    // value.
    return FieldTypeError("\"SolidColor\", \"Depth\" or \"Nothing\"");
  }
};

namespace {

// A field of the renderer's material, written on the renderer.
template <class V>
void MaterialField(ComponentTypeBuilder<MeshRenderer>& type, std::string name, V Material::*member) {
  // The member pointer is captured by value in both functions, so they stay valid after this call
  // returns.
  type.Field(
      std::move(name),
      [member](const nlohmann::json& v, MeshRenderer& r, FieldContext& c) {
        return FieldCodec<V>::Read(v, r.material.*member, c);
      },
      [member](const MeshRenderer& from, MeshRenderer& to, const CloneMap&) {
        to.material.*member = from.material.*member;
      });
}

}  // namespace

void Scene3DComponents::Register(ComponentRegistry& registry) {
  registry.Register<Camera>("Camera")
      .Field("orthographic", &Camera::orthographic)
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("depth", &Camera::depth)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("clearColor", &Camera::clearColor)
      .Field("cullingMask", &Camera::cullingMask);

  registry.Register<Light>("Light").Field("color", &Light::color).Field("intensity", &Light::intensity);

  auto meshRenderer = registry.Register<MeshRenderer>("MeshRenderer");
  meshRenderer.Field(
          "mesh",
          [](const nlohmann::json& v, MeshRenderer& r, FieldContext& c) {
            std::string key;
            Status s = FieldCodec<std::string>::Read(v, key, c);
            // Set only after a good read, so a value of the wrong type leaves the renderer's model
            // alone. Nothing is loaded yet; that waits for model().
            if (s) r.SetMesh(std::move(key));
            return s;
          },
          [](const MeshRenderer& from, MeshRenderer& to, const CloneMap&) {
            // A model handed over by code has no key: the clone shares it.
            if (from.mesh().empty()) {
              // With an empty key model() returns the stored pointer, possibly null, without a
              // cache lookup.
              to.SetModel(from.model());
            } else {
              // The clone gets the key alone and looks its model up when first needed.
              to.SetMesh(from.mesh());
            }
          });
  MaterialField(meshRenderer, "color", &Material::color);
  MaterialField(meshRenderer, "lit", &Material::lit);

  registry.Register<SpriteRenderer>("SpriteRenderer")
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("size", &SpriteRenderer::size)
      .Field("billboard", &SpriteRenderer::billboard);

  registry.Register<BoxCollider>("BoxCollider").Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
  registry.Register<MeshCollider>("MeshCollider").Field("mesh", &MeshCollider::mesh);
}

}  // namespace platform
