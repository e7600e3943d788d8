#include "frame/settings_keys.h"

#include "engine/platform/settings.h"

void SettingsKeys::Register() {
  using engine::Settings;
  Settings::RegisterBool(AnalyticsEnabled, false);
  Settings::RegisterBool(AdvertismentEnabled, false);
  for (const char* volume : {globalSound, backgroundMusic, narrations, effects}) Settings::RegisterNumber(volume, 1);
  Settings::RegisterText(uriButton, "https://apps.quillory.example/moreapps/railbury/button.xml");
  Settings::RegisterText(uriPopup, "https://apps.quillory.example/moreapps/railbury/popup.xml");
  Settings::RegisterText(ownBundleId, "com.quillory.railbury");
  Settings::RegisterText(privacyPolicyUrl, "https://www.quillory.example/privacy-policy");
  Settings::RegisterNumber(interstitialTime, 180);
  Settings::RegisterNumber(crossPromotionTime, 300);
  Settings::RegisterText(AD_UNIT_ID, "railbury-interstitial");
  Settings::RegisterNumber(PLACEMENT_S, 1);
  Settings::RegisterText(AdNetworkS, "");
  Settings::RegisterText(AdNetworkK, "");
  Settings::RegisterText(AdNetworkG, "");
}
