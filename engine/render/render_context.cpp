/*
 * Holds the current SDL renderer with its generation and software flag, which SetSdlRenderer
 * updates together.
 */
#include "engine/render/render_context.h"

#include <SDL.h>

namespace engine::detail {
namespace {
SDL_Renderer* gRenderer   = nullptr;
std::uint32_t gGeneration = 1;
bool          gSoftware   = false;
}  // namespace

SDL_Renderer* SdlRenderer() { return gRenderer; }
std::uint32_t RendererGeneration() { return gGeneration; }
void SetSdlRenderer(SDL_Renderer* renderer) {
  gRenderer = renderer;
  ++gGeneration;
  SDL_RendererInfo info{};
  // A null renderer, or one whose info cannot be read, counts as not software.
  gSoftware = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

bool SoftwareRenderer() { return gSoftware; }

}  // namespace engine::detail
