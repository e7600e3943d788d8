// Sizes the more-apps panel's grid: its cells fill the width in `cols` columns at the design
// aspect of cellSize, and the grid grows with its entries so the scroll view reaches them all.
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class GridLayoutGroup;
class RectTransform;
}  // namespace engine

class CrossPromotionGridLayoutResize : public engine::Component {
  ENGINE_COMPONENT(CrossPromotionGridLayoutResize)

 public:
  int  rows = 1, cols = 1;           // grid shape used for sizing
  bool resizeWidthChildren = false;  // size the element from its number of entries
  bool vertical            = false;  // set the element's height
  bool horizontal          = false;  // set the element's width
  bool finished            = false;  // sizing done

  engine::Handle<engine::RectTransform>   rt;      // the element to size; none: its own
  engine::Handle<engine::GridLayoutGroup> layout;  // none: its own
  engine::Vec2 cellSize{100, 100};                 // design cell size, for its aspect
  float        ra = 2;                             // cell width / cell height

  // Cells of w / cols less the spacing, at aspect ra; then the element is sized by its shown
  // (active) children in whole rows or columns, so a last, part-filled row is never cut off.
  void UpdateSize();

 protected:
  void Awake() override;  // takes its own element and grid when unset, reads ra from cellSize, sizes
};
