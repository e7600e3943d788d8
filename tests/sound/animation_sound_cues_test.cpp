// Sounds started by animations: a clip event calling AnimationSoundEvent, and the named
// events of a skeletal figure heard through SkeletonEventSound.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/clip.h"
#include "engine/animation/clip_player.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "sound/animation_sound_event.h"
#include "sound/skeleton_event_sound.h"
#include "tests/sound/sound_fixture.h"

namespace {

using Sound = engine::Handle<ManagerSoundSource>;

// --- clip events ----------------------------------------------------------------------------

// A half-second clip with the sound event a fifth of a second in.
std::shared_ptr<engine::AnimationClip> Cue(const char* eventName = AnimationSoundEvent::kEventName) {
  auto clip = std::make_shared<engine::AnimationClip>("Wave");
  // The curve gives the clip something to animate. The tests depend on the event below it, at 0.2
  // s, which is frame 12 at 60 frames a second.
  clip->SetCurve("", engine::AnimatedProperty::PositionX, engine::AnimationCurve::Linear(0, 0, 0.5f, 1));
  clip->SetLength(0.5f);
  clip->AddEvent(0.2f, eventName);
  return clip;
}

// One row per sound type: what the cue is given, and the list, channel and clip name that must
// result.
struct CueCase {
  const char*              what;
  AnimationSoundEvent::Type type;
  const char*              sound;
  // A pointer to the manager's own list, so the test reads what it holds after the frames have
  // run, not what it held when the case was made.
  ManagerSound::SourceList* list;
  int                      channel;
  const char*              heard;  // the clip that plays
};
// GoogleTest finds this by the argument's type and prints the description in place of the raw
// bytes of the struct.
void PrintTo(const CueCase& c, std::ostream* os) { *os << c.what; }

class AnimationCues : public SoundFixture, public ::testing::WithParamInterface<CueCase> {};

TEST_P(AnimationCues, AClipEventPlaysTheSoundAsItsTypeSays) {
  const CueCase& c   = GetParam();
  auto*          obj = engine::GameObject::Create("Flag");
  auto*          cue = obj->AddComponent<AnimationSoundEvent>();
  cue->sound         = Clip(c.sound);
  cue->type          = c.type;
  engine::ClipPlayer::PlayOn(*obj, Cue());

  // Eleven frames are 0.183 s, just short of the event at 0.2 s. The two further frames reach
  // 0.217 s, just past it.
  Frames(11);
  EXPECT_EQ(LiveSounds(), 0u) << "nothing before the event";
  Frames(2);
  ASSERT_EQ(c.list->size(), 1u);
  Sound s = c.list->front();
  EXPECT_EQ(NameOf(s), c.heard);
  EXPECT_EQ(s->channel, c.channel);
  EXPECT_TRUE(Playing(s));
  EXPECT_EQ(LiveSounds(), 1u);
  Frames(60);
  // At most one, not exactly one: the music loops and is still live after these 60 frames, while
  // the 0.25 s pop has ended.
  EXPECT_LE(LiveSounds(), 1u) << "the event fired once";
}

// The narration row names the Spanish clip and expects the English one, because a narration is
// looked up by its short name in the current language's folder, which is English here.
INSTANTIATE_TEST_SUITE_P(
    Types, AnimationCues,
    ::testing::Values(
        CueCase{"effect", AnimationSoundEvent::Type::Effect, "pop", &ManagerSound::EffectsL, 1, "pop"},
        CueCase{"music", AnimationSoundEvent::Type::Background, "music", &ManagerSound::BackgroundsL, 0, "music"},
        CueCase{"narration of the player's language", AnimationSoundEvent::Type::Narration, "Narrations/es/bye",
                &ManagerSound::NarrationsL, 2, "Narrations/en/bye"}));

class AnimationCueTest : public SoundFixture {};

TEST_F(AnimationCueTest, ANarrationCueWaitsBehindTheNarrationPlaying) {
  // Holds the narration channel for 30 frames from now, so the cue that fires near frame 12 finds
  // it busy.
  Sound first = ManagerSound::PlayNarration(Clip("Narrations/en/hello"));
  auto* obj   = engine::GameObject::Create("Flag");
  auto* cue   = obj->AddComponent<AnimationSoundEvent>();
  cue->sound  = Clip("Narrations/en/cheer");
  cue->type   = AnimationSoundEvent::Type::Narration;
  engine::ClipPlayer::PlayOn(*obj, Cue());
  Frames(13);
  ASSERT_EQ(ManagerSound::Channels[2].size(), 2u);
  Sound cheer = ManagerSound::Channels[2][1];
  EXPECT_EQ(NameOf(cheer), "Narrations/en/cheer");
  EXPECT_FALSE(Playing(cheer));
  // The wait is counted from hello's start, not from the cue: 30 frames less the 13 already run
  // leaves 17.
  EXPECT_EQ(FramesUntilPlaying(cheer), 30 - 13);
  // The handle turns false because hello's object is destroyed when it ends.
  EXPECT_FALSE(first);
}

TEST_F(AnimationCueTest, OtherEventNamesAndUnknownTypesPlayNothing) {
  auto* obj  = engine::GameObject::Create("Flag");
  auto* cue  = obj->AddComponent<AnimationSoundEvent>();
  cue->sound = Clip("pop");
  // The return value tells whether the event name was recognised, not whether a sound was played.
  // That is why the unknown type below still returns true.
  EXPECT_FALSE(cue->OnAnimationEvent("Wave", {}));
  cue->type = static_cast<AnimationSoundEvent::Type>(7);
  EXPECT_TRUE(cue->OnAnimationEvent(AnimationSoundEvent::kEventName, {}));
  // The same foreign name, now through a real clip. Forty frames pass both the event at frame 12
  // and the clip's end at frame 30.
  engine::ClipPlayer::PlayOn(*obj, Cue("Wave"));
  Frames(40);
  EXPECT_EQ(LiveSounds(), 0u);
}

// --- skeletal figure events -----------------------------------------------------------------

// "whistle" at 0.1 s and 0.3 s, "puff" at 0.2 s, in a half-second animation.
constexpr const char* kTrain = R"({
  "bones": [ { "name": "root" } ],
  "animations": {
    "go": { "duration": 0.5, "events": [ { "time": 0.1, "name": "whistle" }, { "time": 0.2, "name": "puff" },
                                         { "time": 0.3, "name": "whistle" } ] }
  } })";

