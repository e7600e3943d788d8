// The "Lenguage" scene: the language panel the drop-down menu opens on top of the current
// scene. A dimmed backdrop that takes every touch, a wooden panel under the language icon,
// one plate per language in a 2 x 5 grid (named Language_<code>, the current one ringed) and
// a close button (CloseButton).
#pragma once

namespace Menu {

inline constexpr const char* kLenguageScene = "Lenguage";

// Registers the scene's builder with the engine's scene manager. Call after the application
// has started: each run forgets registrations.
void RegisterLenguageScene();

}  // namespace Menu
