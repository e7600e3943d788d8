// The SDL renderer the engine draws with, shared by the renderer, textures and the screen
// drawing. Internal to the engine.
#pragma once
#include <cstdint>

struct SDL_Renderer;

namespace engine::detail {

SDL_Renderer* SdlRenderer();  // null before Init and after Shutdown
// Moves on whenever the SDL renderer is made or destroyed: a GPU texture made under an older
// generation was freed with its renderer and must not be touched.
std::uint32_t RendererGeneration();
void          SetSdlRenderer(SDL_Renderer* renderer);
// The renderer draws on the CPU (headless, or SDL's software renderer in a window).
bool          SoftwareRenderer();

// Drops every pushed clip rectangle; returns how many were still pushed.
int ResetScreenClips();

}  // namespace engine::detail
