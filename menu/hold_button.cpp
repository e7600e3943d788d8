/*
 * Times a press with unscaled time, so a changed time scale does not alter the hold; press, lift
 * and disabling all go through Reset.
 */
#include "menu/hold_button.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/ui/image.h"

namespace Menu {

// Held 1.5 of 3 seconds gives 0.5; a zero or negative duration counts as full, which avoids the
// division.
float HoldButton::progress() const { return seconds > 0 ? std::clamp(held_ / seconds, 0.0f, 1.0f) : 1.0f; }

void HoldButton::OnPointerDown(const engine::PointerEvent&) {
  Reset();
  holding_ = true;
  onPressed.Invoke();
}

void HoldButton::OnPointerUp(const engine::PointerEvent&) { Reset(); }

void HoldButton::OnDisable() { Reset(); }

void HoldButton::Reset() {
  holding_ = false;
  done_    = false;
  held_    = 0;
  if (engine::Image* f = fill.Get()) f->fillAmount = 0;
}

void HoldButton::Update() {
  if (!holding_ || done_) return;
  held_ += engine::Time::unscaledDeltaTime();
  if (engine::Image* f = fill.Get()) f->fillAmount = progress();
  if (held_ < seconds) return;
  done_ = true;
  onHeld.Invoke();
}

}  // namespace Menu
