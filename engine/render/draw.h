// Low-level drawing on the screen for draw layers (the UI). Call it only from a layer's Draw.
// Screen points: pixels, origin at the bottom-left, y up.
#pragma once
#include "engine/core/math.h"
#include "engine/render/blend_mode.h"

namespace engine {

class Texture;
class Sprite;

struct DrawOptions {
  Color     tint{1, 1, 1, 1};     // white draws fastest: tinting is slow in software
  BlendMode blend    = BlendMode::Normal;
  float     rotation = 0;         // degrees, counter-clockwise, about the pivot
  Vec2      pivot{0.5f, 0.5f};    // normalized in the screen rectangle, from its bottom-left
  bool      flipX = false, flipY = false;
};

class ScreenDraw {
 public:
  // Draws region (texture pixels, y up) of texture stretched over screenRect.
  static void DrawTexture(const Texture& texture, RectInt region, Rect screenRect, const DrawOptions& options = {});
  static void DrawSprite(const Sprite& sprite, Rect screenRect, const DrawOptions& options = {});
  // Draws region over the rectangle local (any units) mapped to the screen by localToScreen:
  // the turn is read off the picture's up axis, mirrors from the matrix's sign (a half turn
  // is drawn as both mirrors), and a shear is dropped. options' rotation and flips are set.
  static void DrawTextureMapped(const Texture& texture, RectInt region, Rect local, const Affine2& localToScreen,
                                DrawOptions options = {});
  static void FillRect(Rect screenRect, Color color, BlendMode blend = BlendMode::Normal);

  // Clipping: drawing is limited to the intersection of every pushed rectangle.
  static void PushClip(Rect screenRect);
  static void PopClip();
};

}  // namespace engine
