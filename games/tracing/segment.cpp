#include "games/tracing/segment.h"

#include "engine/core/game_object.h"
#include "engine/input/pointer_router.h"
#include "engine/ui/image.h"
#include "games/tracing/form.h"

namespace Tracing {

void Segment::Init(int i) {
  image   = gameObject().GetComponent<engine::Image>();
  painted = false;
  index   = i;
}

void Segment::SetColor(engine::Color c) {
  if (engine::Image* own = image.Get()) own->color = c;
}

void Segment::OnPointerEnter(const engine::PointerEvent& e) {
  // Only a finger on the board paints: a mouse passing over the form does not.
  if (painted || !engine::PointerRouter::pressed(e.pointerId)) return;
  if (Form* form = Form::instance.Get()) form->SegmentSelected(index);
}

void Segment::OnPointerDown(const engine::PointerEvent&) {
  if (painted) return;
  if (Form* form = Form::instance.Get()) form->SegmentSelected(index);
}

}  // namespace Tracing
