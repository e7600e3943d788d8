// The ad manager for the whole run: one object kept across scene loads, so the spacing of
// interstitials and banners counts from start-up and from each attempt, not from each visit
// to the menu. Its spacings, identifiers and networks come from the build's settings
// (ApplyAdSettings). The menu hands it its more-apps button each time it opens.
#pragma once

class ManagerAds;

namespace AdsPlacement {

// The live ad manager, created (top level, kept across loads) when there is none.
ManagerAds* Ensure();

}  // namespace AdsPlacement
