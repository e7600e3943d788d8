// Anything the cameras draw in the world (sprites, particle systems, skeletal figures), sorted
// together: higher sortingOrder later (on top), then farther z first, then in the order they
// were registered. A component registers itself while it is enabled; its object's world z and
// layer are its depth and culling layer.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Camera;
class Component;

class WorldDrawable {
 public:
  WorldDrawable() = default;
  // A copy (an object copied from a template) starts unregistered; it registers when enabled.
  WorldDrawable(const WorldDrawable&) {}
  WorldDrawable& operator=(const WorldDrawable&) { return *this; }
  virtual ~WorldDrawable();

  virtual int  drawOrder() const  = 0;  // the sorting order
  virtual Rect drawBounds() const = 0;  // world box, for culling; empty: nothing to draw
  virtual void DrawWorld(const Camera& camera) const = 0;

  float drawDepth() const;  // the object's world z
  int   drawLayer() const;  // the object's layer, for camera culling masks

  std::uint64_t drawSerial() const { return serial_; }
  static const std::vector<WorldDrawable*>& registered();  // unordered

 protected:
  void RegisterDrawable(const Component& owner);  // from the owner's OnEnable
  void UnregisterDrawable();  // from OnDisable

 private:
  const Component* owner_ = nullptr;
  std::uint64_t    serial_ = 0;
  std::size_t   index_  = SIZE_MAX;  // in the registered list; SIZE_MAX when not registered
};

}  // namespace engine
