// The root of one colouring picture: its palette, the colour the child has chosen and the count
// of coloured areas. Its Area components are its descendants, in child order. When the last
// paintable area is coloured the picture is finished and the controller moves on.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class AudioClip;
}

namespace Areas {

class Controller;

class Draw : public engine::Component {
  ENGINE_COMPONENT(Draw)
 public:
  static constexpr int kStars = 42;  // the burst over a finished picture

  std::shared_ptr<engine::AudioClip> sound;               // when it is finished, unless it is the last
  std::vector<engine::Color>         colors;              // colour index i is number i + 1
  int                                selectedColor = -1;  // the chosen colour index; -1: none
  int                                currentAreas  = 0;   // areas coloured
  int                                totalAreas    = 0;   // paintable areas, counted as they start

  static inline engine::Handle<Controller> controller;  // set when the controller is created
  static inline engine::Handle<Draw>       instance;    // the picture created last

  // An area was coloured: the controller hears of it; the last one finishes the picture.
  void AreaPainted();
  // Every area is coloured: stars over the picture, and the controller's Next.
  void Finish();
  // The screen position of the number marker of the first paintable area of colour index 0,
  // in child order; zero when there is none.
  engine::Vec3 GetFirstAreaPos() const;

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace Areas
