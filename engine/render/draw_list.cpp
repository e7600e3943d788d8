#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/render/render_context.h"
#include "engine/render/texture.h"

namespace engine::detail {
namespace {

DrawList* gRecording = nullptr;

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool SameRect(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

RectInt FromSdl(const SDL_Rect& r) { return {r.x, r.y, r.w, r.h}; }
SDL_Rect ToSdl(const RectInt& r) { return {r.x, r.y, r.w, r.h}; }

// The clip the renderer has now: null for none. Set only when it changes.
struct ClipState {
  bool     set = false, any = false;
  SDL_Rect rect{};
  void Apply(SDL_Renderer* renderer, const SDL_Rect* want) {
    if (set && any == (want != nullptr) && (!want || SameRect(*want, rect))) return;
    set = true;
    any = want != nullptr;
    if (want) rect = *want;
    SDL_RenderSetClipRect(renderer, want);
  }
};

void Carry(SDL_Renderer* renderer, const DrawCommand& c, const RectInt* area, ClipState& clip) {
  SDL_Rect limit{};
  if (area) {
    RectInt r = c.clipped ? RectInt::Intersect(FromSdl(c.clip), *area) : *area;
    if (r.Empty()) return;
    limit = ToSdl(r);
    clip.Apply(renderer, &limit);
  } else {
    clip.Apply(renderer, c.clipped ? &c.clip : nullptr);
  }
  std::uint32_t argb = c.argb;
  switch (c.kind) {
    case DrawCommand::Kind::Clear:
      SDL_SetRenderDrawColor(renderer, (argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, argb >> 24);
      if (!area) {
        SDL_RenderClear(renderer);
      } else {
        // A clear ignores the clip rectangle: an opaque fill of the area writes the same pixels.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer, &limit);
      }
      break;
    case DrawCommand::Kind::Fill:
      SDL_SetRenderDrawBlendMode(renderer, static_cast<SDL_BlendMode>(c.blend));
      SDL_SetRenderDrawColor(renderer, (argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, argb >> 24);
      SDL_RenderFillRect(renderer, &c.dst);
      break;
    case DrawCommand::Kind::Copy:
    case DrawCommand::Kind::CopyEx: {
      bool  copy  = c.kind == DrawCommand::Kind::Copy;
      float w     = copy ? float(c.dst.w) : c.dstF.w, h = copy ? float(c.dst.h) : c.dstF.h;
      float scale = std::max(w / float(std::max(c.src.w, 1)), h / float(std::max(c.src.h, 1)));
      SDL_Texture* gpu = c.texture->PrepareGpu(Texture::FromArgb(argb), static_cast<BlendMode>(c.blend), scale);
      if (!gpu) return;
      SDL_Rect src = c.texture->GpuRect(c.src);
      if (copy) SDL_RenderCopy(renderer, gpu, &src, &c.dst);
      else SDL_RenderCopyExF(renderer, gpu, &src, &c.dstF, c.angle, nullptr, static_cast<SDL_RendererFlip>(c.flip));
      break;
    }
  }
}

void ExecuteIn(const DrawList& list, const RectInt* area) {
  SDL_Renderer* renderer = SdlRenderer();
  if (!renderer) return;
  ClipState clip;
  for (const DrawCommand& c : list) {
    if (area && RectInt::Intersect(c.bounds, *area).Empty()) continue;
    Carry(renderer, c, area, clip);
  }
  SDL_RenderSetClipRect(renderer, nullptr);
}

long long Area(const RectInt& r) { return r.Empty() ? 0 : (long long)r.w * r.h; }

// Two rectangles are drawn as one when that adds little: they overlap, or their box is hardly
// larger than the two together.
bool WorthMerging(const RectInt& a, const RectInt& b) {
  if (!RectInt::Intersect(a, b).Empty()) return true;
  return Area(RectInt::Union(a, b)) * 4 <= (Area(a) + Area(b)) * 5;
}

}  // namespace

bool DrawCommand::operator==(const DrawCommand& o) const {
  return kind == o.kind && textureId == o.textureId && textureVersion == o.textureVersion && argb == o.argb &&
         blend == o.blend && flip == o.flip && clipped == o.clipped && angle == o.angle && SameRect(src, o.src) &&
         SameRect(dst, o.dst) && SameRect(dstF, o.dstF) && (!clipped || SameRect(clip, o.clip)) &&
         bounds == o.bounds;
}

void RecordInto(DrawList* list) { gRecording = list; }

void Submit(DrawCommand command) {
  if (command.bounds.Empty()) return;
  if (gRecording) {
    gRecording->push_back(command);
    return;
  }
  SDL_Renderer* renderer = SdlRenderer();
  if (!renderer) return;
  ClipState clip;
  Carry(renderer, command, nullptr, clip);
}

void Execute(const DrawList& list) { ExecuteIn(list, nullptr); }
void Execute(const DrawList& list, RectInt area) { ExecuteIn(list, &area); }

std::vector<RectInt> Changes(const DrawList& before, const DrawList& after, RectInt screen) {
  // Command by command: a pixel outside every differing command's bounds meets the same commands
  // in the same order in both lists, so it comes out the same.
  std::vector<RectInt> rects;
  auto add = [&](RectInt r) {
    r = RectInt::Intersect(r, screen);
    if (r.Empty()) return;
    // Neighbours merge (a moving sprite's old and new place, a figure's parts), so there are few.
    for (bool merged = true; merged;) {
      merged = false;
      for (std::size_t i = 0; i < rects.size(); ++i) {
        if (!WorthMerging(rects[i], r)) continue;
        r = RectInt::Union(r, rects[i]);
        rects.erase(rects.begin() + long(i));
        merged = true;
        break;
      }
    }
    rects.push_back(r);
  };
  std::size_t n = std::max(before.size(), after.size());
  for (std::size_t i = 0; i < n; ++i) {
    bool inBefore = i < before.size(), inAfter = i < after.size();
    if (inBefore && inAfter && before[i] == after[i]) continue;
    if (inBefore) add(before[i].bounds);
    if (inAfter) add(after[i].bounds);
  }
  long long total = 0;
  for (const RectInt& r : rects) total += Area(r);
  // Past half the screen, or many pieces, one whole frame costs less than the pieces.
  if (rects.size() > 24 || total * 2 > Area(screen)) return {screen};
  return rects;
}

}  // namespace engine::detail
