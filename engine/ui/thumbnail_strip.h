// A sideways strip of picture files shown as thumbnails: one image per file in a scrolled
// content, cells of one width side by side from its left edge. Only the cells in view (and one
// on each side) ask the cache for their thumbnail and hold it; the others let theirs go, so a
// strip of any length costs what the cache holds. A file that cannot be decoded shows the
// image's plain colour (brokenColor).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class Image;
class RectTransform;
class ThumbnailCache;

class ThumbnailStrip : public Component {
  ENGINE_COMPONENT(ThumbnailStrip)
 public:
  Handle<RectTransform>           viewport;  // the visible window; none: this object's rectangle
  Handle<RectTransform>           content;   // moved by the scroll; cells from its left edge
  float                           pitch = 160;  // from one cell's left edge to the next one's
  std::vector<std::string>        paths;        // one a cell, in order
  std::vector<Handle<Image>>      images;       // the same order
  std::shared_ptr<ThumbnailCache> cache;
  Color                           waitingColor{1, 1, 1, 0.35f};     // until the thumbnail is made
  Color                           brokenColor{0.8f, 0.8f, 0.8f, 1};  // a file that cannot be shown

  int firstShown() const { return first_; }  // the cells that hold a thumbnail, last frame
  int lastShown() const { return last_; }

 protected:
  void LateUpdate() override;

 private:
  int first_ = 0, last_ = -1;
};

}  // namespace engine
