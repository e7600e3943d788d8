// How a drawn picture combines with what is already on the screen.
#pragma once

namespace engine {

enum class BlendMode {
  Normal,    // alpha blending
  Additive,  // adds the colour, weighted by its alpha: glows and sparkles
};

}  // namespace engine
