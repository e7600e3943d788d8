// Drawing a UI rectangle through its object's local-to-screen matrix, on SDL's fast plain copy
// whenever the picture's size and tint allow. Internal to the engine.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/math.h"
#include "engine/render/blend_mode.h"
#include "engine/render/texture.h"
#include "engine/ui/turned_bake.h"

namespace engine {
class Texture;
}

namespace engine::detail {

// A scaled and tinted copy of a texture region, baked once the same look is drawn twice in a
// row (software scaling and tinting are slow; a plain copy is not). Assumes the source's pixels
// stay as they are. In a software renderer a turned look is baked at once (TurnedBake).
class BakedCopy {
 public:
  // The copy for this look, or null while the look is still changing.
  std::shared_ptr<Texture> Get(const std::shared_ptr<Texture>& source, RectInt region, int w, int h, Color tint);
  TurnedBake               turned;

 private:
  std::weak_ptr<Texture>   source_;
  RectInt                  region_;
  int                      w_ = 0, h_ = 0;
  std::uint32_t            tint_ = 0;
  int                      seen_ = 0;  // draws in a row with this look
  std::shared_ptr<Texture> baked_;
};

// Draws region of texture over local (the object's canvas units); m maps them to the screen.
// With bake, a scaled or tinted look that holds still is drawn from a baked copy.
void DrawUiQuad(const std::shared_ptr<Texture>& texture, RectInt region, Rect local, const Affine2& m, Color tint,
                BakedCopy* bake, BlendMode blend = BlendMode::Normal);
// Fills local with a colour.
void FillUiQuad(Rect local, const Affine2& m, Color color, BlendMode blend = BlendMode::Normal);

// The texture scaled to w x h (box filter down, bilinear up) and multiplied by tint; its pixels
// are made from the source when first needed and again after they were let go.
std::shared_ptr<Texture> BakeScaled(const std::shared_ptr<Texture>& source, RectInt region, int w, int h, Color tint);
// The same into pixels of the wanted size; the source keeps its pixels for the next reader.
void BakeScaledInto(const Texture& source, RectInt region, Color tint, PixelSpan out);

}  // namespace engine::detail
