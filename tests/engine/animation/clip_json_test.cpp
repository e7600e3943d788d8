// Clips written by hand in JSON: what a full description builds, and how bad files are told.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/resources.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "tests/engine/animation/animation_fixture.h"

namespace animation_test {
namespace {

namespace fs = std::filesystem;
using engine::TangentMode;

// Parses clip descriptions from strings and from files and checks the curves, sprite tracks and
// events that come out. SetUp makes an assets folder with two card textures and points Resources
// at it, so sprite names in the JSON can be resolved; Write then adds JSON files under the same
// root. Faults come in two grades: a file that cannot be parsed or has the wrong overall shape
// gives no clip, while a bad track, key or event is dropped with a warning and the rest is kept.
class ClipJson : public AnimationFixture {
 protected:
  void SetUp() override {
    // The base goes first, since root_ is built from its tempDir_.
    AnimationFixture::SetUp();
    root_ = tempDir_ / "assets";
    for (const char* name : {"back", "front"}) {
      auto t = engine::Texture::Create(2, 2);
      // These are the Cards/back and Cards/front that the JSON names without an extension.
      ASSERT_TRUE(t->SavePng((root_ / "Cards" / (std::string(name) + ".png")).string()));
    }
    engine::Resources::SetRoot(root_.string());
  }
  // Makes missing folders first, as an ofstream does not create them. The stream is a temporary
  // that closes at the end of its statement, so the text is on disk before the path is returned to
  // a loader.
  std::string Write(const std::string& relative, const std::string& text) {
    fs::path p = root_ / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
    return p.string();
  }
  fs::path root_;
};

// Covers the forms a track can take here: pairs with default or linear tangents, keys as objects
// with their own tangents, true and false, and sprite names. The events are out of time order, and
// the // line inside the text means the parser has to accept comments.
const char* kCardFlip = R"({
  // A card turning over.
  "name": "CardFlip",
  "length": 0.5,
  "loop": false,
  "tracks": [
    {"path": "", "property": "scale.x", "keys": [[0, 1], [0.25, 0], [0.5, 1]]},
    {"path": "Face", "property": "color.a", "tangents": "linear", "keys": [[0, 0], [0.5, 1]]},
    {"path": "Face", "property": "position.y",
     "keys": [{"t": 0, "v": 0, "out": 2}, {"t": 0.5, "v": 1, "in": 0}]},
    {"path": "Face", "property": "active", "keys": [[0, false], [0.25, true]]},
    {"path": "Face", "property": "sprite", "keys": [[0, "Cards/back"], [0.25, "Cards/front"]]}
  ],
  "events": [{"time": 0.25, "name": "Flipped", "arg": "front"},
             {"time": 0.5, "name": "Done", "arg": 3},
             {"time": 0.1, "name": "Lift", "arg": 0.5}]
})";

TEST_F(ClipJson, AFullDescriptionBuildsItsClip) {
  auto clip = AnimationClip::FromJson(kCardFlip, "Cards/flip.json");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "CardFlip");
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
  EXPECT_FALSE(clip->loop);
  // Five tracks give four curves, because the sprite track is kept in a list of its own. The
  // active track does count as a curve, with false and true stored as 0 and 1.
  ASSERT_EQ(clip->curves().size(), 4u);

  const auto* scale = clip->FindCurve("", AnimatedProperty::ScaleX);
  ASSERT_TRUE(scale);
  EXPECT_EQ(scale->curve.length(), 3);
  // A track that names no tangents gets Auto.
  EXPECT_EQ(scale->curve.keys()[1].mode, TangentMode::Auto);
  EXPECT_FLOAT_EQ(scale->curve.Evaluate(0.25f), 0);
  const auto* alpha = clip->FindCurve("Face", AnimatedProperty::ColorA);
  ASSERT_TRUE(alpha);
  // A quarter of the way along a straight line from 0 to 1 over 0.5 s. An eased curve would lie
  // below 0.25 here.
  EXPECT_FLOAT_EQ(alpha->curve.Evaluate(0.125f), 0.25f) << "linear tangents";
  const auto* y = clip->FindCurve("Face", AnimatedProperty::PositionY);
  ASSERT_TRUE(y);
  // Giving a key its own tangents makes it Free, so the slope of 2 is used as written.
  EXPECT_EQ(y->curve.keys()[0].mode, TangentMode::Free);
  EXPECT_FLOAT_EQ(y->curve.keys()[0].outTangent, 2);
  const auto* active = clip->FindCurve("Face", AnimatedProperty::Active);
  ASSERT_TRUE(active);
  // Active steps and does not blend: at 0.2, just before the key at 0.25, it is still exactly 0.
  EXPECT_FLOAT_EQ(active->curve.Evaluate(0.2f), 0);
  EXPECT_FLOAT_EQ(active->curve.Evaluate(0.3f), 1);

  ASSERT_EQ(clip->spriteTracks().size(), 1u);
  EXPECT_EQ(*clip->spriteTracks()[0].At(0.3f), engine::Resources::LoadSprite("Cards/front"));

  ASSERT_EQ(clip->events().size(), 3u);
  EXPECT_EQ(clip->events()[0].name, "Lift") << "events are kept in time order";
  // The number's form in the JSON decides the argument's type: 0.5 arrives as a float and 3 as an
  // int.
  EXPECT_EQ(clip->events()[0].arg, AnimationEventArg(0.5f));
  EXPECT_EQ(clip->events()[1].arg, AnimationEventArg("front"));
  EXPECT_EQ(clip->events()[2].arg, AnimationEventArg(3));
  for (auto& l : engine::Log::Lines()) EXPECT_NE(l.level, engine::LogLevel::Warning) << l.text;
}

