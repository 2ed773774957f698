#pragma once
// Makes the 3D scene's components known to scene descriptions:
//   "Camera"          orthographic, fieldOfView, orthographicSize, nearClipPlane, farClipPlane,
//                     depth, clearFlags ("SolidColor", "Depth", "Nothing"), clearColor,
//                     cullingMask (a layer mask: bit n for layer n)
//   "Light"           color, intensity (directional, along the object's forward)
//   "MeshRenderer"    mesh (a MeshCache key: "Cube", "Quad" or "models/X.glb"), color, lit
//   "SpriteRenderer"  sprite (a SpriteAssets key), color, size ([w, h] world units), billboard
//   "BoxCollider"     center, size
//   "MeshCollider"    mesh (empty: the MeshRenderer's)
namespace platform {

class ComponentRegistry;

class Scene3DComponents {
 public:
  static void Register(ComponentRegistry& registry);
};

}  // namespace platform
