/*
 * Fills the ad manager's instance fields and its static identifiers from the settings, and turns
 * each slot's network name into a network object. The networks are only created here;
 * ManagerAds::Start initializes them and asks for their first adverts.
 */
#include "ads/ad_settings.h"

#include <string>

#include "ads/manager_ads.h"
#include "engine/platform/settings.h"
#include "frame/settings_keys.h"

namespace {

std::shared_ptr<engine::AdNetwork> Network(const char* key) {
  const std::string name = engine::Settings::GetText(key);
  // An empty name leaves the slot null, and the manager skips null slots.
  return name.empty() ? nullptr : engine::AdNetworks::Create(name);  // unknown: a warning, no network
}

}  // namespace

void ApplyAdSettings(ManagerAds& ads) {
  using engine::Settings;
  ads.interstitialTime    = float(Settings::GetNumber(SettingsKeys::interstitialTime));
  ads.crossPromotionTime  = float(Settings::GetNumber(SettingsKeys::crossPromotionTime));
  ManagerAds::AD_UNIT_ID  = Settings::GetText(SettingsKeys::AD_UNIT_ID);
  ManagerAds::PLACEMENT_S = std::int32_t(Settings::GetNumber(SettingsKeys::PLACEMENT_S));
  ads.networkS            = Network(SettingsKeys::AdNetworkS);
  ads.networkK            = Network(SettingsKeys::AdNetworkK);
  ads.networkG            = Network(SettingsKeys::AdNetworkG);
}
