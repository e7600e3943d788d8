/*
 * Keeps adverts in memory: Load files a request with a due time, and Pump answers the requests
 * that are due and closes an advert whose time is up. Show uses up a ready advert. Results reach
 * the game through events, some raised inside Load, Show or Close and the delayed ones from Pump,
 * so without regular Pump calls no load is answered.
 */
#include "engine/platform/scripted_ad_network.h"

#include <algorithm>

#include "engine/core/time.h"

namespace engine {

void ScriptedAdNetwork::Load(const std::string& placement) {
  ++loads_;
  if (IsLoaded(placement)) {
    events.Invoke(AdEvent::AlreadyLoaded, placement, "");
    return;
  }
  // A placement that is already waiting is queued again, and each entry gets its own answer.
  pending_.push_back({Time::unscaledTime() + loadDelay, placement});
}

bool ScriptedAdNetwork::IsLoaded(const std::string& placement) const {
  return std::find(ready_.begin(), ready_.end(), placement) != ready_.end();
}

bool ScriptedAdNetwork::Show(const std::string& placement) {
  auto it = std::find(ready_.begin(), ready_.end(), placement);
  if (it == ready_.end() || showing_) return false;
  // The advert is used up even when the show then fails, so the placement needs a new Load.
  ready_.erase(it);
  if (failShow) {
    failShowDue_      = true;  // reported on the next Pump, as a real network answers later
    showingPlacement_ = placement;
    return true;
  }
  ++shows_;
  showing_          = true;
  showingPlacement_ = placement;
  closeAt_          = showSeconds >= 0 ? Time::unscaledTime() + showSeconds : -1;
  events.Invoke(AdEvent::Opened, placement, "");
  return true;
}

void ScriptedAdNetwork::Close() {
  if (!showing_) return;
  // The state is cleared before the event, so a handler finds no advert showing and may call Show
  // at once.
  showing_ = false;
  closeAt_ = -1;
  events.Invoke(AdEvent::Closed, showingPlacement_, "");
}

void ScriptedAdNetwork::Pump() {
  const double now = Time::unscaledTime();
  if (failShowDue_) {
    failShowDue_ = false;
    events.Invoke(AdEvent::FailedToShow, showingPlacement_, "the scripted network was told to fail");
  }
  if (showing_ && closeAt_ >= 0 && now >= closeAt_) Close();
  // Answers are taken out first: a handler may ask for a new load.
  std::vector<Pending> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->due <= now) {
      due.push_back(*it);
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (const Pending& p : due) {
    switch (fill) {
      case Fill::Advert:
        // Two loads of one placement can fall due together: it is kept once, but Loaded is raised
        // for both.
        if (!IsLoaded(p.placement)) ready_.push_back(p.placement);
        events.Invoke(AdEvent::Loaded, p.placement, "");
        break;
      case Fill::Empty: events.Invoke(AdEvent::Empty, p.placement, ""); break;
      case Fill::Fail: events.Invoke(AdEvent::FailedToLoad, p.placement, "the scripted network was told to fail"); break;
    }
  }
}

}  // namespace engine
