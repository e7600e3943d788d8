// Loading figures: the bone hierarchy's matrices, and what a damaged file keeps and says.
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/skeleton/skeleton_test_util.h"

namespace skeleton_test {
namespace {

using engine::Skeleton;
using engine::SkeletonData;
using engine::Vec2;

// The tolerance absorbs the float error of quarter turns, whose cosine does not come out as
// exactly 0.
void ExpectNear(Vec2 got, Vec2 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

class SkeletonHierarchy : public LogTest {};

// The worked points fix the order of operations: a bone scales, then rotates, then moves by its
// own x and y, and its parent's matrix is applied to the result.
TEST_F(SkeletonHierarchy, ChildrenComposeTheirParentsMatricesWhateverTheFileOrder) {
  // Listed child first: the loader orders parents before children.
  auto data = Figure(R"({ "bones": [
      { "name": "hand", "parent": "arm", "x": 10, "rotation": 90 },
      { "name": "arm", "parent": "root", "x": 20, "rotation": 90, "scaleX": 2, "length": 10 },
      { "name": "root", "x": 100, "y": 50, "scaleY": 0.5 } ] })");
  ASSERT_TRUE(data) << AllLines();
  EXPECT_EQ(Warnings(), 0) << AllLines();
  ASSERT_EQ(data->bones().size(), 3u);
  // Parents must sit at lower indices so that one forward pass can build world matrices from
  // finished parents. The first bone passes only with a negative parent, which marks a root.
  for (std::size_t i = 0; i < data->bones().size(); ++i)
    EXPECT_LT(data->bones()[i].parent, int(i)) << data->bones()[i].name << " comes before its parent";
  EXPECT_EQ(data->bones()[data->FindBone("arm")].length, 10);

  // A new Skeleton already has its world matrices; the checks below read them without calling
  // UpdateWorldTransform.
  Skeleton s(data);
  const Skeleton::Bone* root = s.FindBone("root");
  const Skeleton::Bone* arm  = s.FindBone("arm");
  const Skeleton::Bone* hand = s.FindBone("hand");
  ASSERT_TRUE(root && arm && hand);
  // Worked by hand: root squashes y by half; arm turns a quarter and doubles its own x.
  ExpectNear(root->world.Apply({0, 0}), {100, 50}, "root origin");
  ExpectNear(arm->world.Apply({0, 0}), {120, 50}, "arm origin");
  // 10 along the arm is doubled to 20 and turned upwards to (0, 20), then moved by the arm's x to
  // (20, 20). The root halves y to 10 and adds its position: (120, 60).
  ExpectNear(arm->world.Apply({10, 0}), {120, 60}, "arm tip: its length, doubled, up, halved");
  ExpectNear(hand->world.Apply({0, 0}), {120, 60}, "hand origin at the arm's tip");
  // (5, 0) turns to (0, 5) and moves to (10, 5) in the arm. Doubling x and turning gives (-5, 20),
  // the arm's x makes it (15, 20), and the root ends at (115, 60).
  ExpectNear(hand->world.Apply({5, 0}), {115, 60}, "hand points back along -x after two quarter turns");

  // A posed parent carries its children.
  s.FindBone("root")->rotation = 90;
  // Changing a bone's rotation leaves the matrices as they were until this call. The pointers
  // found earlier stay usable and show the new values.
  s.UpdateWorldTransform();
  // The hand's origin is (20, 20) in the root's space. Halving y gives (20, 10), and the new
  // quarter turn makes that (-10, 20) before the root's position is added.
  ExpectNear(hand->world.Apply({0, 0}), {100 - 10, 50 + 20}, "hand after the root turns");
}

TEST_F(SkeletonHierarchy, SetAttachmentAndSetupPose) {
  auto data = Figure(R"({ "bones": [ { "name": "root" } ],
      "slots": [ { "name": "eyes", "bone": "root", "attachment": "open", "color": "#ff000080",
                   "attachments": { "open": {}, "closed": { "x": 3 } } } ] })");
  ASSERT_TRUE(data);
  Skeleton s(data);
  ASSERT_TRUE(s.attachmentOf(0));
  EXPECT_EQ(s.attachmentOf(0)->name, "open");
  EXPECT_NEAR(s.slots()[0].color.r, 1, 1e-6);
  // The last two of eight colour digits are alpha: 80 in hex is 128 of 255.
  EXPECT_NEAR(s.slots()[0].color.a, 128 / 255.0, 1e-6);
  EXPECT_TRUE(s.SetAttachment("eyes", "closed"));
  EXPECT_EQ(s.attachmentOf(0)->name, "closed");
  EXPECT_FALSE(s.SetAttachment("eyes", "winking"));
  EXPECT_TRUE(Logged("slot 'eyes' has no attachment 'winking'"));
  EXPECT_FALSE(s.SetAttachment("nose", "open"));
  EXPECT_TRUE(Logged("no slot 'nose'"));
  // Neither refused call touched the slot, so it still shows what the last successful one set.
  EXPECT_EQ(s.attachmentOf(0)->name, "closed");
  EXPECT_TRUE(s.SetAttachment("eyes", ""));
  // Null here is a normal state, a slot that shows nothing, so callers must test the result before
  // using it.
  EXPECT_EQ(s.attachmentOf(0), nullptr);
  s.SetToSetupPose();
  EXPECT_EQ(s.attachmentOf(0)->name, "open");
}

