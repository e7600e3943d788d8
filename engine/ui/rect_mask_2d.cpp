/*
 * Gives the object a RectTransform on waking if it has none.
 */
#include "engine/ui/rect_mask_2d.h"

#include "engine/ui/rect_transform.h"

namespace engine {

void RectMask2D::Awake() { RectTransform::Ensure(gameObject()); }

}  // namespace engine
