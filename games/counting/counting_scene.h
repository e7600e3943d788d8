// The scene "Counting": trains of passengers at Railbury's little station, opened from the main
// menu (host Gandle).
//
// Pressable pieces, for scripts: Answer0 .. Answer2, the answer buttons, numbered by their field
// (the log's "answers a0 a1 a2" are the numbers on Answer0, Answer1, Answer2).
#pragma once
#include "engine/core/math.h"

namespace engine {
class Scene;
}

namespace Counting {

inline constexpr const char* kScene = "Counting";

inline constexpr int   kAnswerCount     = 3;
inline constexpr float kRailY           = -0.52f;  // world y of the rail the wheels run on
inline constexpr float kTrainHalfLength = 6.1f;    // world units from the train's middle to either end
inline constexpr engine::Vec2 kReference{13.34f, 7.5f};  // the reference screen, world units

// Half the visible height that keeps the whole reference area on a screen of this size.
float CameraSize(engine::Vec2 screen);
// Where each train starts: just out of sight on the left, on the rail.
engine::Vec3 TrainStart(engine::Vec2 screen);

// Registers the scene's builder with the engine (before each run starts).
void RegisterScene();
// The builder itself: every object of the scene, the controller given the game's values.
void BuildScene(engine::Scene& scene);

}  // namespace Counting
