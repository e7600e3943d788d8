// A form on the board: its children are its segments in tracing order, and one last child that
// is not a segment (the marks of where each stroke starts). Init takes them in, colours them
// unpainted and says the form's name; the pointer then paints segments in order, and painting
// the last one bursts stars under the finger and hands the form back to the controller.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "level/hand.h"

namespace engine {
class AudioClip;
}

namespace Tracing {

class Controller;
class Segment;

class Form : public engine::Component {
  ENGINE_COMPONENT(Form)
 public:
  static inline engine::Handle<Controller> controller;  // set by the controller when created
  static inline engine::Handle<Form>       instance;    // the form on screen, set by Init

  std::shared_ptr<engine::AudioClip>   sound;         // narration naming the form
  std::vector<engine::Handle<Segment>> segments;      // in tracing order
  int                                  currentSegment = 0;  // painted so far: the next to trace
  int                                  totalSegments  = 0;

  void Init();
  // The pointer entered segment i: paints up to it when it is at most paintGap past the next.
  void SegmentSelected(int i);
  // One point a segment, in order: its centre in the hand's space (screen pixels) and its jump.
  std::vector<Hand::Pair> GetPath() const;
};

}  // namespace Tracing
