// Orthographic camera: shows orthographicSize world units above and below its position.
// Cameras draw in ascending depth; the one with the lowest depth among those that draw on the
// screen is the main camera. A camera with a targetTexture draws into that texture instead,
// before the screen's cameras, with the screen's mapping (so make the texture screen-sized);
// show the texture with a RawImage.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Texture;

class Camera : public Component {
  ENGINE_COMPONENT(Camera)
 public:
  enum class Clear { SolidColor, Nothing };

  float    orthographicSize = 5;            // half the visible height, in world units
  Color    backgroundColor{0.19f, 0.30f, 0.47f, 1};
  Clear    clearFlags = Clear::SolidColor;
  int      depth      = 0;
  unsigned cullingMask = ~0u;               // layers it draws (bit per layer)
  std::shared_ptr<Texture> targetTexture;   // null: the screen; else a Texture::CreateRenderTarget

  // Screen points: pixels, origin bottom-left.
  Vec2  WorldToScreenPoint(Vec3 world) const;
  Vec3  ScreenToWorldPoint(Vec2 screen) const;  // z of the camera
  float pixelsPerUnit() const;                  // screen pixels per world unit
  Rect  worldBounds() const;                    // what it shows

  static Camera* main();                         // null when none draws on the screen
  static const std::vector<Camera*>& all();      // active cameras in drawing order

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
