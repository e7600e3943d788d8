#include "engine/ui/turned_bake.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "engine/render/texture.h"
#include "engine/ui/ui_quad.h"

namespace engine::detail {
namespace {

constexpr float kTurnStepPixels = 1.0f;  // how far a snapped step moves the corners, as a bob steps
constexpr int   kSmallSide      = 8;     // sides shorter than this keep their own size
constexpr float kRungsPerOctave = 8;
constexpr float kKeepSource     = 0.84f;  // below a rung and a half, a source is made again

std::uint32_t Premultiply(std::uint32_t p) {
  std::uint32_t a = p >> 24;
  if (a == 255) return p;
  auto c = [a](std::uint32_t v) { return (v * a + 127) / 255; };
  return a << 24 | c((p >> 16) & 0xFF) << 16 | c((p >> 8) & 0xFF) << 8 | c(p & 0xFF);
}

// 255 * 65536 / a, to undo premultiplying without a division per pixel.
const std::array<std::uint32_t, 256>& Reciprocals() {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t a = 1; a < 256; ++a) t[a] = (255u * 65536u + a / 2) / a;
    return t;
  }();
  return table;
}

std::uint32_t Unpremultiply(std::uint32_t p, const std::array<std::uint32_t, 256>& inverse) {
  std::uint32_t a = p >> 24;
  if (a == 255 || a == 0) return a ? p : 0;
  auto c = [&](std::uint32_t v) { return std::min(255u, (v * inverse[a] + 0x8000) >> 16); };
  return a << 24 | c((p >> 16) & 0xFF) << 16 | c((p >> 8) & 0xFF) << 8 | c(p & 0xFF);
}

#ifdef __SSE2__
// The four premultiplied pixels around a sample point (p[0], p[1] and the row above), mixed by
// the point's fractions (0..255); the channels side by side in 16-bit lanes.
std::uint32_t Bilinear(const std::uint32_t* p, std::ptrdiff_t stride, std::uint32_t fu, std::uint32_t fv) {
  const __m128i zero  = _mm_setzero_si128();
  __m128i       below = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
  __m128i       above = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + stride)), zero);
  __m128i       v = _mm_add_epi16(_mm_mullo_epi16(below, _mm_set1_epi16(short(256 - fv))),
                                  _mm_mullo_epi16(above, _mm_set1_epi16(short(fv))));
  v             = _mm_srli_epi16(v, 8);
  __m128i h = _mm_mullo_epi16(v, _mm_unpacklo_epi64(_mm_set1_epi16(short(256 - fu)), _mm_set1_epi16(short(fu))));
  h         = _mm_srli_epi16(_mm_add_epi16(h, _mm_srli_si128(h, 8)), 8);
  return std::uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(h, zero)));
}
#else
// Mixes two premultiplied pixels, f/256 of b; all four channels at once, two to a word.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
  std::uint32_t g  = 256 - f;
  std::uint32_t rb = (((a & 0x00FF00FFu) * g + (b & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
  std::uint32_t ag = (((a >> 8) & 0x00FF00FFu) * g + ((b >> 8) & 0x00FF00FFu) * f) & 0xFF00FF00u;
  return rb | ag;
}

std::uint32_t Bilinear(const std::uint32_t* p, std::ptrdiff_t stride, std::uint32_t fu, std::uint32_t fv) {
  return Mix(Mix(p[0], p[stride], fv), Mix(p[1], p[stride + 1], fv), fu);
}
#endif

int Rung(float scale) { return int(std::ceil(std::log2(scale) * kRungsPerOctave - 1e-4f)); }

int OnLadder(int regionLength, int length) {
  if (length >= regionLength) return regionLength;
  float scale = std::exp2(float(Rung(float(length) / float(regionLength))) / kRungsPerOctave);
  return std::clamp(int(std::lround(regionLength * scale)), length, regionLength);
}

// A source still serves a look a little smaller than itself (a breathing picture straddling two
// rungs keeps one), or any larger look when it is the region itself.
bool FitsSource(RectInt source, RectInt region, const TurnedLook& look) {
  auto fits = [](int have, int regionLength, int want) {
    if (have == regionLength) return want >= have || float(want) >= kKeepSource * float(have);
    return want <= have && float(want) >= kKeepSource * float(have);
  };
  return fits(source.w, region.w, look.w) && fits(source.h, region.h, look.h);
}

}  // namespace

TurnedLook SnapLook(TurnedLook look) {
  // Even sizes: a breath moves both sides by whole pixels, as a bob moves the whole picture.
  if (look.w >= kSmallSide) look.w += look.w & 1;
  if (look.h >= kSmallSide) look.h += look.h & 1;
  float reach = 0.5f * std::hypot(float(look.w), float(look.h));
  if (reach < 1) return look;
  float step   = kTurnStepPixels / reach / kDeg2Rad;
  look.degrees = std::round(look.degrees / step) * step;
  return look;
}

RectInt TurnSourceSize(int regionW, int regionH, int w, int h) {
  return {0, 0, OnLadder(regionW, w), OnLadder(regionH, h)};
}

TurnSource MakeTurnSource(const Texture& texture, RectInt region, int w, int h, Color tint) {
  TurnSource source;
  region = RectInt::Intersect(region, texture.bounds());
  std::shared_ptr<Texture> scaled = region.Empty() ? nullptr : Texture::Create(w, h);
  if (!scaled) return source;
  // A breathing picture moves its source along the ladder often: the texture keeps its pixels.
  BakeScaledInto(texture, region, tint, scaled->pixels());
  source.w = w;
  source.h = h;
  const int stride = w + 2;
  source.pixels.assign(std::size_t(stride) * std::size_t(h + 2), 0);
  ConstPixelSpan px = std::as_const(*scaled).pixels();
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* from = px.row(y);
    std::uint32_t*       to   = source.pixels.data() + std::size_t(y + 1) * stride + 1;
    for (int x = 0; x < w; ++x) to[x] = Premultiply(from[x]);
  }
  return source;
}

