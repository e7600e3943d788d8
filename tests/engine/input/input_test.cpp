/*
 * Checks the input state that game code polls and the turning of SDL events into pointer and back
 * events. Injected events wait in a queue until Frames runs a frame; during that frame the probe's
 * Update samples the queries, and the test then reads the newest sample through Last. Subscribers
 * to the injected events are called earlier, at the moment an event is queued. A test must
 * therefore inject first, run a frame next and look at the sample last.
 */
#include <SDL.h>

#include <tuple>
#include <vector>

#include "engine/core/time.h"
#include "tests/engine/input/input_fixture.h"

using namespace engine;
using input_test::InputFixture;

namespace {

// Filled by position in Probe::Update, so the order of the fields here must match the order of the
// queries there.
struct Sample {
  bool down = false, held = false, up = false, back = false, enter = false;
  Vec2 position;
  int  id = 0, touches = 0;
};

// Notes what the input queries say in each Update.
class Probe : public Component {
  ENGINE_COMPONENT(Probe)
 public:
  std::vector<Sample> samples;

 protected:
  // Sampled inside Update because the press, release and back flags last for one frame; the kept
  // samples let the test body look at them afterwards.
  void Update() override {
    samples.push_back({Input::GetPointerDown(), Input::GetPointer(), Input::GetPointerUp(), Input::backPressed(),
                       Input::GetKeyDown(Key::Enter), Input::pointerPosition(), Input::pointerId(),
                       Input::touchCount()});
  }
};

class InputState : public InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    probe_ = GameObject::Create("Probe")->AddComponent<Probe>();
  }
  // Needs at least one frame to have run, as back() on an empty vector is undefined. Don't hold
  // the reference across Frames: the next sample may move the vector's storage.
  const Sample& Last() const { return probe_->samples.back(); }
  Probe* probe_ = nullptr;
};

// Listens for the test's length only: the events outlive every test.
struct Listening {
  Subscription pointer = 0, back = 0;
  // Runs on an early return from a failed ASSERT too. Declare a Listening after the variables its
  // callbacks capture by reference: locals are destroyed in reverse order, so the callbacks are
  // gone before what they write to.
  ~Listening() {
    Input::injected().Unsubscribe(pointer);
    Input::backInjected().Unsubscribe(back);
  }
};

// Window coordinates as SDL gives them: pixels, with y counted down from the top.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type          = type;
  e.button.which  = which;
  e.button.button = button;
  e.button.x      = x;
  e.button.y      = y;
  return e;
}
// SDL gives touch positions as fractions of the window from 0 to 1, with y counted down from the
// top.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id) {
  SDL_Event e{};
  e.type             = type;
  e.tfinger.x        = x;
  e.tfinger.y        = y;
  e.tfinger.fingerId = id;
  return e;
}
// SDL sets repeat to a non-zero value when a key-down comes from a key being held.
SDL_Event KeyDown(SDL_Scancode code, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type                = SDL_KEYDOWN;
  e.key.repeat          = repeat;
  e.key.keysym.scancode = code;
  return e;
}

// The release frame reads held as false because the press came in an earlier frame; a press and
// release within one frame read as held instead.
TEST_F(InputState, PressHoldReleaseEachReadInTheirFrame) {
  Input::InjectPointer(PointerPhase::Down, {100, 200});
  EXPECT_FALSE(Input::GetPointer()) << "queued until the frame's dispatch";
  Frames(1);
  EXPECT_TRUE(Last().down);
  EXPECT_TRUE(Last().held);
  EXPECT_FALSE(Last().up);
  EXPECT_EQ(Last().position, Vec2(100, 200));
  EXPECT_EQ(Last().touches, 1);

  Input::InjectPointer(PointerPhase::Move, {120, 210});
  Frames(1);
  EXPECT_FALSE(Last().down) << "the press counts in its own frame only";
  EXPECT_TRUE(Last().held);
  EXPECT_EQ(Last().position, Vec2(120, 210));

  Input::InjectPointer(PointerPhase::Up, {130, 215});
  Frames(1);
  EXPECT_TRUE(Last().up);
  EXPECT_FALSE(Last().held);
  EXPECT_EQ(Last().position, Vec2(130, 215));
  EXPECT_EQ(Last().touches, 0);
  Frames(1);
  EXPECT_FALSE(Last().up);
  EXPECT_FALSE(Input::GetPointerUp()) << "flags end with the frame";
}

