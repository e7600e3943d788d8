// The scenes of the road before a game: "Splash" (the application's first scene: the five
// singletons, the ad manager for the run, then the title and the three hosts), "Lobby" and
// "Menu" (the game buttons, tickets, the card award and album, the more-apps button, the
// grown-ups' ParentsButton), and "Parents", the grown-ups' corner opened over the menu.
//
// Names a script can tap: the lobby's PlayButton and its hosts Varrow, Pimsy, Gandle; the
// menu's game buttons, named by their scene, (only for games whose scene exists), Album_Varrow,
// Album_Pimsy, Album_Gandle, MoreAppsButton; in the album Card0 .. Card7, MainCard and
// AlbumClose. In the corner: MusicVolume, EffectsVolume, VoiceVolume, ParentsLanguage,
// AdvertsToggle, ParentsPrivacy, ParentsMoreApps, StartAgainButton (held 3 s), RestoreButton,
// DeletePainting0 .., ParentsClose.
#pragma once

namespace MenuScenes {

inline constexpr const char* kSplash = "Splash";
inline constexpr const char* kLobby  = "Lobby";
inline constexpr const char* kMenu   = "Menu";
inline constexpr const char* kParents = "Parents";

// Registers the four builders with the engine's scene manager (before each run starts).
void Register();

}  // namespace MenuScenes
