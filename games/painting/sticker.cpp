/*
 * Runs a sticker's selection, dragging and resizing. Setting a picture or pressing the sticker
 * selects it, which shows its actions and starts a countdown routine; presses, moves and resize
 * drags set the count back to zero, and when it runs out the sticker unselects itself. The resize
 * handle only forwards its drag events to the sticker. All stickers share one controller handle,
 * through which they report the start and end of a resize.
 */
#include "games/painting/sticker.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/painting/controller.h"

namespace Paint {

void Sticker::SetImage(std::shared_ptr<engine::Sprite> sprite) {
  rT = gameObject().GetComponent<engine::RectTransform>();
  if (!image) image = gameObject().GetComponent<engine::Image>();
  if (sprite) {
    // A null sprite or one of zero height leaves the earlier ratio in place, which also avoids
    // dividing by zero.
    engine::Vec2 size = sprite->worldSize();
    if (size.y > 0) aspectRatio = size.x / size.y;
  }
  if (engine::Image* own = image.Get()) own->sprite = std::move(sprite);
  if (engine::RectTransform* rect = rT.Get())
    rect->SetSizeWithCurrentAnchors(engine::Axis::Horizontal, rect->rect().h * aspectRatio);
  Select();
}

void Sticker::Select() {
  // Only the count is reset here, so a single timer routine runs per selection.
  if (selected) {
    _timer = 0;
    return;
  }
  selected = true;
  if (engine::GameObject* a = actions.Get()) a->SetActive(true);
  routine = StartRoutine(SelectionTimer());
}

engine::Routine Sticker::SelectionTimer() {
  _timer = 0;
  for (;;) {
    co_await engine::NextFrame();
    _timer += engine::Time::deltaTime();
    if (_timer >= timer) break;
  }
  routine = {};  // ends here: Unselect must not stop it from inside
  Unselect();
}

void Sticker::Unselect() {
  if (routine) StopRoutine(routine);
  routine  = {};
  selected = false;
  // Hiding the actions disables a resize handle among them, and its OnDisable then ends any resize
  // in progress.
  if (engine::GameObject* a = actions.Get()) a->SetActive(false);
}

void Sticker::CloseCallback() {
  if (Controller* c = controller.Get()) c->DeleteSticker(this);
  engine::GameObject::Destroy(&gameObject());
}

void Sticker::OnDestroy() {
  if (resizing_) ResizeEnd();
}

float Sticker::CanvasScale() const {
  engine::RectTransform* rect   = rT.Get();
  engine::Canvas*        canvas = rect ? rect->canvas() : nullptr;
  float                  scale  = canvas ? canvas->currentScale() : 1;
  return scale > 0 ? scale : 1;
}

engine::Vec2 Sticker::screenPosition() const {
  engine::RectTransform* rect = gameObject().GetComponent<engine::RectTransform>();
  return rect ? rect->LocalToScreenPoint({0, 0}) : engine::Vec2{};
}

void Sticker::SetScreenPosition(engine::Vec2 screen) {
  engine::RectTransform* rect   = gameObject().GetComponent<engine::RectTransform>();
  engine::RectTransform* parent = rect ? rect->parentRectTransform() : nullptr;
  if (!parent) return;
  // Both points pass through the same conversion, so the parent's origin cancels out and only the
  // movement is added, whatever the anchors are.
  rect->anchoredPosition += parent->ScreenToLocalPoint(screen) - parent->ScreenToLocalPoint(screenPosition());
}

void Sticker::OnPointerDown(const engine::PointerEvent&) { Select(); }

void Sticker::OnBeginDrag(const engine::PointerEvent& e) {
  // Decided once per drag. The offset keeps the grabbed spot under the finger: pivot at 500, press
  // at 520 gives -20, so a pointer at 600 puts the pivot at 580.
  moving_ = selected;
  if (moving_) offset = screenPosition() - e.position;
}

void Sticker::OnDrag(const engine::PointerEvent& e) {
  if (!moving_ || !selected) return;
  _timer = 0;
  SetScreenPosition(e.position + offset);
}

void Sticker::ResizeStart() {
  if (!selected || resizing_) return;
  resizing_ = true;
  if (Controller* c = controller.Get()) c->StartResizeSticker();
  start = screenPosition();
}

// Widths in reference pixels, so the sticker grows the same under the finger on every screen.
void Sticker::ResizeDrag(engine::Vec2 pointer) {
  if (!resizing_) return;
  _timer  = 0;
  float w = (pointer.x - start.x) / CanvasScale();
  // A width too small on either side is ignored and the last size stays. With ratio 1.5, a width
  // of 120 would give a height of 80, below 100; a pointer left of the start gives a negative
  // width and is refused too.
  if (w < kMinimumSide || w / aspectRatio < kMinimumSide) return;
  if (engine::RectTransform* rect = rT.Get()) {
    rect->SetSizeWithCurrentAnchors(engine::Axis::Horizontal, w);
    rect->SetSizeWithCurrentAnchors(engine::Axis::Vertical, w / aspectRatio);
  }
}

void Sticker::ResizeEnd() {
  // Drag end, disabling and destruction can all lead here; the flag lets only the first report to
  // the controller, so each start gets one end.
  if (!resizing_) return;
  resizing_ = false;
  if (Controller* c = controller.Get()) c->EndResizeSticker();
}

void StickerResize::OnBeginDrag(const engine::PointerEvent&) {
  if (Sticker* s = sticker.Get()) s->ResizeStart();
}

void StickerResize::OnDrag(const engine::PointerEvent& e) {
  if (Sticker* s = sticker.Get()) s->ResizeDrag(e.position);
}

void StickerResize::OnEndDrag(const engine::PointerEvent&) {
  if (Sticker* s = sticker.Get()) s->ResizeEnd();
}

void StickerResize::OnDisable() {
  if (Sticker* s = sticker.Get(); s && s->resizing()) s->ResizeEnd();
}

}  // namespace Paint
