// Ordered multicast event: handlers run in subscription order. Subscribing or unsubscribing
// from inside a handler is safe; a handler added during Invoke first runs on the next Invoke.
#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using Subscription = std::uint64_t;  // 0 is never handed out

template <typename... Args>
class Event {
 public:
  Subscription Subscribe(std::function<void(Args...)> handler) {
    Subscription id = ++lastId_;
    handlers_.push_back({id, std::move(handler)});
    return id;
  }

  void Unsubscribe(Subscription id) {
    for (auto& h : handlers_)
      if (h.id == id) h.id = 0;  // removed after the running Invoke, if any
    if (depth_ == 0) Compact();
  }

  void Invoke(Args... args) {
    ++depth_;
    const std::size_t count = handlers_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (handlers_[i].id == 0) continue;
      auto fn = handlers_[i].fn;  // the vector may grow while it runs
      fn(args...);
    }
    if (--depth_ == 0) Compact();
  }

  std::size_t Count() const {
    std::size_t n = 0;
    for (auto& h : handlers_) n += h.id != 0;
    return n;
  }
  void Clear() {
    for (auto& h : handlers_) h.id = 0;
    if (depth_ == 0) Compact();
  }

 private:
  struct Entry {
    Subscription                 id;
    std::function<void(Args...)> fn;
  };
  void Compact() {
    std::erase_if(handlers_, [](const Entry& e) { return e.id == 0; });
  }

  std::vector<Entry> handlers_;
  Subscription       lastId_ = 0;
  int                depth_  = 0;
};

}  // namespace engine
