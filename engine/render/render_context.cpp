#include "engine/render/render_context.h"

namespace engine::detail {
namespace {
SDL_Renderer* gRenderer   = nullptr;
std::uint32_t gGeneration = 1;
}  // namespace

SDL_Renderer* SdlRenderer() { return gRenderer; }
std::uint32_t RendererGeneration() { return gGeneration; }
void SetSdlRenderer(SDL_Renderer* renderer) {
  gRenderer = renderer;
  ++gGeneration;
}

}  // namespace engine::detail
