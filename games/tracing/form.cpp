/*
 * Tracks how far a form has been traced and ends it when the last segment is painted. Init builds
 * the segment list and makes this form the one that segments report to through Form::instance.
 * SegmentSelected takes those reports, and either ignores them or paints forward from
 * currentSegment and, at the end, calls the controller's Next. Init has to run first, as the
 * indices and totalSegments come from it.
 */
#include "games/tracing/form.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "games/tracing/controller.h"
#include "games/tracing/segment.h"
#include "player/wallet.h"
#include "sound/manager_sound.h"

namespace Tracing {

namespace {
constexpr int kStars = 42;
}

void Form::Init() {
  instance       = this;
  currentSegment = 0;
  segments.clear();
  const Controller*   c     = controller.Get();
  const engine::Color color = c ? c->unpaintedColor : engine::Color{1, 1, 1, 1};
  const std::size_t   count = gameObject().childCount();
  for (std::size_t k = 0; k + 1 < count; ++k) {
    Segment* segment = gameObject().child(k)->GetComponent<Segment>();
    if (!segment) {
      engine::Log::Warning("Tracing: child " + gameObject().child(k)->name() + " of form " + gameObject().name() +
                           " is not a segment; skipped");
      continue;
    }
    // The index is the place in `segments`, not the child number, so a skipped child leaves no
    // gap: if child 1 is skipped, children 0 and 2 get 0 and 1.
    segment->Init(int(segments.size()));
    segment->SetColor(color);
    segments.emplace_back(segment);
  }
  totalSegments = int(segments.size());
  if (sound) ManagerSound::PlayNarration(sound);
}

void Form::SegmentSelected(int i) {
  Controller* c   = controller.Get();
  const int   gap = c ? c->paintGap : 1;
  // With currentSegment 3 and a gap of 1, entering 4 paints both 3 and 4, entering 5 is refused,
  // and entering 2 does nothing.
  if (i > currentSegment + gap) {
    engine::Log::Info("Tracing: segment " + std::to_string(i) + " is too far ahead of " +
                      std::to_string(currentSegment));
    return;
  }
  // The second test holds once the form is complete, so further entries while it waits to leave
  // cannot call Next again.
  if (i < currentSegment || currentSegment >= totalSegments) return;
  const engine::Color color = c ? c->paintedColor : engine::Color{0, 1, 0, 1};
  const int           first = currentSegment;
  for (int j = first; j <= i && j < totalSegments; ++j) {
    Segment* segment = segments[std::size_t(j)].Get();
    if (!segment) continue;
    segment->SetColor(color);
    if (!segment->painted) {
      segment->painted = true;
      currentSegment += 1;
    }
  }
  engine::Log::Info("Tracing: painted " + std::to_string(currentSegment) + " of " + std::to_string(totalSegments));
  if (c) c->Painted();
  // Only the entry that paints the last segment ends the form.
  if (currentSegment < totalSegments) return;
  if (Wallet* wallet = Wallet::instance.Get()) {
    if (engine::Camera* camera = engine::Camera::main())
      wallet->StarsExplosion(kStars, camera->ScreenToWorldPoint(engine::Input::pointerPosition()));
    else
      wallet->StarsExplosion(kStars);
  }
  // Comes last, because Next starts the routine that later destroys this object.
  if (c) c->Next(&gameObject());
}

std::vector<Hand::Pair> Form::GetPath() const {
  std::vector<Hand::Pair> path;
  for (const auto& handle : segments) {
    const Segment* segment = handle.Get();
    if (!segment) continue;
    const auto* rt = segment->gameObject().GetComponent<engine::RectTransform>();
    if (!rt) continue;
    path.push_back({rt->LocalToScreenPoint({0, 0}), segment->HandJump});
  }
  return path;
}

}  // namespace Tracing
