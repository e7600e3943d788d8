/*
 * Draws a text as one cached picture. DrawGraphic calls Rebuild, which condenses everything that
 * shapes the picture into a Key and renders again only when that differs from the cached one.
 * Measuring for layout is separate: preferredSize keeps its own small cache and works in canvas
 * units, without the canvas's scale.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/text_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

int Px(float v) { return int(std::lround(v)); }

TextAlign ToTextAlign(Alignment a) { return static_cast<TextAlign>(int(a)); }  // same order

}  // namespace

// usedPixelSize is left out because a fresh key has 0 there until Rebuild fills it in. A new field
// that affects the picture must be compared here, or changing it leaves the old picture up.
bool Text::Key::SameLook(const Key& o) const {
  return text == o.text && pixelSize == o.pixelSize && minPixelSize == o.minPixelSize && outline == o.outline &&
         boxW == o.boxW && boxH == o.boxH && color == o.color && outlineColor == o.outlineColor &&
         alignment == o.alignment && wrap == o.wrap && bestFit == o.bestFit && bold == o.bold &&
         lineSpacing == o.lineSpacing;
}

Text::Key Text::CurrentKey() const {
  // The canvas's scale, not the object's own: a pulsing button must not set its text anew
  // every frame.
  Canvas* c     = canvas();
  float   scale = c ? c->currentScale() : 1.0f;
  Rect    r     = rectTransform().rect();
  Key     k;
  k.text         = text;
  // Rounding to whole pixels lets tiny changes of scale or size reuse the picture: at scale 1.5 a
  // fontSize of 32 gives 48, and 32.1 does too.
  k.pixelSize    = std::max(1, Px(fontSize * scale));
  k.minPixelSize = std::max(1, Px(minFontSize * scale));
  k.outline      = std::max(0, Px(outline * scale));
  k.boxW         = Px(r.w * scale);
  k.boxH         = Px(r.h * scale);
  k.color        = Texture::ToArgb(color);
  k.outlineColor = Texture::ToArgb(outlineColor);
  k.alignment    = alignment;
  k.wrap         = wrap;
  k.bestFit      = bestFit;
  k.bold         = bold;
  k.lineSpacing  = lineSpacing;
  return k;
}

const std::shared_ptr<Texture>& Text::Rebuild() {
  Key k = CurrentKey();
  if (hasCache_ && k.SameLook(cacheKey_)) return cached_;
  cached_   = nullptr;
  // Set even when nothing is rendered: an empty text or box is cached as a null picture, which
  // DrawGraphic skips.
  hasCache_ = true;
  if (!text.empty() && k.boxW > 0 && k.boxH > 0) {
    TextStyle s;
    s.pixelSize    = k.pixelSize;
    s.bold         = bold;
    s.color        = color;
    s.align        = ToTextAlign(alignment);
    s.wrap         = wrap;
    s.lineSpacing  = lineSpacing;
    s.bestFit      = bestFit;
    s.minPixelSize = k.minPixelSize;
    s.outline      = k.outline;
    s.outlineColor = outlineColor;
    TextBlock block = TextRenderer::Render(text, s, k.boxW, k.boxH);
    cached_         = block.texture;
    k.usedPixelSize = block.pixelSize;
    ++renderCount_;
  }
  cacheKey_ = std::move(k);
  return cached_;
}

Vec2 Text::preferredSize() const {
  if (text.empty()) return {};
  TextStyle s;
  s.pixelSize   = std::max(1, Px(fontSize));
  s.bold        = bold;
  s.wrap        = wrap;
  s.lineSpacing = lineSpacing;
  s.outline     = std::max(0, Px(outline));
  // Stays 0 without wrapping, so resizing the rectangle then does not force a new measurement.
  int       width = wrap ? Px(rectTransform().rect().w) : 0;
  Measured& m     = measured_;
  if (!m.valid || m.text != text || m.pixelSize != s.pixelSize || m.outline != s.outline || m.width != width ||
      m.bold != bold || m.wrap != wrap || m.lineSpacing != lineSpacing) {
    // Width as one unbroken line (wrapping at the current width would feed the width back
    // into itself); height as wrapped at the current width.
    Vec2 extent{TextRenderer::Measure(text, s, 0).x, TextRenderer::Measure(text, s, width).y};
    m = {text, s.pixelSize, s.outline, width, bold, wrap, lineSpacing, extent, true};
  }
  return m.extent;
}

void Text::DrawGraphic(float alpha) {
  Color tint = transitionTint();  // the text's own colour is in the picture
  // The fade goes into the tint, not the key, so it does not set the text anew. Returning before
  // Rebuild also spares an invisible text its rendering.
  tint.a *= alpha;
  if (tint.a <= 0 || color.a <= 0) return;
  const std::shared_ptr<Texture>& t = Rebuild();
  if (!t) return;
  detail::DrawUiQuad(t, t->bounds(), rectTransform().rect(), transform().LocalToWorld(), tint, &bake_);
}

}  // namespace engine
