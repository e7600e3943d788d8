// A network that plays a script instead of serving adverts, for tests and headless runs: loads
// succeed after loadDelay real seconds (or fail, or come back empty), a shown advert closes by
// itself after showSeconds (or only through Close), and Show can be told to fail.
#pragma once
#include <string>
#include <vector>

#include "engine/platform/ad_network.h"

namespace engine {

class ScriptedAdNetwork : public AdNetwork {
 public:
  enum class Fill { Advert, Empty, Fail };

  Fill   fill        = Fill::Advert;
  double loadDelay   = 0.5;   // real seconds from Load to its answer
  double showSeconds = 2.0;   // a shown advert closes by itself after this; below 0: never
  bool   failShow    = false; // Show starts, then reports FailedToShow and keeps nothing

  explicit ScriptedAdNetwork(std::string name = "scripted") : name_(std::move(name)) {}

  std::string name() const override { return name_; }
  void Initialize() override { initialized_ = true; }
  void Load(const std::string& placement) override;
  bool IsLoaded(const std::string& placement) const override;
  bool Show(const std::string& placement) override;
  void Pump() override;

  void Close();  // closes the advert on screen, as the player's close button would
  bool showing() const { return showing_; }
  bool initialized() const { return initialized_; }
  int  loads() const { return loads_; }  // Load calls so far
  int  shows() const { return shows_; }  // adverts put on screen so far

 private:
  struct Pending {
    double      due;
    std::string placement;
  };
  std::string          name_;
  bool                 initialized_ = false;
  std::vector<Pending> pending_;   // loads waiting for their answer
  std::vector<std::string> ready_; // placements with an advert ready
  bool                 showing_ = false;
  std::string          showingPlacement_;
  double               closeAt_ = -1;
  bool                 failShowDue_ = false;
  int                  loads_ = 0, shows_ = 0;
};

}  // namespace engine