TEST_F(ClipJson, ALoadedClipPlaysOnAnObject) {
  Write("Anim/flip.json", kCardFlip);
  // Load takes a name relative to the resource root with no extension, whereas LoadFile takes the
  // path of the file itself.
  auto clip = AnimationClip::Load("Anim/flip");
  ASSERT_TRUE(clip);
  Animator*   a    = MakeAnimated("Card");
  // The child's name has to match the path in the tracks.
  GameObject* face = GameObject::Create("Face", &a->gameObject());
  auto*       r    = face->AddComponent<engine::SpriteRenderer>();
  a->AddState("Flip", clip);
  Frames(18);  // 0.3 s
  // The clip switched Face off at 0 and on again at 0.25, so tracks still reach an object that is
  // inactive.
  EXPECT_TRUE(face->activeSelf());
  EXPECT_EQ(r->sprite, engine::Resources::LoadSprite("Cards/front"));
  // Alpha runs from 0 to 1 over 0.5 s, so 0.3 s gives 0.6.
  EXPECT_NEAR(r->color.a, 0.6f, 1e-4f);
  // 48 frames are 0.8 s, past the end at 0.5, and the once clip has fired its three events a
  // single time.
  Frames(30);
  EXPECT_EQ(log_->heard, (std::vector<std::string>{"Lift:0.500000", "Flipped:front", "Done:3"}));
  EXPECT_FLOAT_EQ(a->gameObject().transform().localScale().x, 1);
}

TEST_F(ClipJson, TheNameDefaultsToTheFileAndLengthToTheLastKey) {
  auto clip = AnimationClip::LoadFile(Write("Anim/bounce.json", R"({"loop": true, "tracks": [
      {"property": "position.y", "keys": [[0, 0], [0.4, 1], [0.8, 0]]}],
      "events": [{"time": 0.6, "name": "Land"}]})"));
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "bounce");
  // The length comes from the last key at 0.8, with the last event earlier at 0.6. An event
  // without an argument carries an empty one.
  EXPECT_FLOAT_EQ(clip->length(), 0.8f);
  EXPECT_TRUE(clip->loop);
  EXPECT_TRUE(clip->events()[0].arg.empty());
}

struct Broken {
  const char* what;
  const char* text;
};

// Names the case in GoogleTest's output, in place of the bytes of two pointers.
void PrintTo(const Broken& b, std::ostream* os) { *os << b.what; }

class ClipJsonBroken : public ClipJson, public ::testing::WithParamInterface<Broken> {};

TEST_P(ClipJsonBroken, IsAWarningNamingTheFileAndNoClip) {
  const std::string path = Write("Anim/broken.json", GetParam().text);
  EXPECT_FALSE(AnimationClip::LoadFile(path));
  EXPECT_TRUE(Logged("Animation clip '" + path + "'")) << GetParam().what;
  // The engine is still able to run a frame after the failed load.
  Frames(1);
}

// The first two do not parse at all. The other three are valid JSON whose top level, tracks or
// events has the wrong type, and that is enough to refuse the whole clip.
INSTANTIATE_TEST_SUITE_P(Files, ClipJsonBroken,
                         ::testing::Values(Broken{"cut short", R"({"tracks": [)"},
                                           Broken{"not JSON", "tracks: none"},
                                           Broken{"a list, not an object", "[1, 2]"},
                                           Broken{"tracks not a list", R"({"tracks": {"path": ""}})"},
                                           Broken{"events not a list", R"({"events": 3})"}));