// ---- damaged files ----------------------------------------------------------------------

struct BadCase {
  const char*                               what;
  const char*                               json;
  std::vector<const char*>                  warnings;  // each must appear, after "Skeleton bad.json: "
  std::function<void(const SkeletonData*)>  check;     // null: the figure must not load
};

// Names the case in a failure report, where the struct itself would print as bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.what; }

class SkeletonDamagedFile : public LogTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(SkeletonDamagedFile, WarnsNamingTheFileAndThingAndKeepsTheRest) {
  const BadCase& c    = GetParam();
  auto           data = Figure(c.json, "bad.json");
  // Warnings are checked before the figure, so the cases that refuse to load are also held to
  // saying why.
  for (const char* w : c.warnings)
    EXPECT_TRUE(Logged(std::string("Skeleton bad.json: ") + w)) << "missing warning: " << w << "\n" << AllLines();
  // An empty std::function tests as false, which is how a nullptr in the table asks for a failed
  // load.
  if (!c.check) {
    EXPECT_FALSE(data) << "loaded though it should not";
    return;
  }
  ASSERT_TRUE(data) << AllLines();
  // This comes last because an ASSERT inside a check returns only from that lambda, not from the
  // test.
  c.check(data.get());
}

// Comparing the full list of names also catches a bone that should have been dropped, which
// looking up the expected ones would miss.
std::vector<std::string> BoneNames(const SkeletonData* d) {
  std::vector<std::string> names;
  for (auto& b : d->bones()) names.push_back(b.name);
  return names;
}

using Names = std::vector<std::string>;

