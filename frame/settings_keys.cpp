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
}
