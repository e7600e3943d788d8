/*
 * On a press, hands the child image to the controller and then switches on the item's own frame;
 * Awake looks up just those image handles that were not set beforehand.
 */
#include "games/jigsaw/image_menu_item.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "games/jigsaw/controller.h"

namespace Puzzle {

void ImageMenuItem::Awake() {
  if (!myImage) myImage = gameObject().GetComponent<engine::Image>();
  if (!childImage)
    if (engine::GameObject* first = gameObject().child(0)) childImage = first->GetComponent<engine::Image>();
}

void ImageMenuItem::OnPointerDown(const engine::PointerEvent&) {
  Controller* c = controller.Get();
  if (!c) return;
  c->SelectPuzzleImage(childImage.Get());
  if (engine::Image* frame = myImage.Get()) frame->SetEnabled(true);
}

}  // namespace Puzzle
