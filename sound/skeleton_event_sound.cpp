/*
 * Turns the named events of a skeletal figure into sound effects. Start copies the event names
 * into a list parallel to events, finds the figure's animation state and subscribes to it. From
 * then on EventHandler looks up each event's name in that list and uses the index to pick the
 * sound, so both lists must keep the same order.
 */
#include "sound/skeleton_event_sound.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "frame/utils.h"
#include "sound/manager_sound.h"

// The SkeletonGraphic is tried first, so it wins when the object has both. The figure can be set
// while the returned state is null, which Start uses to word its warning.
engine::AnimationState* SkeletonEventSound::FigureState(Component** figure) const {
  if (auto* graphic = gameObject().GetComponent<engine::SkeletonGraphic>()) {
    *figure = graphic;
    return graphic->state();
  }
  if (auto* renderer = gameObject().GetComponent<engine::SkeletonRenderer>()) {
    *figure = renderer;
    return renderer->state();
  }
  *figure = nullptr;
  return nullptr;
}

void SkeletonEventSound::Start() {
  names.clear();
  for (const EventNameSound& entry : events) names.push_back(entry.eventName);

  Component*              figure = nullptr;
  engine::AnimationState* state  = FigureState(&figure);
  skeleton                       = figure;
  if (!state) {
    engine::Log::Warning("SkeletonEventSound: " + gameObject().name() +
                         (figure ? " has a skeletal figure with no figure data loaded"
                                 : " has no skeletal figure") +
                         ", its event sounds stay silent.");
    return;
  }
  // The handle keeps a listener of a destroyed component from running.
  engine::Handle<SkeletonEventSound> self(this);
  state->events.Subscribe([self](const engine::SkeletonEvent& e) {
    if (auto* me = self.Get()) me->EventHandler(e);
  });
}

void SkeletonEventSound::EventHandler(const engine::SkeletonEvent& e) {
  if (e.type != engine::SkeletonEvent::Type::Event || !e.event) return;
  const int index = Quillory::Utils::ContainsInt(names, e.event->name);
  // The size check covers events having shrunk since names was built.
  if (index >= 0 && std::size_t(index) < events.size()) ManagerSound::PlayEffect(events[std::size_t(index)].eventSound);
}
