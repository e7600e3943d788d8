// Sizes a grid's rectangle from the number of its children, so a panel grows with its entries:
// height = (spacing y + cell height) * children / cols, width = (spacing x + cell width) *
// children / rows, in floating point (5 children in 2 columns are 2.5 rows high).
// On creation it waits for the end of the frame, lays every canvas out, then sizes once.
//
//   auto* g = panel->AddComponent<GridLayoutResize>();  // beside its GridLayoutGroup
//   g->cols = 3; g->resizeWidthChildren = true; g->vertical = true;
#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GridLayoutGroup;
class RectTransform;
}  // namespace engine

class GridLayoutResize : public engine::Component {
  ENGINE_COMPONENT(GridLayoutResize)
 public:
  std::int32_t rows                = 1;      // divides the width
  std::int32_t cols                = 1;      // divides the height
  bool         resizeWidthChildren = false;  // size the element from its number of children
  bool         vertical            = false;  // set the element's height
  bool         horizontal          = false;  // set the element's width
  bool         finished            = false;  // the sizing has been done

  engine::Handle<engine::RectTransform>   rt;      // none: this object's own
  engine::Handle<engine::GridLayoutGroup> layout;  // none: this object's own

  // Sizes the element now, without waiting or laying the canvases out; sets finished.
  void UpdateSize();

 protected:
  void Awake() override;

 private:
  void            UseOwnWhereUnset();
  engine::Routine ResizeAtEndOfFrame();
};
