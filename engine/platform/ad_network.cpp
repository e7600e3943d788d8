/*
 * Keeps a table of factories by network name and builds a new network from it on request. Every
 * access goes through Factories(), which puts the built-in "scripted" entry in whenever the table
 * is empty.
 */
#include "engine/platform/ad_network.h"

#include "engine/core/log.h"
#include "engine/platform/scripted_ad_network.h"

namespace engine {
namespace {

std::map<std::string, AdNetworks::Factory>& Factories() {
  static std::map<std::string, AdNetworks::Factory> factories;
  if (factories.empty()) factories["scripted"] = [] { return std::make_shared<ScriptedAdNetwork>(); };
  return factories;
}

}  // namespace

const char* ToString(AdEvent event) {
  switch (event) {
    case AdEvent::Loaded: return "loaded";
    case AdEvent::FailedToLoad: return "failed to load";
    case AdEvent::Empty: return "empty";
    case AdEvent::AlreadyLoaded: return "already loaded";
    case AdEvent::Opened: return "opened";
    case AdEvent::FailedToShow: return "failed to show";
    case AdEvent::Clicked: return "clicked";
    case AdEvent::LeftApplication: return "left the application";
    case AdEvent::Closed: return "closed";
  }
  return "unknown";
}

// An existing name is replaced, "scripted" included, until Reset. Networks already created are not
// touched.
void AdNetworks::Register(const std::string& name, Factory factory) { Factories()[name] = std::move(factory); }

std::shared_ptr<AdNetwork> AdNetworks::Create(const std::string& name) {
  auto it = Factories().find(name);
  if (it == Factories().end()) {
    Log::Warning("No ad network named " + name);
    return nullptr;
  }
  // Runs the factory on every call; the table keeps no network, so the caller holds the result.
  return it->second();
}

void AdNetworks::Reset() {
  Factories().clear();
  // This call refills the table just emptied.
  Factories();
}

}  // namespace engine
