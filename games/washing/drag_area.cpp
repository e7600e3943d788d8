#include "games/washing/drag_area.h"

namespace Washing {

void DragArea::OnBeginDrag(const engine::PointerEvent&) { Invoke(methodBegin); }
void DragArea::OnDrag(const engine::PointerEvent&) { Invoke(methodDrag); }
void DragArea::OnEndDrag(const engine::PointerEvent&) { Invoke(methodEnd); }
void DragArea::OnPointerUp(const engine::PointerEvent&) { Invoke(methodEnd); }

void DragArea::Invoke(const std::vector<Method>& methods) {
  // A method may end the stage and switch this area off: the rest of the list still runs, on a
  // copy, as the scene bound it.
  const std::vector<Method> calls = methods;
  for (const Method& m : calls)
    if (m) m(*this);
}

}  // namespace Washing
