/*
 * Settles a button's number and label at start; presses pass that number on.
 */
#include "games/sums/number.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "games/sums/controller.h"

namespace Sums {

void Number::Start() {
  if (value == -1) value = gameObject().siblingIndex();
  if (!text) text = gameObject().GetComponentInChildren<engine::Text>(true);
  // Comes after the index lookup, or an unset button would read -1.
  if (engine::Text* t = text.Get()) t->text = std::to_string(value);
}

void Number::ButtonCallback() {
  if (Controller* c = controller.Get()) c->Answer(value);
}

}  // namespace Sums
