// A piece cut out of a picture through a mask: the part of the picture a mask covers, seen
// only where the mask is opaque. Jigsaw pieces, stencilled shapes, a photo in a round frame.
//
//   auto piece = engine::MaskedCut(*picture, left, bottom, *mask);
//
// The cut is the mask's size. Its pixel (x, y) is the picture's pixel (left + x, bottom + y),
// counted from the picture sprite's own region (so sprites packed in an atlas work), with its
// alpha multiplied by the mask's alpha at (x, y); the mask's colour is not used. Parts of the
// mask past the picture's region come out transparent.
#pragma once
#include <memory>

namespace engine {

class Sprite;
class Texture;

// A new texture; null (and a warning) when a sprite has no texture.
std::shared_ptr<Texture> MaskedCut(const Sprite& picture, int left, int bottom, const Sprite& mask);

}  // namespace engine
