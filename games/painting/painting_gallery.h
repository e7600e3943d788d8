// The child's own gallery in the painting scene: the paintings kept in the pictures folder's
// "Railbury" album, newest first, as a strip of thumbnails that scrolls sideways (made on a
// worker thread and cached, so sixty cost what six do); a tap on one shows it large, a tap on
// the large one or its close key goes back to the strip. The close key (GalleryClose) and the
// back key return to the canvas; the drop-down menu hides meanwhile. Nothing can be deleted
// here: that is for the grown-ups' corner.
//
// Thumbnails are named Painting0, Painting1, ... (newest first), the large view PaintingLarge.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/platform/album_pictures.h"

namespace engine {
class Image;
class RectTransform;
class ScrollRect;
class Text;
class ThumbnailCache;
class ThumbnailStrip;
}  // namespace engine

namespace Paint {

class Controller;

class PaintingGallery : public engine::Component {
  ENGINE_COMPONENT(PaintingGallery)
 public:
  static constexpr float kPitch = 340;  // one thumbnail cell and the gap after it
  static constexpr int   kCacheSize = 16;

  engine::Handle<Controller>             controller;
  engine::Handle<engine::GameObject>     panel;       // shown while the gallery is open
  engine::Handle<engine::RectTransform>  content;     // the strip's scrolled content
  engine::Handle<engine::ScrollRect>     scroll;
  engine::Handle<engine::ThumbnailStrip> strip;
  engine::Handle<engine::GameObject>     emptyNote;   // "nothing kept yet"
  engine::Handle<engine::GameObject>     large;       // the large view
  engine::Handle<engine::Image>          largeImage;

  std::vector<engine::AlbumPicture> pictures;  // what the strip shows, newest first

  void Open();       // lists the album and shows the strip
  void Close();      // back to the canvas
  void ShowLarge(int index);
  void CloseLarge();
  bool isOpen() const;
  bool showingLarge() const;

 private:
  void Fill();  // one cell per picture

  std::shared_ptr<engine::ThumbnailCache>         cache_;
  std::vector<engine::Handle<engine::GameObject>> cells_;
};

}  // namespace Paint