std::shared_ptr<Texture> BakeTurned(const TurnSource& source, const TurnedLook& look) {
  if (source.w < 1 || source.h < 1 || look.w < 1 || look.h < 1) return nullptr;
  float turn = look.degrees * kDeg2Rad, cs = std::cos(turn), sn = std::sin(turn);
  // The turned box, a pixel more on each side for the smoothed edge; even, so that the centre
  // falls on a pixel corner as the plain copy places it.
  float hw = 0.5f * (look.w * std::fabs(cs) + look.h * std::fabs(sn));
  float hh = 0.5f * (look.w * std::fabs(sn) + look.h * std::fabs(cs));
  int   W = 2 * (int(std::ceil(hw)) + 1), H = 2 * (int(std::ceil(hh)) + 1);
  if (std::int64_t(W) * H > kMaxBakedPixels) return nullptr;
  std::shared_ptr<Texture> out = Texture::Create(W, H);
  if (!out) return nullptr;

  // From an output pixel's centre back to the source: turned back, mirrored, scaled.
  float kx = float(source.w) / float(look.w) * (look.flipX ? -1.0f : 1.0f);
  float ky = float(source.h) / float(look.h) * (look.flipY ? -1.0f : 1.0f);
  constexpr float kOne = 65536;
  auto            fixed = [](float v) { return std::int32_t(std::lround(v * kOne)); };
  const std::int32_t duX = fixed(cs * kx), dvX = fixed(-sn * ky);  // per output pixel along a row
  const int          stride = source.w + 2;
  const auto&        inverse = Reciprocals();
  PixelSpan          dst     = out->pixels();
  for (int y = 0; y < H; ++y) {
    float         qx = 0.5f - W * 0.5f, qy = y + 0.5f - H * 0.5f;
    // Source coordinates of pixel centres, in the bordered source (+1), less half a pixel for
    // the taps either side.
    std::int32_t  u   = fixed((cs * qx + sn * qy) * kx + source.w * 0.5f + 0.5f);
    std::int32_t  v   = fixed((-sn * qx + cs * qy) * ky + source.h * 0.5f + 0.5f);
    std::uint32_t* row = dst.row(y);
    for (int x = 0; x < W; ++x, u += duX, v += dvX) {
      int iu = u >> 16, iv = v >> 16;
      if (iu < 0 || iv < 0 || iu > source.w || iv > source.h) continue;  // left transparent
      const std::uint32_t* p  = source.pixels.data() + std::size_t(iv) * stride + iu;
      std::uint32_t        fu = (std::uint32_t(u) >> 8) & 0xFF, fv = (std::uint32_t(v) >> 8) & 0xFF;
      row[x]                     = Unpremultiply(Bilinear(p, stride, fu, fv), inverse);
    }
  }
  return out;
}

std::shared_ptr<Texture> TurnedBake::Get(const std::shared_ptr<Texture>& texture, RectInt region, Color tint,
                                         const TurnedLook& look) {
  if (!texture) return nullptr;
  region = RectInt::Intersect(region, texture->bounds());
  if (region.Empty() || look.w < 1 || look.h < 1) return nullptr;
  std::uint32_t t = Texture::ToArgb(tint);
  bool sameSource = texture_.lock() == texture && version_ == texture->version() && region_ == region &&
                    tint_ == t && !source_.pixels.empty() && FitsSource(sourceSize_, region, look);
  if (!sameSource) {
    RectInt size = TurnSourceSize(region.w, region.h, look.w, look.h);
    if (std::int64_t(size.w) * size.h > kMaxBakedPixels) return nullptr;
    texture_    = texture;
    version_    = texture->version();
    region_     = region;
    tint_       = t;
    sourceSize_ = size;
    source_     = MakeTurnSource(*texture, region, size.w, size.h, tint);
    baked_      = nullptr;
  }
  TurnedLook bake = SnapLook(look);
  if (!baked_ || !(look_ == bake)) {
    look_  = bake;
    baked_ = BakeTurned(source_, bake);
  }
  return baked_;
}

}  // namespace engine::detail
