// The dot row of one addend: its dots in order; the controller shows as many as the number.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
}

namespace Sums {

class VisualNumber : public engine::Component {
  ENGINE_COMPONENT(VisualNumber)
 public:
  std::vector<engine::Handle<engine::GameObject>> dotsObjects;  // the dots, first shown first

  const std::vector<engine::Handle<engine::GameObject>>& GetDots() const;
};

}  // namespace Sums
