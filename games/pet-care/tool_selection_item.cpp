/*
 * Gates a tool button's pointer events behind one flag, and passes presses and releases to the
 * shared controller as the start and stop of a drag. The flag starts false, so the button ignores
 * the pointer until SetActive(true). Awake has to find the images before SetActive can tint them.
 */
#include "games/pet-care/tool_selection_item.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "games/pet-care/controller.h"

namespace Tamagochi {

namespace {

// Replaces the whole colour, so an image's own tint becomes white; an empty handle is skipped.
void Tint(const engine::Handle<engine::Image>& image, float alpha) {
  if (engine::Image* i = image.Get()) i->color = {1, 1, 1, alpha};
}

}  // namespace

void ToolSelectionItem::Awake() {
  thisImage = gameObject().GetComponent<engine::Image>();
  if (engine::GameObject* icon = gameObject().child(0)) childImage = icon->GetComponent<engine::Image>();
}

void ToolSelectionItem::SetActive(bool value) {
  active_           = value;
  const float alpha = value ? 1.0f : kInactiveAlpha;
  Tint(thisImage, alpha);
  Tint(childImage, alpha);
}

void ToolSelectionItem::OnPointerDown(const engine::PointerEvent&) {
  if (!active_) return;
  engine::Log::Info("Button Start dragging: " + gameObject().name());
  if (Controller* c = controller.Get()) c->StartDragging();
}

void ToolSelectionItem::OnPointerUp(const engine::PointerEvent&) {
  if (!active_) return;
  engine::Log::Info("Button Stop dragging: " + gameObject().name());
  if (Controller* c = controller.Get()) c->StopDragging();
}

void ToolSelectionItem::OnBeginDrag(const engine::PointerEvent&) {
  if (active_) engine::Log::Info("DRAG");
}

}  // namespace Tamagochi