// Builds figures that share kTrain's timeline. At 60 frames a second its events fall at frames 6,
// 12 and 18, and the frame counts in these tests are chosen around those.
class FigureCues : public SoundFixture {
 protected:
  // A UI figure under a canvas, its animation set, its sounds listed.
  engine::GameObject* UiTrain() {
    auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    auto* rt     = engine::RectTransform::Create("Train", &canvas->gameObject());
    auto* figure = rt->gameObject().AddComponent<engine::SkeletonGraphic>();
    figure->SetData(engine::SkeletonData::Parse(kTrain, "train"));
    // Go uses state() without a check, so the animation state has to exist as soon as the data is
    // set, before any frame runs.
    EXPECT_TRUE(figure->state());
    return &rt->gameObject();
  }
  // The list is filled right after the component is added, before a frame lets it start, so it is
  // complete when the listener starts up.
  static void Listen(engine::GameObject* train, std::vector<EventNameSound> events) {
    train->AddComponent<SkeletonEventSound>()->events = std::move(events);
  }
  // The UI and world figures are different component types that both offer state(), so the caller
  // names the one to drive.
  template <typename Figure>
  static void Go(engine::GameObject* train) {
    train->GetComponent<Figure>()->state()->SetAnimation(0, "go", false);
  }
};

