// The world as one camera sees it: its visible sprite renderers in drawing order. Internal.
#pragma once

namespace engine {
class Camera;
}

namespace engine::detail {

void DrawSprites(const Camera& camera);

}  // namespace engine::detail
