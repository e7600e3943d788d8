// Events placed at times in a clip, and the interface that lets a component receive them.
//
// When a playing clip crosses an event, every component on the animated object that also
// derives from AnimationEventReceiver gets OnAnimationEvent(name, arg): a named operation
// of the component, called by the animation. Disabled components receive them too, as a
// named call would reach them.
//
//   class Door : public engine::Component, public engine::AnimationEventReceiver {
//     ENGINE_COMPONENT(Door)
//    public:
//     bool OnAnimationEvent(const std::string& name, const engine::AnimationEventArg& arg) override {
//       if (name != "Knock") return false;
//       Knock(arg.Int());
//       return true;
//     }
//   };
#pragma once
#include <string>
#include <variant>

namespace engine {

class GameObject;

// The optional argument of an event: nothing, a string, a float or an int.
struct AnimationEventArg {
  std::variant<std::monostate, std::string, float, int> value;

  AnimationEventArg() = default;
  AnimationEventArg(std::string s) : value(std::move(s)) {}  // NOLINT: reads as the argument
  AnimationEventArg(const char* s) : value(std::string(s)) {}  // NOLINT
  AnimationEventArg(float f) : value(f) {}                      // NOLINT
  AnimationEventArg(double d) : value(static_cast<float>(d)) {}  // NOLINT: 0.5 reads as a float
  AnimationEventArg(int i) : value(i) {}                        // NOLINT

  bool        empty() const { return value.index() == 0; }
  bool        IsString() const { return std::holds_alternative<std::string>(value); }
  bool        IsFloat() const { return std::holds_alternative<float>(value); }
  bool        IsInt() const { return std::holds_alternative<int>(value); }
  std::string String() const;  // the string, or "" for another kind
  float       Float() const;   // the float, the int as a float, or 0
  int         Int() const;     // the int, the float truncated, or 0
  bool        operator==(const AnimationEventArg&) const = default;
};

struct AnimationEvent {
  float             time = 0;  // seconds into the clip
  std::string       name;
  AnimationEventArg arg;
};

class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  // True when this component handled the event.
  virtual bool OnAnimationEvent(const std::string& name, const AnimationEventArg& arg) = 0;
};

// Hands the event to every receiver on the object; true when at least one handled it.
bool DeliverAnimationEvent(GameObject& object, const AnimationEvent& event);

}  // namespace engine
