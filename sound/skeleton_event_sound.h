// Plays a sound for each named event of a skeletal figure on the same object (a
// SkeletonGraphic in the UI, or a SkeletonRenderer in the world). Events always play as
// effects: at once, over whatever plays.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class AudioClip;
class AnimationState;
struct SkeletonEvent;
}  // namespace engine

struct EventNameSound {
  std::string                        eventName;
  std::shared_ptr<engine::AudioClip> eventSound;
};

class SkeletonEventSound : public engine::Component {
  ENGINE_COMPONENT(SkeletonEventSound)
 public:
  std::vector<EventNameSound> events;    // event names and their sounds
  std::vector<std::string>    names;     // the event names in the order of events, built at start
  engine::Handle<Component>   skeleton;  // the figure's component, taken at start

  // Receives every event of the figure's animation state; a listed event name plays the
  // sound of its first entry.
  void EventHandler(const engine::SkeletonEvent& e);

 protected:
  void Start() override;

 private:
  engine::AnimationState* FigureState(Component** figure) const;
};
