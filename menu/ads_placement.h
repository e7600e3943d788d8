// The ad manager for the whole run: one object kept across scene loads, so the spacing of
// interstitials and banners counts from start-up and from each attempt, not from each visit
// to the menu. Its timings, identifiers and networks come from the build's settings when those
// keys are registered (interstitialTime, crossPromotionTime, AD_UNIT_ID, PLACEMENT_S, and
// networkS / networkK / networkG naming an engine::AdNetworks factory); otherwise from the
// defaults below, with no networks.
#pragma once

class ManagerAds;

namespace AdsPlacement {

inline constexpr float kInterstitialTime   = 180;  // seconds between interstitials
inline constexpr float kCrossPromotionTime = 300;  // seconds between banners

// The live ad manager, created (top level, kept across loads) when there is none.
ManagerAds* Ensure();

}  // namespace AdsPlacement