// The cases go from the whole file down to single fields. The first five leave nothing to build on
// and must not load. After them, each problem costs only its own part: a bone takes its
// descendants with it, even one listed before it, as 'b' is before 'a'; a wrong number costs only
// that value.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkeletonDamagedFile,
    ::testing::Values(
        BadCase{"not JSON", R"({ "bones": [ { "name": "root" } )", {"is not valid JSON"}, nullptr},
        BadCase{"a number too big for a double", R"({ "bones": [ { "name": "root", "y": 1e999 } ] })",
                {"is not valid JSON"}, nullptr},
        BadCase{"not an object", R"([1, 2])", {"is not a JSON object"}, nullptr},
        BadCase{"no bones", R"({ "slots": [] })", {"has no bones list"}, nullptr},
        BadCase{"no usable bone", R"({ "bones": [ { "x": 1 }, 7 ] })",
                {"bone #0 has no name; skipped", "bone #1 is not an object", "has no usable bone"}, nullptr},
        BadCase{"unknown parent drops the bone and its children",
                R"({ "bones": [ { "name": "root" }, { "name": "b", "parent": "a" },
                                { "name": "a", "parent": "ghost" }, { "name": "c", "parent": "root" } ] })",
                {"bone 'a' has an unknown parent 'ghost'; skipped", "bone 'b' skipped: its parent 'a' was skipped"},
                [](const SkeletonData* d) { EXPECT_EQ(BoneNames(d), (Names{"root", "c"})); }},
        BadCase{"cycles of parents, long and to itself",
                R"({ "bones": [ { "name": "root" }, { "name": "a", "parent": "b" }, { "name": "b", "parent": "a" },
                                { "name": "c", "parent": "a" }, { "name": "d", "parent": "d" },
                                { "name": "e", "parent": "root" } ] })",
                {"bones 'a' -> 'b' -> 'a' are each other's parents; skipped", "bones 'd' -> 'd' are each other's",
                 "bone 'c' skipped: its parent 'a' was skipped"},
                [](const SkeletonData* d) { EXPECT_EQ(BoneNames(d), (Names{"root", "e"})); }},
        BadCase{"bad numbers keep the default",
                R"({ "bones": [ { "name": "root", "x": "12", "y": null, "rotation": [1], "scaleX": 3 },
                                { "name": "root", "x": 5 } ] })",
                {"bone 'root' x is not a number: \"12\"; the default is kept", "bone 'root' y is not a number",
                 "bone 'root' rotation is not a number", "bone 'root' is named twice"},
                [](const SkeletonData* d) {
                  // Of two bones with one name the first is kept, so x below is the default 0 and
                  // not the 5 of the second.
                  ASSERT_EQ(d->bones().size(), 1u);
                  // The text "12" is not converted to a number, although it could be read as one.
                  EXPECT_EQ(d->bones()[0].x, 0);
                  EXPECT_EQ(d->bones()[0].y, 0);
                  EXPECT_EQ(d->bones()[0].rotation, 0);
                  // A good field that follows three bad ones is still read.
                  EXPECT_EQ(d->bones()[0].scaleX, 3);
                }},
        BadCase{"a misspelt field",
                R"({ "bones": [ { "name": "root", "rotaton": 5 } ], "slot": [] })",
                {"bone 'root' has an unknown field 'rotaton'", "the file has an unknown field 'slot'"},
                [](const SkeletonData* d) { EXPECT_EQ(d->bones()[0].rotation, 0); }},
        BadCase{"slots on unknown bones, unknown setup attachments, bad colours",
                R"({ "bones": [ { "name": "root" } ],
                     "slots": [ { "name": "lost", "bone": "ghost" }, { "name": "kept", "bone": "root",
                                  "attachment": "nope", "color": "red", "attachments": { "a": {}, "b": 3 } } ] })",
                {"slot 'lost' is on an unknown bone 'ghost'; skipped", "slot 'kept' shows an unknown attachment 'nope'",
                 "slot 'kept' color is not a colour", "slot 'kept' attachment 'b' is not an object",
                 "slot 'kept' attachment 'a' has no picture 'a'"},
                [](const SkeletonData* d) {
                  ASSERT_EQ(d->slots().size(), 1u);
                  EXPECT_EQ(d->slots()[0].name, "kept");
                  // -1 means no attachment. Naming an unknown one leaves the slot empty, even
                  // though its single attachment 'a' would be chosen if the slot had named none.
                  EXPECT_EQ(d->slots()[0].attachment, -1);
                  // 'a' stays although its picture was not found; only 'b', which is not an
                  // object, is dropped.
                  EXPECT_EQ(d->slots()[0].attachments.size(), 1u);
                  EXPECT_EQ(d->slots()[0].color, engine::Color::White());
                }},
        BadCase{"animations lose only their bad timelines and keys",
                R"({ "bones": [ { "name": "root" } ],
                     "slots": [ { "name": "s", "bone": "root", "attachments": { "a": {} } } ],
                     "animations": {
                       "move": {
                         "bones": {
                           "ghost": { "rotate": [ { "time": 0, "angle": 1 } ] },
                           "root": { "translate": [ { "time": 0, "x": 1 }, { "time": 2, "x": 2 },
                                                    { "time": 1, "x": 9 }, { "time": -1, "x": 9 },
                                                    { "time": 3, "x": "far", "curve": "bouncy" } ],
                                     "rotate": [ { "time": 0, "angle": 0, "curve": [2, 0, 0.5, 1] },
                                                 { "time": 1, "angle": 10 } ],
                                     "spin": [] } },
                         "slots": { "s": { "attachment": [ { "time": 0, "name": "zz" }, { "time": 1 } ] },
                                    "nobody": { "color": [] } },
                         "events": [ { "time": 0.5 }, { "time": 4, "name": "late", "int": 1.5 } ] },
                       "broken": 5 } })",
                {"animation 'move' bone 'ghost': no such bone; skipped",
                 "animation 'move' bone 'root' translate key #2 comes before the key ahead of it; skipped",
                 "animation 'move' bone 'root' translate key #3 has a negative time; skipped",
                 "animation 'move' bone 'root' translate key #4 x is not a number: \"far\"; skipped",
                 "animation 'move' bone 'root' rotate key #0 curve is not",
                 "animation 'move' bone 'root' has an unknown field 'spin'",
                 "animation 'move' slot 's' attachment key #0 names an unknown attachment 'zz'; skipped",
                 "animation 'move' slot 'nobody': no such slot", "animation 'move' event #0 has no name",
                 "animation 'move' event 'late' int is not a whole number", "animation 'broken' is not an object"},
                [](const SkeletonData* d) {
                  ASSERT_EQ(d->animations().size(), 1u);
                  const engine::AnimationData& a = d->animations()[0];
                  EXPECT_EQ(a.name, "move");
                  // The list has one entry per timeline, not per bone. The unknown bone and the
                  // unknown field add none.
                  ASSERT_EQ(a.bones.size(), 2u);  // translate and rotate of root
                  // The keys at 0 and 2 remain. The one at 1 is dropped, not sorted in, because it
                  // follows 2. Warnings number keys by their place in the file, so "far" is still
                  // #4 after two skipped ones.
                  EXPECT_EQ(a.bones[0].keys.size(), 2u);
                  // A bad curve costs only the curve: the key keeps its time and angle and becomes
                  // linear, unlike the key with a bad x, which goes entirely.
                  EXPECT_EQ(a.bones[1].keys[0].curve.kind, engine::KeyCurve::Kind::Linear);
                  ASSERT_EQ(a.attachments.size(), 1u);
                  ASSERT_EQ(a.attachments[0].keys.size(), 1u);  // the empty one
                  // A key without a name is valid and hides the slot from its time on, whereas an
                  // unknown name such as 'zz' removes the key.
                  EXPECT_EQ(a.attachments[0].keys[0].attachment, -1);
                  ASSERT_EQ(a.events.size(), 1u);
                  // 1.5 is neither rounded nor cut to 1; the event stays with the default 0.
                  EXPECT_EQ(a.events[0].intValue, 0);
                  // With no duration given, the latest time wins: the event at 4 lies beyond the
                  // last kept key at 2.
                  EXPECT_FLOAT_EQ(a.duration, 4);  // the last event
                }},
        BadCase{"a duration shorter than the keys",
                R"({ "bones": [ { "name": "root" } ], "animations": { "a": { "duration": 1,
                     "bones": { "root": { "rotate": [ { "time": 2, "angle": 1 } ] } } } } })",
                {"animation 'a' duration ends before its last key"},
                [](const SkeletonData* d) { EXPECT_FLOAT_EQ(d->animations()[0].duration, 2); }}));

