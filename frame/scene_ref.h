// A reference to a loaded scene that reads as none once the scene is unloaded or merged away,
// even when a later scene is given the same place in memory.
#pragma once
#include <cstdint>

namespace engine {
class Scene;
}

class SceneRef {
 public:
  SceneRef() = default;
  // A new identity for a scene that has just been loaded (its load notification).
  static SceneRef NewlyLoaded(engine::Scene& scene);
  // The scene's identity since its load notification, or a new one if it had none.
  static SceneRef Of(engine::Scene& scene);
  static void     ForgetAll();  // a new run

  engine::Scene* Get() const;  // null once the scene is gone
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const SceneRef&) const = default;

 private:
  SceneRef(engine::Scene* scene, std::uint64_t serial) : scene_(scene), serial_(serial) {}
  engine::Scene* scene_  = nullptr;
  std::uint64_t  serial_ = 0;
};
