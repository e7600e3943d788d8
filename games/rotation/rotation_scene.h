// The scene "Rotation": Pimsy's picture puzzle, opened from the main menu (host Pimsy).
//
// Pressable pieces, for scripts: Piece0 .. Piece8, the board's pieces row by row from the top
// left (the log's "turns a0 a1 ..." and "presses p0 p1 ..." follow that order).
#pragma once
#include "engine/core/math.h"

namespace engine {
class Scene;
}

namespace MatchRotation {

inline constexpr const char* kScene = "Rotation";

inline constexpr int   kCols = 3, kRows = 3;
inline constexpr int   kLevels = 7;        // the bar is full after seven pictures; the eighth ends the game
inline constexpr engine::Vec2 kReference{13.34f, 7.5f};  // the reference screen, world units
inline constexpr engine::Vec3 kBoardAt{1.0f, -0.42f, 0};  // the board's middle
inline constexpr float        kBoardSize = 5.6f;           // its side, world units

// Half the visible height that keeps the whole reference area on a screen of this size.
float CameraSize(engine::Vec2 screen);

// Registers the scene's builder with the engine (before each run starts).
void RegisterScene();
// The builder itself: every object of the scene, the controller given the game's values.
void BuildScene(engine::Scene& scene);

}  // namespace MatchRotation