TEST_F(SkeletonHierarchy, ReadsEveryFieldOfAWellFormedFile) {
  auto data = Figure(R"({ "bones": [ { "name": "root" } ],  // comments are allowed
      "slots": [ { "name": "s", "bone": "root", "attachments": { "a": { "image": "pic", "x": 1, "y": 2,
                   "rotation": 3, "scaleX": 4, "scaleY": 5, "pivot": [0.25, 0.75] } } } ],
      "animations": { "a": { "duration": 5,
        "slots": { "s": { "color": [ { "time": 0, "color": "#00ff00", "curve": "stepped" } ] } },
        "events": [ { "time": 2, "name": "two", "int": -3, "float": 1.5, "string": "hi" },
                    { "time": 1, "name": "one" } ] } } })");
  ASSERT_TRUE(data) << AllLines();
  const engine::AttachmentData& a = data->slots()[0].attachments[0];
  EXPECT_EQ(data->slots()[0].attachment, 0) << "a slot's only attachment is its setup one";
  EXPECT_EQ(a.image, "pic");
  // 0.25 and 0.75 are exact in float, so comparing with == is sound here.
  EXPECT_EQ(a.pivot, (Vec2{0.25f, 0.75f}));
  EXPECT_EQ(a.scaleY, 5);
  // The origin is not moved by rotation or scale, so this point shows the offset alone.
  ExpectNear(a.local.Apply({0, 0}), {1, 2}, "attachment offset");
  const engine::AnimationData& anim = data->animations()[0];
  // A duration may run past the last event at 2 and is then kept as given; one that ends before
  // its last key is raised to that key.
  EXPECT_FLOAT_EQ(anim.duration, 5);
  ASSERT_EQ(anim.events.size(), 2u);
  // Unlike keys out of order, which are skipped, events are reordered and none is lost, so "two"
  // is read at index 1 below.
  EXPECT_EQ(anim.events[0].name, "one") << "events are sorted by time";
  EXPECT_EQ(anim.events[1].intValue, -3);
  EXPECT_FLOAT_EQ(anim.events[1].floatValue, 1.5f);
  EXPECT_EQ(anim.events[1].stringValue, "hi");
  // Six colour digits leave alpha at 1.
  EXPECT_EQ(anim.colors[0].keys[0].color, (engine::Color{0, 1, 0, 1}));
  EXPECT_EQ(anim.colors[0].keys[0].curve.kind, engine::KeyCurve::Kind::Stepped);
  // The only warning: no picture "pic" in this test's assets.
  EXPECT_TRUE(Logged("Skeleton test: slot 's' attachment 'a' has no picture 'pic'"));
}

}  // namespace
}  // namespace skeleton_test
