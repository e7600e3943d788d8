/*
 * Declares the type and default of each key, so the rest of the game can read a setting that the
 * build's file leaves out.
 */
#include "frame/settings_keys.h"

#include "engine/platform/settings.h"

void SettingsKeys::Register() {
  using engine::Settings;
  Settings::RegisterBool(AnalyticsEnabled, false);
  Settings::RegisterBool(AdvertismentEnabled, false);
  // All four volumes start at 1, the top of their range, so a build only names those it wants
  // quieter.
  for (const char* volume : {globalSound, backgroundMusic, narrations, effects}) Settings::RegisterNumber(volume, 1);
  // No address, no request: a build names its catalogues and privacy page when it has them.
  Settings::RegisterText(uriButton, "");
  Settings::RegisterText(uriPopup, "");
  Settings::RegisterText(ownBundleId, "com.quillory.railbury");
  Settings::RegisterText(privacyPolicyUrl, "");
  // In seconds: 180 is three minutes, and 300 below is five.
  Settings::RegisterNumber(interstitialTime, 180);
  Settings::RegisterNumber(crossPromotionTime, 300);
  Settings::RegisterText(AD_UNIT_ID, "railbury-interstitial");
  Settings::RegisterNumber(PLACEMENT_S, 1);
  Settings::RegisterText(AdNetworkS, "");
  Settings::RegisterText(AdNetworkK, "");
  Settings::RegisterText(AdNetworkG, "");
}
