/*
 * Compares only the two ends of a swipe with the stored x, after turning both into the line's own
 * units; the path between them is not looked at.
 */
#include "games/washing/horizontal_line.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "level/placement.h"

namespace Washing {

void HorizontalLine::Start() { x = Placement::WorldPosition(gameObject()).x; }

void HorizontalLine::OnPointerDown(const engine::PointerEvent& e) { last = e.position.x; }

void HorizontalLine::OnPointerUp(const engine::PointerEvent& e) {
  // A UI object's world place is already in screen pixels; a world object's is not.
  auto toLine = [this](float screenX) {
    if (gameObject().GetComponent<engine::RectTransform>()) return screenX;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
      engine::Log::Warning("Washing: " + gameObject().name() + " has no main camera to place a swipe");
      return screenX;
    }
    return camera->ScreenToWorldPoint({screenX, 0}).x;
  };
  const float from = toLine(last), to = toLine(e.position.x);
  // Both comparisons are strict: with x at 0, a swipe from -2 to 3 counts, one from 0 to 3 does
  // not.
  if (!((from < x && x < to) || (to < x && x < from))) return;
  // The copy keeps the loop valid if a call changes the list.
  const auto calls = method;
  for (const auto& m : calls)
    if (m) m();
}

}  // namespace Washing
