// A turned (and mirrored) UI picture baked into a texture that an upright copy then draws.
// SDL's software renderer turns a picture at every draw, slowly (it scales, turns and blends
// it in separate passes); a slowly tilting button would pay that sixty times a second. The
// bake turns in one pass, and the look is snapped to whole-pixel steps (SnapLook), so a tilt
// rebakes only when its corners move a pixel, and a bob in between is a copy.
// Internal to the engine.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Texture;
}

namespace engine::detail {

// Looks larger than this many pixels are drawn as they are, not baked.
inline constexpr int kMaxBakedPixels = 2048 * 2048;

// How a picture is drawn turned: its size on screen in whole pixels, its counter-clockwise turn
// and its mirrors (applied before the turn).
struct TurnedLook {
  int   w = 0, h = 0;
  float degrees = 0;
  bool  flipX = false, flipY = false;
  bool  operator==(const TurnedLook&) const = default;
};

// The look a bake draws: the size made even and the turn snapped to steps that move the
// corners by a pixel, so a slow tilt or breath changes the picture only when it shows.
TurnedLook SnapLook(TurnedLook look);

// The source picture, scaled and tinted once, premultiplied, with a transparent border: what
// every turn of it samples. Kept while the look's size stays on the same rung of sizes.
struct TurnSource {
  int                        w = 0, h = 0;  // without the border
  std::vector<std::uint32_t> pixels;        // (w + 2) x (h + 2), y up
};

// The size a picture of regionW x regionH drawn at w x h is scaled to before it is turned: the
// region itself when drawn larger, else the nearest size at or above w x h on a ladder of
// eighth-octave steps, so a gently breathing picture keeps its source.
RectInt TurnSourceSize(int regionW, int regionH, int w, int h);
TurnSource MakeTurnSource(const Texture& texture, RectInt region, int w, int h, Color tint);

// The look drawn from the source into a new texture whose centre is the picture's centre,
// large enough for the turned corners; null when empty or too large.
std::shared_ptr<Texture> BakeTurned(const TurnSource& source, const TurnedLook& look);

// One picture's turned bake: made again only when the look (its turn snapped), the source,
// its region, its pixels or the tint change.
class TurnedBake {
 public:
  std::shared_ptr<Texture> Get(const std::shared_ptr<Texture>& texture, RectInt region, Color tint,
                               const TurnedLook& look);

 private:
  std::weak_ptr<Texture>   texture_;
  std::uint64_t            version_ = 0;
  RectInt                  region_, sourceSize_;
  std::uint32_t            tint_ = 0;
  TurnSource               source_;
  TurnedLook               look_;
  std::shared_ptr<Texture> baked_;
};

}  // namespace engine::detail
