// World positions of scene objects, UI rectangles included. A UI object's world position is its
// pivot on the screen (pixels); moving one writes its anchored position, so the next layout pass
// keeps the move instead of undoing it.
#pragma once
#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace Placement {

// Where the object is now; a UI object's canvas is laid out first, so slots placed by layout
// groups report where the layout puts them.
engine::Vec3 WorldPosition(engine::GameObject& object);
// Puts the object's x and y there (z unchanged).
void SetWorldPosition(engine::GameObject& object, engine::Vec3 world);

}  // namespace Placement
