// The game's keys in the build's settings file (assets/settings.json, or --settings FILE),
// with their defaults. Register them before engine::Application::Start; read them with
// engine::Settings::GetBool / GetNumber / GetText.
#pragma once

class SettingsKeys {
 public:
  static constexpr const char* AnalyticsEnabled    = "AnalyticsEnabled";     // false: analytics in debug mode
  static constexpr const char* AdvertismentEnabled = "AdvertismentEnabled";  // false: no adverts
  // Maximum volumes handed to the sound manager, 0..1 (each 1 by default).
  static constexpr const char* globalSound     = "globalSound";
  static constexpr const char* backgroundMusic = "backgroundMusic";
  static constexpr const char* narrations      = "narrations";
  static constexpr const char* effects         = "effects";
  // Promotion of the maker's other apps and the outside links.
  static constexpr const char* uriButton        = "uriButton";         // button catalogue (XML) address
  static constexpr const char* uriPopup         = "uriPopup";          // panel catalogue (XML) address
  static constexpr const char* ownBundleId      = "ownBundleId";       // this app's entry, left out of the panel
  static constexpr const char* privacyPolicyUrl = "privacyPolicyUrl";  // opened behind the parental gate
  // Interstitials: spacings in seconds, the networks' identifiers, and the network in each of
  // the ad manager's slots by name ("house", "scripted"; "" leaves the slot empty).
  static constexpr const char* interstitialTime   = "interstitialTime";
  static constexpr const char* crossPromotionTime = "crossPromotionTime";
  static constexpr const char* AD_UNIT_ID         = "AD_UNIT_ID";   // network G's interstitial unit
  static constexpr const char* PLACEMENT_S        = "PLACEMENT_S";  // network S's placement
  static constexpr const char* AdNetworkS         = "AdNetworkS";
  static constexpr const char* AdNetworkK         = "AdNetworkK";
  static constexpr const char* AdNetworkG         = "AdNetworkG";

  static void Register();  // declares every key above with its type and default
};
