/*
 * Returns the one live ad manager, or builds it on an inactive object, fills in its settings,
 * marks the object to survive scene loads and only then wakes it.
 */
#include "menu/ads_placement.h"

#include <string>

#include "ads/ad_settings.h"
#include "ads/manager_ads.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace AdsPlacement {

ManagerAds* Ensure() {
  // An instance whose object is already destroyed counts as missing, and a new one is made.
  if (ManagerAds* live = ManagerAds::instance.Get(); live && !live->gameObject().destroyed()) return live;
  engine::GameObject* object = engine::GameObject::Create("ManagerAds");
  object->SetActive(false);  // settings first: the manager starts its timers and networks when it wakes
  auto* ads = object->AddComponent<ManagerAds>();
  ApplyAdSettings(*ads);
  engine::GameObject::DontDestroyOnLoad(object);
  object->SetActive(true);
  engine::Log::Info("ManagerAds placed for the run: interstitials " + std::to_string(int(ads->interstitialTime)) +
                    " s apart, banners " + std::to_string(int(ads->crossPromotionTime)) + " s");
  return ads;
}

}  // namespace AdsPlacement
