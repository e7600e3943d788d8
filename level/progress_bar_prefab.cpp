/*
 * Composes a progress bar from three pictures and returns its component. Create measures the
 * pictures and scales their sizes to the requested one, then builds the objects from back to front
 * and hands ProgressBar the parts it animates. Split cuts the frame into two complementary
 * pictures and Tiled repeats the stripes; both compute a new texture pixel by pixel on each call.
 * A missing picture does not stop the build: sizes fall back to constants and the part concerned
 * looks plainer.
 */
#include "level/progress_bar_prefab.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/animation/curve.h"
#include "engine/core/game_object.h"
#include "engine/platform/resources.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "level/progress_bar.h"

namespace {

constexpr engine::Vec2  kMaskArt{576, 44};     // sizes of the pictures when they cannot be read
constexpr engine::Vec2  kPatternArt{128, 48};

engine::Vec2 ArtSize(const std::shared_ptr<engine::Sprite>& s, engine::Vec2 fallback) {
  return s ? engine::Vec2{float(s->rect().w), float(s->rect().h)} : fallback;
}

// tiles copies of the pattern side by side in one picture, so a segment is one plain draw.
std::shared_ptr<engine::Sprite> Tiled(const std::shared_ptr<engine::Sprite>& pattern, int tiles) {
  // Null makes Create turn the segment transparent, whether the picture is missing or the texture
  // cannot be made.
  if (!pattern || !pattern->texture()) return nullptr;
  const engine::Texture& source = *pattern->texture();
  engine::RectInt        r      = pattern->rect();
  auto                   out    = engine::Texture::Create(r.w * tiles, r.h);
  if (!out) return nullptr;
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x) {
      // The sprite may be just a part of its texture, hence r.x and r.y. Each pixel is read once
      // and written tiles times: with r.w = 128 and tiles = 5, column 3 goes to 3, 131, 259, 387
      // and 515.
      std::uint32_t argb = source.GetPixelRaw(r.x + x, r.y + y);
      for (int i = 0; i < tiles; ++i) out->SetPixelRaw(i * r.w + x, y, argb);
    }
  out->Apply();
  return engine::Sprite::CreateWhole(out, {0, 0.5f});
}

// The frame's pixels inside the fill's shape (inside = true: the trough under the fill) or
// outside it (the rim over the fill, which hides the corners of the rectangular clip). The
// shape is the mask picture centred on the frame.
std::shared_ptr<engine::Sprite> Split(const std::shared_ptr<engine::Sprite>& frame,
                                      const std::shared_ptr<engine::Sprite>& mask, bool inside) {
  // With either picture missing there is nothing to cut: the trough gets no picture and the rim
  // gets the frame as it came, which may be null.
  if (!frame || !frame->texture() || !mask || !mask->texture()) return inside ? nullptr : frame;
  engine::RectInt f = frame->rect(), m = mask->rect();
  auto            out = engine::Texture::Create(f.w, f.h);
  if (!out) return nullptr;
  // A 600 x 64 frame and a 576 x 44 mask give ox = 12 and oy = 10, so the mask covers x from 12 to
  // 587.
  int ox = (f.w - m.w) / 2, oy = (f.h - m.h) / 2;
  for (int y = 0; y < f.h; ++y)
    for (int x = 0; x < f.w; ++x) {
      engine::Color c = frame->texture()->GetPixel(f.x + x, f.y + y);
      bool          inMask = x >= ox && x < ox + m.w && y >= oy && y < oy + m.h;
      float         share  = inMask ? mask->texture()->GetPixel(m.x + x - ox, m.y + y - oy).a : 0;
      // The two shares add up to 1, so a soft edge pixel of mask alpha 0.25 leaves a quarter of
      // the frame's alpha in the trough and three quarters in the rim.
      c.a *= inside ? share : 1 - share;
      out->SetPixel(x, y, c);
    }
  out->Apply();
  return engine::Sprite::CreateWhole(out);
}

engine::Image* AddImage(engine::RectTransform& rt, std::shared_ptr<engine::Sprite> sprite) {
  auto* image          = rt.gameObject().AddComponent<engine::Image>();
  image->sprite        = std::move(sprite);
  // The bar is display only, so its pictures leave touches to what lies under them.
  image->raycastTarget = false;
  return image;
}

}  // namespace

ProgressBar* ProgressBarPrefab::Create(engine::RectTransform& parent, engine::Vec2 position, engine::Vec2 size,
                                       engine::Color color, engine::Vec2 anchor) {
  auto frameArt   = engine::Resources::LoadSprite("UI/progress_frame");
  auto maskArt    = engine::Resources::LoadSprite("UI/progress_mask");
  auto patternArt = engine::Resources::LoadSprite("UI/progress_pattern");

  // Inner parts keep their share of the frame at any size.
  engine::Vec2 frame = ArtSize(frameArt, kSize);
  engine::Vec2 k{size.x / frame.x, size.y / frame.y};
  engine::Vec2 maskPx = ArtSize(maskArt, kMaskArt);
  engine::Vec2 mask{maskPx.x * k.x, maskPx.y * k.y};
  engine::Vec2 patternPx = ArtSize(patternArt, kPatternArt);
  // Both sides of a tile scale with the bar's height, so stripes are not stretched on a wide bar.
  // The minimum of 1 also keeps the division below valid.
  float        tileW     = std::max(1.0f, std::round(patternPx.x * k.y));  // whole pixels: no seam
  float        patternH  = patternPx.y * k.y;
  // Rounded up so that one segment covers the fill: a mask 576 wide over tiles of 128 gives 4.5,
  // hence 5 tiles and a segment of 640.
  int          tiles     = std::max(1, int(std::ceil(mask.x / tileW)));

  auto* root = engine::RectTransform::Create("ProgressBar", &parent.gameObject());
  root->PlaceAt(anchor, position, size);

  auto* trough = engine::RectTransform::Create("Trough", &root->gameObject());
  trough->StretchToParent();
  AddImage(*trough, Split(frameArt, maskArt, true));

  auto* fill = engine::RectTransform::Create("Fill", &root->gameObject());
  fill->PlaceAt({0.5f, 0.5f}, {0, 0}, mask);
  engine::Image* fillImage = AddImage(*fill, maskArt);
  fillImage->type          = engine::Image::Type::Filled;
  fillImage->fillMethod    = engine::Image::FillMethod::Horizontal;
  fillImage->fillOrigin    = engine::Image::FillOrigin::LeftOrBottom;
  fill->gameObject().AddComponent<engine::RectMask2D>();

  auto* content = engine::RectTransform::Create("Content", &fill->gameObject());
  content->StretchToParent();

  auto* pattern = engine::RectTransform::Create("Pattern", &content->gameObject());
  pattern->PlaceAt({0, 0.5f}, {0, 0}, {tileW * float(tiles), patternH});
  engine::Image* stripes = AddImage(*pattern, Tiled(patternArt, tiles));
  if (!stripes->sprite) stripes->color = {1, 1, 1, 0};  // a plain fill rather than a white block

  auto* rim = engine::RectTransform::Create("Frame", &root->gameObject());
  rim->StretchToParent();
  engine::Image* frameImage = AddImage(*rim, Split(frameArt, maskArt, false));

  auto* bar          = root->gameObject().AddComponent<ProgressBar>();
  bar->color         = color;
  // The component's default curve would jump to a new level; this one makes it glide.
  bar->fillCurve     = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  bar->contentParent = &content->gameObject();
  bar->barColor      = frameImage;
  bar->contentMask   = fillImage;
  bar->content       = &pattern->gameObject();
  bar->contentRect   = pattern;
  return bar;
}
