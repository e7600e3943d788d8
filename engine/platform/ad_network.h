// One interstitial advertising network, as the game sees it: initialise, load an advert for a
// placement, ask whether one is ready, show it, and events for what happens to it. A network
// delivers its events only from Pump, which its owner calls once a frame on the main thread.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/event.h"

namespace engine {

enum class AdEvent {
  Loaded,          // an advert is ready to show
  FailedToLoad,    // the request failed (message says why)
  Empty,           // the request succeeded but there was no advert
  AlreadyLoaded,   // a load was asked while one is ready
  Opened,          // the advert covers the screen
  FailedToShow,    // Show started but the advert could not be shown
  Clicked,         // the player followed the advert
  LeftApplication, // the advert opened something outside the game
  Closed,          // the advert is gone; the game goes on
};

const char* ToString(AdEvent event);

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  virtual std::string name() const = 0;                         // for the log
  virtual void Initialize() = 0;                                // once, before the first Load
  virtual void Load(const std::string& placement) = 0;          // asks for an advert
  virtual bool IsLoaded(const std::string& placement) const = 0;
  // Starts showing the ready advert; false (and no event) when none is ready.
  virtual bool Show(const std::string& placement) = 0;
  virtual void Pump() {}  // delivers due events (main thread, once a frame)

  // (event, placement, message): raised from Pump or from Show, never from another thread.
  Event<AdEvent, const std::string&, const std::string&> events;
};

// Networks by the names settings give them ("scripted", and any the game adds).
class AdNetworks {
 public:
  using Factory = std::function<std::shared_ptr<AdNetwork>()>;
  static void Register(const std::string& name, Factory factory);
  // A new network of that name; null (with a warning naming it) when none is registered.
  static std::shared_ptr<AdNetwork> Create(const std::string& name);
  static void Reset();  // back to the engine's own ("scripted") only
};

}  // namespace engine
