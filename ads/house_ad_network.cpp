#include "ads/house_ad_network.h"

#include <algorithm>

#include "ads/house_ad_overlay.h"
#include "engine/core/log.h"
#include "promo/more_apps_catalogue.h"
#include "promo/parental_control.h"

void HouseAdNetwork::Load(const std::string& placement) {
  if (IsLoaded(placement)) {
    events.Invoke(engine::AdEvent::AlreadyLoaded, placement, "");
    return;
  }
  asked_.push_back(placement);
}

bool HouseAdNetwork::IsLoaded(const std::string& placement) const {
  return std::find(ready_.begin(), ready_.end(), placement) != ready_.end();
}

// Answers on the next frame, as a network would: a picture to show if the catalogue has one.
void HouseAdNetwork::Pump() {
  if (asked_.empty()) return;
  std::vector<std::string> asked;
  asked.swap(asked_);
  std::vector<PanelApp> apps;
  if (apps_) apps = apps_();
  // Apps with a banner first: it is made for the whole screen; an icon stands in otherwise.
  std::vector<PanelApp> usable;
  for (const PanelApp& app : apps)
    if (app.banner) usable.push_back(app);
  for (const PanelApp& app : apps)
    if (!app.banner && app.icon) usable.push_back(app);
  for (const std::string& placement : asked) {
    if (usable.empty()) {
      events.Invoke(engine::AdEvent::Empty, placement, "no app of the catalogue has a picture yet");
      continue;
    }
    offer_.push_back(usable[next_++ % usable.size()]);
    ready_.push_back(placement);
    events.Invoke(engine::AdEvent::Loaded, placement, "");
  }
}

bool HouseAdNetwork::Show(const std::string& placement) {
  auto it = std::find(ready_.begin(), ready_.end(), placement);
  if (it == ready_.end() || showing_) return false;
  const PanelApp app = offer_[std::size_t(it - ready_.begin())];
  offer_.erase(offer_.begin() + (it - ready_.begin()));
  ready_.erase(it);

  std::string title;
  for (const char* code : {"br", "en"})
    if (auto t = app.title.find(code); t != app.title.end() && title.empty()) title = t->second;
  HouseAdOverlay* overlay = HouseAdOverlay::Create(app.banner ? app.banner : app.icon, title);
  overlay->closeDelay     = closeDelay;
  showing_                = engine::Handle<HouseAdOverlay>(overlay);
  overlay->onClose        = [this, placement] {
    showing_ = {};
    events.Invoke(engine::AdEvent::Closed, placement, "");
  };
  const std::string url = app.googleplayurl;
  overlay->onClick      = [this, placement, url] {
    events.Invoke(engine::AdEvent::Clicked, placement, "");
    if (!url.empty()) ParentalControl::OpenLink(url);  // a link out: behind the gate
  };
  engine::Log::Info("House advert shows " + app.id);
  events.Invoke(engine::AdEvent::Opened, placement, "");
  return true;
}

void HouseAdNetwork::Register() {
  engine::AdNetworks::Register("house", [] {
    // The run's catalogue: the adverts come between games, when no menu is there.
    return std::make_shared<HouseAdNetwork>([] {
      MoreAppsCatalogue* catalogue = MoreAppsCatalogue::Live();
      return catalogue ? catalogue->appsPanel : std::vector<PanelApp>{};
    });
  });
}
