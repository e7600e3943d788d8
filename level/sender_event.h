// A static multicast event that only its Sender class raises; handlers get the sender.
//
// Handlers run in subscription order. Subscribing and unsubscribing replace the handler list
// whole under a lock, so they are safe from any thread and from inside a handler: a raise runs
// over the list it found, a handler added meanwhile first runs on the next raise, and one
// removed meanwhile is skipped from then on.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/event.h"

template <typename Sender>
class SenderEvent {
 public:
  using Handler = std::function<void(Sender*)>;

  // Adds a handler after the others; the returned id removes it.
  engine::Subscription Subscribe(Handler handler) {
    std::lock_guard<std::mutex> guard(mutex_);
    auto next = std::make_shared<List>(*list_);
    next->push_back({++lastId_, std::make_shared<Handler>(std::move(handler)),
                     std::make_shared<std::atomic<bool>>(true)});
    list_ = std::move(next);
    return lastId_;
  }
  // Removes the handler of that id; an unknown id does nothing.
  void Unsubscribe(engine::Subscription id) {
    std::lock_guard<std::mutex> guard(mutex_);
    auto next = std::make_shared<List>();
    for (const Entry& e : *list_) {
      if (e.id == id) e.live->store(false);
      else next->push_back(e);
    }
    list_ = std::move(next);
  }
  // Handlers subscribed now.
  std::size_t Count() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return list_->size();
  }

 private:
  friend Sender;

  struct Entry {
    engine::Subscription               id;
    std::shared_ptr<Handler>           fn;
    std::shared_ptr<std::atomic<bool>> live;  // cleared on unsubscribe, seen by a running raise
  };
  using List = std::vector<Entry>;

  // Calls every handler with the sender; nothing happens when there is none.
  void Raise(Sender* sender) {
    std::shared_ptr<const List> snapshot;
    {
      std::lock_guard<std::mutex> guard(mutex_);
      snapshot = list_;
    }
    for (const Entry& e : *snapshot)
      if (e.live->load()) (*e.fn)(sender);
  }

  mutable std::mutex          mutex_;
  std::shared_ptr<const List> list_   = std::make_shared<const List>();
  engine::Subscription        lastId_ = 0;
};
