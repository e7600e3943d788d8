#include "frame/settings_keys.h"

#include "engine/platform/settings.h"

void SettingsKeys::Register() {
  using engine::Settings;
  Settings::RegisterBool(AnalyticsEnabled, false);
  Settings::RegisterBool(AdvertismentEnabled, false);
  for (const char* volume : {globalSound, backgroundMusic, narrations, effects}) Settings::RegisterNumber(volume, 1);
}
