/*
 * Makes thumbnails in three steps: Get queues a path, Decode shrinks the picture on the worker, or
 * inside Pump when not threaded, and Pump turns the result into a sprite and drops the least
 * recently used ones. kept_, failed_, asked_ and clock_ have no lock and belong to the main
 * thread; queue_, made_, busy_ and stop_ are shared and guarded by mutex_. The worker hands over
 * textures, and the sprites are created on the main thread.
 */
#include "engine/platform/thumbnail_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {

ThumbnailCache::ThumbnailCache(Size maxSize, std::size_t capacity)
    : ThumbnailCache(maxSize, capacity, !Application::headless()) {}

// A capacity of 0 is raised to 1: the worker decodes only while made_ holds fewer than capacity_
// results, so with 0 it would wait until stopped.
ThumbnailCache::ThumbnailCache(Size maxSize, std::size_t capacity, bool threaded)
    : maxSize_(maxSize), capacity_(std::max<std::size_t>(capacity, 1)), threaded_(threaded) {
  // The decoders are set up here, on the main thread, where SDL_image expects it.
  IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);
  if (threaded_)
    worker_ = std::thread([this] {
      Work();
      SDL_TLSCleanup();  // SDL keeps its error text per thread; a thread it did not make must free it
    });
}

ThumbnailCache::~ThumbnailCache() {
  {
    // stop_ is set under the lock so that the worker cannot miss it between testing its condition
    // and going to sleep. The join must come before the members it uses are destroyed.
    std::lock_guard lock(mutex_);
    stop_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

std::shared_ptr<Sprite> ThumbnailCache::Get(const std::string& path) {
  if (auto it = kept_.find(path); it != kept_.end()) {
    it->second.used = ++clock_;
    return it->second.sprite;
  }
  // asked_ keeps a path from being queued again when Get is called every frame; Take removes it
  // once the result arrives.
  if (failed_.count(path) || asked_.count(path)) return nullptr;
  asked_.insert(path);
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(path);
  }
  wake_.notify_one();
  return nullptr;
}

bool ThumbnailCache::Failed(const std::string& path) const { return failed_.count(path) > 0; }

void ThumbnailCache::Forget(const std::string& path) {
  kept_.erase(path);
  // Forgetting a failure lets a later Get try a file of the same name again.
  failed_.erase(path);
}

std::size_t ThumbnailCache::bytes() const {
  std::size_t total = 0;
  for (const auto& [path, kept] : kept_)
    if (kept.sprite && kept.sprite->texture())
      total += std::size_t(kept.sprite->texture()->width()) * std::size_t(kept.sprite->texture()->height()) * 4;
  return total;
}

void ThumbnailCache::Work() {
  for (;;) {
    std::string path;
    {
      std::unique_lock lock(mutex_);
      // Finished thumbnails wait for Pump; the worker waits too when that many are ready, so
      // memory stays bounded even while nobody pumps.
      wake_.wait(lock, [this] { return stop_ || (!queue_.empty() && made_.size() < capacity_); });
      if (stop_) return;
      path = std::move(queue_.front());
      queue_.pop_front();
      // Covers the time when the path has left queue_ and its result is not yet in made_; without
      // it Finish would see an empty queue and return too early.
      busy_ = true;
    }
    Made made{path, nullptr, {}};
    // Decoding runs without the lock, so Get and Pump do not wait for a slow picture.
    made.texture = Decode(path, maxSize_, made.error);
    {
      std::lock_guard lock(mutex_);
      made_.push_back(std::move(made));
      busy_ = false;
    }
    idle_.notify_all();
  }
}

void ThumbnailCache::Pump() {
  std::vector<Made> made;
  if (threaded_) {
    {
      std::lock_guard lock(mutex_);
      made.swap(made_);
    }
    // Emptying made_ may have given a full worker room to go on.
    wake_.notify_one();
  } else {
    std::deque<std::string> queue;
    {
      std::lock_guard lock(mutex_);
      queue.swap(queue_);
    }
    for (std::string& path : queue) {
      Made m{path, nullptr, {}};
      m.texture = Decode(path, maxSize_, m.error);
      made.push_back(std::move(m));
    }
  }
  for (Made& m : made) Take(std::move(m));
  while (kept_.size() > capacity_) {
    // Get and Take stamp entries from the growing clock_, so the smallest stamp is the oldest use.
    // Erasing drops only the cache's reference: a sprite still held elsewhere lives on.
    auto oldest = std::min_element(kept_.begin(), kept_.end(),
                                   [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
    kept_.erase(oldest);
  }
}

void ThumbnailCache::Take(Made made) {
  asked_.erase(made.path);
  if (!made.texture) {
    failed_.insert(made.path);
    Log::Info("Gallery: skipped " + made.path + " (" + made.error + ")");
    return;
  }
  kept_[made.path] = {Sprite::CreateWhole(std::move(made.texture)), ++clock_};
}

void ThumbnailCache::Finish() {
  if (!threaded_) return;
  std::unique_lock lock(mutex_);
  // Also returns when made_ is full, since the worker then goes no further until Pump runs; more
  // requests than capacity need Finish and Pump in turn.
  idle_.wait(lock, [this] { return stop_ || (queue_.empty() && !busy_) || made_.size() >= capacity_; });
}

std::shared_ptr<Texture> ThumbnailCache::Decode(const std::string& path, Size maxSize, std::string& error) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    error = std::string("not a picture that can be read: ") + IMG_GetError();
    return nullptr;
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb || argb->w < 1 || argb->h < 1) {
    error = std::string("not a picture that can be read: ") + SDL_GetError();
    if (argb) SDL_FreeSurface(argb);
    return nullptr;
  }
  const int   sw = argb->w, sh = argb->h;
  // A 4000 x 3000 picture in 256 x 160 gives min(1, 0.064, 0.0533), so the thumbnail is 213 x 160.
  // The 1 prevents enlarging, and the lower bound of one pixel below keeps a very thin picture
  // from losing a side.
  const float fit = std::min({1.0f, float(maxSize.width) / float(sw), float(maxSize.height) / float(sh)});
  const int   dw = std::max(1, int(float(sw) * fit + 0.5f)), dh = std::max(1, int(float(sh) * fit + 0.5f));
  std::shared_ptr<Texture> t = Texture::Create(dw, dh);
  if (!t) {
    SDL_FreeSurface(argb);
    error = "no memory for its thumbnail";
    return nullptr;
  }
  SDL_LockSurface(argb);
  const auto* src   = static_cast<const std::uint8_t*>(argb->pixels);
  PixelSpan   pixels = t->pixels();
  // Each thumbnail pixel is the mean of the picture's pixels under it (a box filter): no
  // shimmer, whatever the shrink.
  for (int y = 0; y < dh; ++y) {
    // Neighbouring boxes share their integer edge, so no source row is skipped or counted twice:
    // with 3000 rows shrunk to 160, the first box is rows 0 to 17 and the second 18 to 36.
    const int y0 = y * sh / dh, y1 = std::max(y0 + 1, (y + 1) * sh / dh);
    // SDL stores the top row first and the texture the bottom row first, so rows are written in
    // reverse.
    std::uint32_t* out = pixels.row(dh - 1 - y);
    for (int x = 0; x < dw; ++x) {
      const int     x0 = x * sw / dw, x1 = std::max(x0 + 1, (x + 1) * sw / dw);
      std::uint64_t a = 0, r = 0, g = 0, b = 0;
      for (int sy = y0; sy < y1; ++sy) {
        // Rows are found through pitch, in bytes, because a surface may pad them beyond its width.
        const auto* line = reinterpret_cast<const std::uint32_t*>(src + std::ptrdiff_t(sy) * argb->pitch);
        for (int sx = x0; sx < x1; ++sx) {
          const std::uint32_t p = line[sx];
          a += p >> 24;
          r += (p >> 16) & 0xff;
          g += (p >> 8) & 0xff;
          b += p & 0xff;
        }
      }
      const std::uint64_t n = std::uint64_t(y1 - y0) * std::uint64_t(x1 - x0);
      out[x] = std::uint32_t(a / n) << 24 | std::uint32_t(r / n) << 16 | std::uint32_t(g / n) << 8 | std::uint32_t(b / n);
    }
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  t->MarkDirty(t->bounds());
  return t;
}

}  // namespace engine
