// The more-apps button, its panel and the cross-promotion banner, on a canvas of their own at
// the top level of the scene being built, run by the MoreAppsButton this returns.
// Pressable names: MoreAppsButton (opens the panel), MoreAppsClose, Banner, BannerClose, and
// each panel entry after its catalogue id. The button sits in the bottom-right corner; move
// its RectTransform (showObject) to place it elsewhere.
#pragma once

class MoreAppsButton;

MoreAppsButton* BuildMoreApps();