TEST_F(InputState, DownAndUpInOneFrameBothCount) {
  Tap({50, 60});
  EXPECT_TRUE(Last().down);
  EXPECT_TRUE(Last().up);
  EXPECT_TRUE(Last().held) << "it was pressed during the frame";
  EXPECT_EQ(Last().touches, 0);
  Frames(1);
  EXPECT_FALSE(Last().down || Last().up || Last().held);
}

// touch() takes an index in the order of pressing, not a pointer id: with 3 and then 5 down, index
// 1 is pointer 5.
TEST_F(InputState, PrimaryPointerIsTheFirstDownAndTouchesAreCounted) {
  Input::InjectPointer(PointerPhase::Down, {10, 10}, 3);
  Input::InjectPointer(PointerPhase::Down, {500, 500}, 5);
  Frames(1);
  EXPECT_EQ(Last().id, 3);
  EXPECT_EQ(Last().position, Vec2(10, 10));
  EXPECT_EQ(Last().touches, 2);
  EXPECT_EQ(Input::touch(1).id, 5);
  EXPECT_EQ(Input::touch(1).position, Vec2(500, 500));
  EXPECT_EQ(Input::touch(7).id, 0) << "out of range reads as a default touch";

  Input::InjectPointer(PointerPhase::Move, {520, 500}, 5);
  Frames(1);
  EXPECT_EQ(Last().position, Vec2(10, 10)) << "a second finger does not move the primary pointer";
  EXPECT_EQ(Input::touch(1).position, Vec2(520, 500));

  Input::InjectPointer(PointerPhase::Up, {10, 10}, 3);
  Frames(1);
  EXPECT_TRUE(Last().up);
  // Pointer 5 is still down here, yet the last check finds the newly pressed 8 as primary: a
  // resting finger does not inherit the role.
  EXPECT_EQ(Last().touches, 1);

  // The next press, while the other finger still rests, becomes the primary pointer.
  Input::InjectPointer(PointerPhase::Down, {300, 300}, 8);
  Frames(1);
  EXPECT_TRUE(Last().down);
  EXPECT_EQ(Last().id, 8);
}

// The three events are handled in one frame in the order queued. The release comes first, when
// nothing is held, so it is dropped; the two presses after it leave a single touch at the second
// position.
TEST_F(InputState, StrayEventsAreWarnedAndSkipped) {
  Input::InjectPointer(PointerPhase::Up, {10, 10}, 4);
  Input::InjectPointer(PointerPhase::Down, {10, 10}, 4);
  Input::InjectPointer(PointerPhase::Down, {40, 10}, 4);
  Frames(1);
  EXPECT_TRUE(Logged("Pointer 4 released without a press"));
  EXPECT_TRUE(Logged("Pointer 4 pressed again while held"));
  EXPECT_EQ(Last().touches, 1);
  EXPECT_EQ(Last().position, Vec2(40, 10)) << "the second press is taken as a move";
}

