// The part of the train a stage works on. It passes the drags that begin on it to the operations
// the scene lists: methodBegin when a drag begins, methodDrag on every movement, methodEnd when
// the drag ends and when the finger is lifted. An area is switched off outside its stage, so a
// finished stage hears nothing more.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/input/pointer_handlers.h"

namespace Washing {

class DragArea : public engine::Component,
                 public engine::BeginDragHandler,
                 public engine::DragHandler,
                 public engine::EndDragHandler,
                 public engine::PointerUpHandler {
  ENGINE_COMPONENT(DragArea)
 public:
  using Method = std::function<void(DragArea&)>;

  std::vector<Method> methodBegin;
  std::vector<Method> methodDrag;
  std::vector<Method> methodEnd;

  void OnBeginDrag(const engine::PointerEvent& e) override;
  void OnDrag(const engine::PointerEvent& e) override;
  void OnEndDrag(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;

 private:
  void Invoke(const std::vector<Method>& methods);
};

}  // namespace Washing
