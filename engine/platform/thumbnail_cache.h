// Small copies of picture files, for a viewer's strip: decoded and shrunk on one worker thread,
// handed over on the main thread, and kept in a cache of a fixed number of thumbnails (the least
// recently asked for goes first), so a folder of any size costs the same memory. A file that
// cannot be decoded is logged once and never tried again. Headless runs make each thumbnail on
// the main thread at the next Pump, so they play the same every time.
//
//   ThumbnailCache cache({256, 160}, 24);
//   if (auto sprite = cache.Get(path)) image->sprite = sprite;  // null until made; asks for it
//   cache.Pump();                                                // once a frame
#pragma once
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class Sprite;
class Texture;

class ThumbnailCache {
 public:
  struct Size {
    int width = 0, height = 0;
  };

  // maxSize: a thumbnail fits in it, at its picture's proportions; capacity: thumbnails kept.
  ThumbnailCache(Size maxSize, std::size_t capacity);
  ThumbnailCache(Size maxSize, std::size_t capacity, bool threaded);
  ~ThumbnailCache();  // the worker stops after the picture it is making
  ThumbnailCache(const ThumbnailCache&)            = delete;
  ThumbnailCache& operator=(const ThumbnailCache&) = delete;

  // The thumbnail when it is made (it counts as just used); otherwise null, and it is asked for.
  std::shared_ptr<Sprite> Get(const std::string& path);
  bool Failed(const std::string& path) const;  // the file could not be decoded
  void Forget(const std::string& path);        // the file went: its thumbnail too
  // Main thread, once a frame: takes the finished thumbnails, then keeps at most capacity.
  void Pump();
  void Finish();  // waits until every thumbnail asked for is made (tests)

  std::size_t size() const { return kept_.size(); }
  std::size_t bytes() const;  // pixels of the kept thumbnails
  std::size_t capacity() const { return capacity_; }

  // A picture file shrunk to fit maxSize (never enlarged); null with the reason otherwise. Any
  // thread.
  static std::shared_ptr<Texture> Decode(const std::string& path, Size maxSize, std::string& error);

 private:
  struct Made {
    std::string              path;
    std::shared_ptr<Texture> texture;  // null: failed
    std::string              error;
  };
  struct Kept {
    std::shared_ptr<Sprite> sprite;
    std::uint64_t           used = 0;
  };

  void Work();
  void Take(Made made);

  const Size     maxSize_;
  const std::size_t capacity_;
  const bool        threaded_;

  std::map<std::string, Kept> kept_;
  std::set<std::string>       failed_;
  std::set<std::string>       asked_;  // queued or being made
  std::uint64_t               clock_ = 0;

  // Shared with the worker.
  mutable std::mutex      mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::string> queue_;
  std::vector<Made>       made_;
  bool                    busy_ = false;
  bool                    stop_ = false;
  std::thread             worker_;
};

}  // namespace engine