TEST_F(ClipJson, BadTracksKeysAndEventsAreSkippedWithAWarningAndTheRestLoads) {
  auto clip = AnimationClip::FromJson(R"({"tracks": [
      {"property": "colour.r", "keys": [[0, 1]]},
      {"property": "scale.y", "keys": []},
      {"property": "scale.x", "keys": [[0, 1], ["soon", 2], [1, "big"], [1, 3], [1, 4]]},
      {"property": "active", "keys": [[0, "yes"], [0.5, true]]},
      {"property": "sprite", "keys": [[0, "Cards/missing"], [0.5, "Cards/back"]]},
      {"property": "rotation.z", "tangents": "bouncy", "keys": [[0, 0], [1, 90]]}],
    "length": "long",
    "events": [{"name": "NoTime"}, {"time": 1}, {"time": 1, "name": "Ok", "arg": [1]}, {"time": 0.5, "name": "Fine"}]
  })", "Anim/pieces.json");
  ASSERT_TRUE(clip);
  EXPECT_TRUE(Logged("Animation clip 'Anim/pieces.json': tracks[0] (colour.r): unknown property; skipped"));
  EXPECT_TRUE(Logged("Animation clip 'Anim/pieces.json': tracks[1] (scale.y): no keys; skipped"));
  // Indexes in the warnings count entries as written in the file, skipped ones included. That is
  // why the second key at time 1 is key 4 although only two keys before it were kept.
  EXPECT_TRUE(Logged("tracks[2] (scale.x) key 1: not [time, value]; skipped"));
  EXPECT_TRUE(Logged("tracks[2] (scale.x) key 2: the value is not a number; skipped"));
  EXPECT_TRUE(Logged("tracks[2] (scale.x) key 4: a second key at the same time; skipped"));
  EXPECT_TRUE(Logged("tracks[3] (active) key 0: the value is not true or false; skipped"));
  // A missing sprite is reported twice, by the texture loader and by the clip, which adds the
  // track and key.
  EXPECT_TRUE(Logged("Missing texture: Cards/missing"));
  EXPECT_TRUE(Logged("tracks[4] (sprite) key 0: sprite 'Cards/missing' not loaded; skipped"));
  EXPECT_TRUE(Logged("tracks[5] (rotation.z): tangents must be auto, linear, constant or free"));
  EXPECT_TRUE(Logged("length: not a number of seconds"));
  EXPECT_TRUE(Logged("events[0]: no time; skipped"));
  EXPECT_TRUE(Logged("events[1]: no name; skipped"));
  EXPECT_TRUE(Logged("events[2]: arg must be a string, an int or a float; skipped"));

  // These are scale.x, active and rotation.z. Active lives on with the one key that was good, and
  // rotation.z is kept although its tangents were not understood.
  EXPECT_EQ(clip->curves().size(), 3u);
  const auto* scale = clip->FindCurve("", AnimatedProperty::ScaleX);
  ASSERT_TRUE(scale);
  EXPECT_EQ(scale->curve.length(), 2);
  // Of two keys at the same time the first wins, so this is 3 and not 4.
  EXPECT_FLOAT_EQ(scale->curve.Evaluate(1), 3);
  ASSERT_EQ(clip->spriteTracks().size(), 1u);
  EXPECT_EQ(clip->spriteTracks()[0].keys.size(), 1u);
  // An unusable argument costs the event itself: Ok is dropped and does not fire without its
  // argument.
  ASSERT_EQ(clip->events().size(), 1u);
  EXPECT_EQ(clip->events()[0].name, "Fine");
  EXPECT_FLOAT_EQ(clip->length(), 1) << "from the keys, as the given length was no number";
}

TEST_F(ClipJson, AMissingFileIsAWarning) {
  // The two ways in fail with different messages: Load reports a missing resource by name,
  // LoadFile an unreadable file by path.
  EXPECT_FALSE(AnimationClip::Load("Anim/none"));
  EXPECT_TRUE(Logged("Missing text: Anim/none"));
  EXPECT_FALSE(AnimationClip::LoadFile((root_ / "nowhere.json").string()));
  EXPECT_TRUE(Logged("nowhere.json': file not readable"));
}

}  // namespace
}  // namespace animation_test
