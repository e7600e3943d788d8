// Straight-alpha "over" compositing of an SDL surface into a texture. Internal to the text
// renderer.
#pragma once

struct SDL_Surface;

namespace engine {
class Texture;
}

namespace engine::detail {

// Draws an ARGB8888 surface over the texture with its top-left corner at (left, top), counted
// in pixels from the texture's left column and TOP row (as SDL counts); clipped to the texture.
// targetIsClear: every pixel it covers is known to be transparent, so rows are just copied.
void ComposeOver(Texture& target, SDL_Surface* source, int left, int top, bool targetIsClear = false);

}  // namespace engine::detail