TEST_F(FigureCues, AListedEventPlaysTheFirstEntrysSoundAsAnEffect) {
  engine::GameObject* train = UiTrain();
  // "whistle" is listed twice on purpose: the first match must win, so pop is heard and music is
  // not.
  Listen(train, {{"puff", Clip("horn")}, {"whistle", Clip("pop")}, {"whistle", Clip("music")}});
  Go<engine::SkeletonGraphic>(train);
  Frames(7);  // past 0.1 s
  ASSERT_EQ(ManagerSound::EffectsL.size(), 1u);
  Sound whistle = ManagerSound::EffectsL.front();
  EXPECT_EQ(NameOf(whistle), "pop") << "the first of the two whistle entries";
  EXPECT_EQ(whistle->channel, 1);
  EXPECT_TRUE(Playing(whistle));

  Frames(6);  // past 0.2 s: the puff plays over the whistle
  ASSERT_EQ(ManagerSound::EffectsL.size(), 2u);
  EXPECT_EQ(NameOf(ManagerSound::Channels[1].front()), "horn");
  EXPECT_TRUE(Playing(whistle));

  // Nineteen frames in all. The first pop began near frame 6 and lasts 15 frames, so it is still
  // live and the count reaches three.
  Frames(6);  // past 0.3 s: the second whistle
  EXPECT_EQ(ManagerSound::EffectsL.size(), 3u);
  EXPECT_TRUE(ManagerSound::BackgroundsL.empty());
  auto* listener = train->GetComponent<SkeletonEventSound>();
  EXPECT_EQ(listener->names, (std::vector<std::string>{"puff", "whistle", "whistle"}));
}

TEST_F(FigureCues, AnEventNotListedPlaysNothing) {
  engine::GameObject* train = UiTrain();
  Listen(train, {{"bell", Clip("pop")}});
  Go<engine::SkeletonGraphic>(train);
  // Longer than the 30 frames of the animation, so all its events have passed.
  Frames(40);
  EXPECT_EQ(LiveSounds(), 0u);
}

TEST_F(FigureCues, AWorldFigureIsHeardTooAndACopyListensToItsOwnFigure) {
  auto* train = engine::GameObject::Create("Train");
  train->AddComponent<engine::SkeletonRenderer>()->SetData(engine::SkeletonData::Parse(kTrain, "train"));
  Listen(train, {{"puff", Clip("horn")}});
  Frames(1);  // the original starts and subscribes
  // The copy is made after the original has subscribed. Its listener must bind to its own figure
  // and not keep the original's link.
  auto* copy = engine::GameObject::Instantiate(*train);
  Frames(1);
  Go<engine::SkeletonRenderer>(copy);
  Frames(14);
  ASSERT_EQ(ManagerSound::EffectsL.size(), 1u) << "only the copy's figure played";
  Go<engine::SkeletonRenderer>(train);
  Frames(14);
  // The horn from the copy is still sounding, so the original's adds a second. Had the original
  // lost its subscription, the count would stay at one.
  EXPECT_EQ(ManagerSound::EffectsL.size(), 2u);
}

TEST_F(FigureCues, ADestroyedListenerStaysSilentAndNoFigureIsLogged) {
  engine::GameObject* train = UiTrain();
  Listen(train, {{"whistle", Clip("pop")}});
  Frames(1);
  // The listener has already subscribed by now, so its removal has to end the subscription too.
  // The frame that follows lets the destruction take effect before the figure plays.
  engine::Component::Destroy(train->GetComponent<SkeletonEventSound>());
  Frames(1);
  Go<engine::SkeletonGraphic>(train);
  Frames(30);
  EXPECT_EQ(LiveSounds(), 0u);

  auto* bare = engine::GameObject::Create("Bare");
  Listen(bare, {{"whistle", Clip("pop")}});
  // The missing figure is noticed when the component starts, which takes a frame, not when it is
  // added.
  Frames(1);
  EXPECT_TRUE(Logged("SkeletonEventSound: Bare has no skeletal figure"));
}

}  // namespace
