// The "Paint" scene, opened from the main menu: free painting with brushes, colours, stamps,
// the eraser, stickers and backgrounds, and a photo of the picture saved to the gallery.
//
// Names a script can tap: Brush0 .. Brush3 (round hard, round soft, spray, marker), Eraser,
// EraseAll, Color0 .. Color11 (the palette's four shared colours first), CameraButton,
// ShowHideButton; in the bottom tray StampsTab, StickersTab, BackgroundsTab and the chosen
// panel's Stamp0 .. Stamp9, Sticker0 .. Sticker13 or Background0 .. Background5 (a scrolling row:
// drag it to bring the later ones into view); a placed sticker PlacedSticker<n> with its
// StickerClose<n> and StickerResize<n> (n counts the stickers placed); on the photo KeepButton
// and TrashButton; on the error panel ErrorCloseButton.
#pragma once

namespace Paint {

inline constexpr const char* kSceneName = "Paint";

// Registers the scene builder under "Paint" with the engine's scene manager.
void RegisterScene();

}  // namespace Paint
