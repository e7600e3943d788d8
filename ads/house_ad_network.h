// The in-house ad network: its adverts are the maker's other apps from the more-apps panel's
// catalogue (their banner, else their icon), shown full screen by HouseAdOverlay. Registered
// with the engine's networks under "house".
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/platform/ad_network.h"
#include "promo/panel_app.h"

class HouseAdOverlay;

class HouseAdNetwork : public engine::AdNetwork {
 public:
  using AppSource = std::function<std::vector<PanelApp>()>;

  float closeDelay = 2;  // seconds before the advert's close button shows (at most 5)

  explicit HouseAdNetwork(AppSource apps) : apps_(std::move(apps)) {}

  std::string name() const override { return "house"; }
  void        Initialize() override {}
  void        Load(const std::string& placement) override;
  bool        IsLoaded(const std::string& placement) const override;
  bool        Show(const std::string& placement) override;
  void        Pump() override;

  // Registers "house", reading the apps of the ad manager's more-apps button.
  static void Register();

 private:
  AppSource                      apps_;
  std::vector<std::string>       asked_;  // loads to answer on the next Pump
  std::vector<std::string>       ready_;
  std::vector<PanelApp>          offer_;  // what a ready advert will show
  engine::Handle<HouseAdOverlay> showing_;
  std::size_t                    next_ = 0;  // the catalogue entry to offer next
};