TEST_F(InputState, BackKeyIsReadInItsFrameOnly) {
  Frames(1);
  EXPECT_FALSE(Last().back);
  Input::InjectBack();
  Frames(1);
  EXPECT_TRUE(Last().back);
  Frames(1);
  EXPECT_FALSE(Last().back);

  // From the window: Escape and the system back button; a held key's repeats do not count again.
  for (SDL_Scancode code : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
    Input::HandleSdlEvent(KeyDown(code));
    Frames(1);
    EXPECT_TRUE(Last().back) << code;
    // No key-up is sent in between, as with a key held down; only the repeat count differs from
    // the first event.
    Input::HandleSdlEvent(KeyDown(code, 1));
    Frames(1);
    EXPECT_FALSE(Last().back) << code;
  }
  Input::HandleSdlEvent(KeyDown(SDL_SCANCODE_RETURN));
  Frames(1);
  EXPECT_TRUE(Last().enter);
  EXPECT_FALSE(Last().back);
}

TEST_F(InputState, WindowEventsBecomeBottomLeftPointersAsTheyAreQueued) {
  std::vector<std::tuple<PointerPhase, Vec2, int>> heard;
  int       backs = 0;
  Listening listening;
  // The callbacks write to locals by reference, which is why the subscriptions must end with the
  // test.
  listening.pointer = Input::injected().Subscribe([&](PointerPhase p, Vec2 s, int id) { heard.emplace_back(p, s, id); });
  listening.back    = Input::backInjected().Subscribe([&] { ++backs; });

  // Of these five events two become pointers, the left button as id 0 and the finger under its own
  // id 7, and Escape becomes a back press. The touch's mouse copy and the right button are
  // dropped.
  Input::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50));
  Input::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID));  // copy of a touch
  Input::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT));
  Input::HandleSdlEvent(Finger(SDL_FINGERDOWN, 0.25f, 0.2f, 7));
  Input::HandleSdlEvent(KeyDown(SDL_SCANCODE_ESCAPE));
  const float h = float(Screen::height()), w = float(Screen::width());
  ASSERT_EQ(heard.size(), 2u) << "heard before any frame runs";
  EXPECT_EQ(heard[0], std::make_tuple(PointerPhase::Down, Vec2(100, h - 50), 0));
  // 0.2 of the height down from the top is 0.8 of the height up from the bottom; x is only scaled
  // by the width.
  EXPECT_EQ(heard[1], std::make_tuple(PointerPhase::Down, Vec2(0.25f * w, 0.8f * h), 7));
  EXPECT_EQ(backs, 1);

  Frames(1);
  EXPECT_EQ(Last().touches, 2);
  EXPECT_EQ(Last().id, 0);
  EXPECT_EQ(Last().position, Vec2(100, h - 50));
  EXPECT_TRUE(Last().back);

  SDL_Event motion{};
  motion.type     = SDL_MOUSEMOTION;
  motion.motion.x = 300;
  // The top edge of the window, which reads as y = h once flipped.
  motion.motion.y = 0;
  Input::HandleSdlEvent(motion);
  Input::HandleSdlEvent(Finger(SDL_FINGERUP, 0.25f, 0.2f, 7));
  Input::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, 300, 0));
  Frames(1);
  EXPECT_EQ(Last().position, Vec2(300, h));
  EXPECT_TRUE(Last().up);
  EXPECT_EQ(Last().touches, 0);
}

// The press of pointer 9 is still queued when Reset runs, so the next frame must not deliver it.
// All three presses are heard, since listeners are called on queueing: the second before Reset,
// the third without a frame.
TEST_F(InputState, ResetForgetsPressesButKeepsListeners) {
  int       heard = 0;
  Listening listening;
  listening.pointer = Input::injected().Subscribe([&](PointerPhase, Vec2, int) { ++heard; });
  Input::InjectPointer(PointerPhase::Down, {1, 1});
  Frames(1);
  Input::InjectPointer(PointerPhase::Down, {2, 2}, 9);
  Input::Reset();
  Frames(1);
  EXPECT_EQ(Last().touches, 0);
  EXPECT_FALSE(Input::pointerKnown());
  Input::InjectPointer(PointerPhase::Down, {3, 3});
  EXPECT_EQ(heard, 3);
}

}  // namespace
