/*
 * Each frame works out which cells the scroll brings into view, gives those their cached
 * thumbnails and clears the rest.
 */
#include "engine/ui/thumbnail_strip.h"

#include "engine/core/game_object.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/thumbnail_cache.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void ThumbnailStrip::LateUpdate() {
  if (!cache) return;
  RectTransform* view = viewport ? viewport.Get() : gameObject().GetComponent<RectTransform>();
  RectTransform* moved = content.Get();
  const int      count = int(std::min(paths.size(), images.size()));
  if (view && moved && pitch > 0) {
    const float scrolled = -moved->anchoredPosition.x;
    // With pitch 160, scrolled 400 and a view 480 wide: first is floor(2.5) - 1 = 1, last is
    // ceil(5.5) + 1 = 7, if there are that many cells.
    first_ = std::max(0, int(std::floor(scrolled / pitch)) - 1);
    last_  = std::min(count - 1, int(std::ceil((scrolled + view->size().x) / pitch)) + 1);
  } else {
    // An empty range, so the loop clears every image.
    first_ = 0;
    last_  = -1;
  }
  for (int i = 0; i < count; ++i) {
    Image* image = images[std::size_t(i)].Get();
    if (!image) continue;
    if (i < first_ || i > last_) {
      image->sprite = nullptr;
      image->color  = waitingColor;
      continue;
    }
    const std::string& path = paths[std::size_t(i)];
    image->sprite = cache->Get(path);
    image->color  = image->sprite ? Color::White() : cache->Failed(path) ? brokenColor : waitingColor;
  }
  // Comes after the loop, when this frame's cells have asked for their thumbnails.
  cache->Pump();
}

}  // namespace engine
