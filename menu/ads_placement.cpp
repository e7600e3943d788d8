#include "menu/ads_placement.h"

#include <string>

#include "ads/manager_ads.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/settings.h"

namespace AdsPlacement {
namespace {

using engine::Settings;

float Number(const char* key, float fallback) {
  return Settings::IsRegistered(key) ? float(Settings::GetNumber(key)) : fallback;
}

// The slot's own pointer type, whichever ownership the ad manager keeps its networks in.
using Slot = decltype(ManagerAds::networkS);

Slot Network(const char* key) {
  if (!Settings::IsRegistered(key)) return nullptr;
  std::string name = Settings::GetText(key);
  if (name.empty()) return nullptr;
  return engine::AdNetworks::Create(name);
}

}  // namespace

ManagerAds* Ensure() {
  if (ManagerAds* live = ManagerAds::instance.Get(); live && !live->gameObject().destroyed()) return live;
  engine::GameObject* object = engine::GameObject::Create("ManagerAds");
  object->SetActive(false);  // fields first: the manager starts its timers and networks when it wakes
  auto* ads               = object->AddComponent<ManagerAds>();
  ads->interstitialTime   = Number("interstitialTime", kInterstitialTime);
  ads->crossPromotionTime = Number("crossPromotionTime", kCrossPromotionTime);
  if (Settings::IsRegistered("AD_UNIT_ID")) ManagerAds::AD_UNIT_ID = Settings::GetText("AD_UNIT_ID");
  if (Settings::IsRegistered("PLACEMENT_S")) ManagerAds::PLACEMENT_S = std::int32_t(Settings::GetNumber("PLACEMENT_S"));
  ads->networkS = Network("networkS");
  ads->networkK = Network("networkK");
  ads->networkG = Network("networkG");
  engine::GameObject::DontDestroyOnLoad(object);
  object->SetActive(true);
  engine::Log::Info("ManagerAds placed for the run: interstitials " + std::to_string(int(ads->interstitialTime)) +
                    " s apart, banners " + std::to_string(int(ads->crossPromotionTime)) + " s");
  return ads;
}

}  // namespace AdsPlacement

