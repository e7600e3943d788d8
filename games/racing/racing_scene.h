// The scene "Racing": Varrow races a rival engine by matching train faces to their bodies,
// opened from the main menu (host Varrow).
//
// Pressable pieces, for scripts: Answer0 .. Answer2, the three answer cards, left to right (the
// log's "Racing: face <k>, right answer <i>" names the card to press).
#pragma once

namespace engine {
class Scene;
}

namespace Racing {

inline constexpr const char* kScene = "Racing";

inline constexpr int kAnswerCount = 3;
inline constexpr int kPairCount   = 8;  // faces/face_<k> belongs to bodies/body_<k>

// The race, in world units along the tracks: both noses start on the start line, Varrow's
// camera stays put once its x passes kCameraDetachX, and the finish line stands where both
// trains can be seen reaching it on every screen.
inline constexpr float kStartX        = -45;
inline constexpr float kFinishX       = 25;
inline constexpr float kCameraDetachX = 20;
inline constexpr float kCameraLead    = 1;  // the camera's middle ahead of Varrow's nose

// Registers the scene's builder with the engine (before each run starts).
void RegisterScene();
// The builder itself: every object of the scene, the controller given the game's values.
void BuildScene(engine::Scene& scene);

}  // namespace Racing
