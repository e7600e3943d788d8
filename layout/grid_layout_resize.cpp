/*
 * Sizes a rectangle from its child count, once by itself after waking and again on each call to
 * UpdateSize. Both ways fill unset handles from the object itself and end with finished set, which
 * other code can poll.
 */
#include "layout/grid_layout_resize.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_transform.h"

void GridLayoutResize::Awake() { StartRoutine(ResizeAtEndOfFrame()); }

void GridLayoutResize::UseOwnWhereUnset() {
  if (!rt) rt = gameObject().GetComponent<engine::RectTransform>();
  if (!layout) layout = gameObject().GetComponent<engine::GridLayoutGroup>();
}

engine::Routine GridLayoutResize::ResizeAtEndOfFrame() {
  UseOwnWhereUnset();
  // Awake runs as soon as the component is added, so this wait leaves time to set cols, rows and
  // the switches before they are read.
  co_await engine::EndOfFrame();
  engine::Canvas::ForceUpdateCanvases();
  UpdateSize();
}

void GridLayoutResize::UpdateSize() {
  UseOwnWhereUnset();
  if (resizeWidthChildren) {
    if (!rt || !layout) {
      engine::Log::Warning("GridLayoutResize on " + gameObject().name() + ": no rectangle or grid to size");
    } else {
      float n = float(gameObject().childCount());
      // A count of zero would divide the panel into nothing: leave that side as it is.
      if (vertical) {
        // A cell height of 100 with spacing 10, 5 children and 2 cols gives 110 * 5 / 2 = 275.
        if (cols > 0)
          rt->SetSizeWithCurrentAnchors(engine::Axis::Vertical,
                                        (layout->spacing.y + layout->cellSize.y) * n / float(cols));
        else
          engine::Log::Warning("GridLayoutResize on " + gameObject().name() + ": cols must be above 0");
      }
      if (horizontal) {
        if (rows > 0)
          rt->SetSizeWithCurrentAnchors(engine::Axis::Horizontal,
                                        (layout->spacing.x + layout->cellSize.x) * n / float(rows));
        else
          engine::Log::Warning("GridLayoutResize on " + gameObject().name() + ": rows must be above 0");
      }
    }
  }
  // Set even when nothing was sized, so that a caller waiting for it is not held up.
  finished = true;
}
