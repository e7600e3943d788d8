// The scene "Piano": Pimsy's music room, eight coloured keys (one octave, C to C) with their
// lanes, notes falling from the stave, the progress bar, the start button and the lose screen.
//
// Pressable pieces, for scripts: PianoKey0 .. PianoKey7 (left to right, C to the C above) and
// StartButton (only before the first song).
#pragma once

namespace engine {
class Scene;
}

namespace Piano {

inline constexpr const char* kScene = "Piano";

// Registers the scene's builder with the engine (before each run starts).
void RegisterScene();
// The builder itself: every object of the scene, the controller given the game's values.
void BuildScene(engine::Scene& scene);

}  // namespace Piano
