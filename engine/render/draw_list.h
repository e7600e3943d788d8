// The frame's drawing as a list of commands, recorded first and then carried out. Comparing a
// frame's list with the previous one tells which screen rectangles changed: a frame whose list
// is the same draws and presents nothing, and a software window redraws only the changed
// rectangles. Internal to the engine.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/blend_mode.h"

namespace engine {
class Texture;
}

namespace engine::detail {

struct DrawCommand {
  enum class Kind : std::uint8_t { Clear, Fill, Copy, CopyEx };
  Kind           kind    = Kind::Fill;
  const Texture* texture = nullptr;  // Copy and CopyEx; only touched while the frame is drawn
  std::uint64_t  textureId = 0, textureVersion = 0;
  std::uint32_t  argb  = 0;  // tint (copies) or colour (clears and fills)
  std::uint8_t   blend = 0;  // BlendMode (copies) or SDL_BlendMode (fills)
  std::uint8_t   flip  = 0;
  bool           clipped = false;
  float          angle   = 0;
  SDL_Rect       src{}, dst{};
  SDL_FRect      dstF{};
  SDL_Rect       clip{};
  RectInt        bounds;  // the screen pixels it can touch, y down, within its clip

  bool operator==(const DrawCommand& o) const;
};
using DrawList = std::vector<DrawCommand>;

// While a list is set, screen drawing is recorded into it instead of carried out. Null: drawn at once.
void RecordInto(DrawList* list);
// Adds a command to the recording list, or carries it out when there is none.
void Submit(DrawCommand command);

// Carries the list out. With an area (y down), only the pixels inside it change; the picture
// there is the same as the whole list's.
void Execute(const DrawList& list);
void Execute(const DrawList& list, RectInt area);

// The screen rectangles (y down) where the two lists may draw differently, merged into a few.
std::vector<RectInt> Changes(const DrawList& before, const DrawList& after, RectInt screen);

}  // namespace engine::detail
