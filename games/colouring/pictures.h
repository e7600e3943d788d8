// The colouring pictures (assets/games/colouring/<name>/): for each, its palette, its finishing
// sound and its paintable areas in child order (back to front). Every picture is drawn on one
// page of kArtSize pixels: outline.png is the whole page before colouring (every area white
// inside its outline) and each area is a picture of its own in its finished colours, cut from
// the page at `at`, with the parts in front of it left out, so areas never overlap.
#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace Areas {

inline constexpr engine::Vec2 kArtSize{1000, 750};  // the page, in art pixels

struct AreaArt {
  const char*  image;   // the area's picture in the picture's folder
  int          number;  // its colour number, from 1: the palette's colour number - 1
  engine::Vec2 at;      // its top-left corner on the page, art pixels from the page's top-left
  engine::Vec2 label;   // where its number sits on the page: the inside point farthest from an edge
};

struct PictureArt {
  const char*          name;     // folder and log name
  std::vector<int>     palette;  // 0xRRGGBB; colour number i + 1 is palette[i]
  const char*          sound;    // played when it is finished
  std::vector<AreaArt> areas;    // back to front
};

// Every picture, in stored order.
const std::vector<PictureArt>& Pictures();
// The picture's folder of cooked art: "games/colouring/<name>/".
std::string ArtFolder(const PictureArt& picture);

}  // namespace Areas
