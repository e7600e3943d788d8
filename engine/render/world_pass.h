// The world as one camera sees it: its visible world drawables in drawing order. Internal.
#pragma once

namespace engine {
class Camera;
}

namespace engine::detail {

void DrawWorld(const Camera& camera);

}  // namespace engine::detail
