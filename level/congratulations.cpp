/*
 * Turns a level's OnCongrats event into one state played on the overlay's controller. The handlers
 * are subscribed once on waking, and the level's train decides which state name is used.
 */
#include "level/congratulations.h"

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "level/level.h"

void Congratulations::OnAwakeCallback() {
  engine::Handle<Congratulations> self(this);
  auto bind = [self](void (Congratulations::*handler)(Level*)) {
    // Captures a handle instead of this, so an event raised after the overlay is gone does
    // nothing.
    return [self, handler](Level* level) {
      if (Congratulations* c = self.Get()) (c->*handler)(level);
    };
  };
  Level::OnStart.Subscribe(bind(&Congratulations::OnStartLevel));
  Level::OnCongrats.Subscribe(bind(&Congratulations::OnCongratsLevel));
  Level::OnScore.Subscribe(bind(&Congratulations::OnScoreLevel));
}

void Congratulations::OnStartLevel(Level*) {}

void Congratulations::OnScoreLevel(Level*) {}

void Congratulations::OnCongratsLevel(Level* level) {
  if (!level || !level->congrats) return;
  const std::string* state = nullptr;
  switch (level->train) {
    case Level::Train::Varrow: state = &varrowAnimation; break;
    case Level::Train::Pimsy: state = &pimsyAnimation; break;
    case Level::Train::Gandle: state = &gandleAnimation; break;
  }
  if (!state) return;  // not one of the three hosts: no cheer
  if (!areaAnimControl) {
    engine::Log::Warning("Congratulations: no animation controller for the cheer");
    return;
  }
  // The overlay's builder registers its states under these same fields, so a name changed after
  // building would no longer match one.
  areaAnimControl->Play(*state);
}
