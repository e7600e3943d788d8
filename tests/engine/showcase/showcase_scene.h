// The engine's showcase: every UI widget on a canvas, an animated state machine, a particle
// burst and skeletal figures in the world and in the UI. Used by tests and screenshots only.
#pragma once

namespace showcase {

inline constexpr const char* kScene = "Showcase";
void Register();  // the scene builder, under kScene; pictures from the test assets tree

}  // namespace showcase
