// The three hosts as cooked into the game's assets: each figure loads whole with the four
// animations the game plays, stands on its origin at its own size, and its animations do what
// the game plays them for; the stills, the icons and the desktop entry are in the cooked tree.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "engine/render/texture.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_drawing.h"
#include "tests/engine/engine_fixture.h"

namespace {

using engine::AnimationState;
using engine::Rect;
using engine::Skeleton;
using engine::SkeletonData;

struct Host {
  const char* name;
  float       minWidth, maxWidth;  // figure pixels at rest
};

void PrintTo(const Host& h, std::ostream* os) { *os << h.name; }

// Pimsy is the little one; Varrow (with his tender) and Gandle (long) are the big ones.
constexpr Host kHosts[] = {{"Varrow", 480, 540}, {"Pimsy", 380, 450}, {"Gandle", 480, 540}};

std::string Warnings() {
  std::string s;
  for (auto& l : engine::Log::Lines())
    if (l.level == engine::LogLevel::Warning) s += l.text + "\n";
  return s;
}

class Hosts : public EngineFixture, public ::testing::WithParamInterface<Host> {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Log::Clear();
    std::string n = GetParam().name;
    data_         = SkeletonData::Load("Trains/" + n + "/" + n);
    ASSERT_TRUE(data_) << Warnings();
  }

  // The figure posed by one animation played from its start for t seconds.
  struct Pose {
    std::unique_ptr<Skeleton> skeleton;
    Rect                      bounds;
  };
  Pose PoseAt(const char* animation, float t, bool loop = false) {
    Pose           p{std::make_unique<Skeleton>(data_), {}};
    AnimationState state(data_);
    EXPECT_TRUE(state.SetAnimation(0, animation, loop));
    state.Update(t);
    state.Apply(*p.skeleton);
    p.skeleton->UpdateWorldTransform();
    p.bounds = engine::SkeletonBounds(*p.skeleton);
    return p;
  }
  std::string ShownIn(const Skeleton& s, const char* slot) const {
    const engine::AttachmentData* a = s.attachmentOf(data_->FindSlot(slot));
    return a ? a->name : "";
  }

  std::shared_ptr<const SkeletonData> data_;
};

TEST_P(Hosts, LoadsWholeWithTheFourAnimations) {
  EXPECT_EQ(Warnings(), "");
  for (const auto& slot : data_->slots())
    for (const auto& a : slot.attachments) EXPECT_TRUE(a.sprite) << slot.name << "/" << a.name << " has no picture";

  struct Want {
    const char* name;
    float       minSeconds, maxSeconds;
  };
  for (Want w : {Want{"idle", 2.0f, 3.0f}, Want{"jump", 1.0f, 1.4f}, Want{"talk", 0.3f, 2.0f}, Want{"wave", 1.3f, 1.7f}}) {
    const engine::AnimationData* a = data_->FindAnimation(w.name);
    ASSERT_TRUE(a) << w.name;
    EXPECT_GE(a->duration, w.minSeconds) << w.name;
    EXPECT_LE(a->duration, w.maxSeconds) << w.name;
  }
}

TEST_P(Hosts, StandsOnItsOriginAtItsOwnSize) {
  Skeleton rest(data_);
  Rect     b = engine::SkeletonBounds(rest);
  EXPECT_GE(b.w, GetParam().minWidth);
  EXPECT_LE(b.w, GetParam().maxWidth);
  EXPECT_GE(b.h, 250);
  EXPECT_LE(b.h, 360);
  EXPECT_NEAR(b.y, 0, 6) << "the wheels rest on the origin";
  EXPECT_NEAR(b.x + b.w / 2, 0, 30) << "the origin is under the middle of the train";
}

// Loops come round to where they started, so nothing seen jumps when a pass begins again (a
// puff of steam may go back to the chimney while it cannot be seen).
TEST_P(Hosts, LoopsJoinUpSmoothly) {
  for (const char* name : {"idle", "talk"}) {
    float end   = data_->FindAnimation(name)->duration - 0.001f;
    Pose  first = PoseAt(name, 0, true), last = PoseAt(name, end, true);
    std::vector<bool> seen(data_->bones().size(), false);
    for (std::size_t i = 0; i < data_->slots().size(); ++i)
      if (first.skeleton->slots()[i].color.a > 0 || last.skeleton->slots()[i].color.a > 0)
        for (int b = data_->slots()[i].bone; b >= 0; b = data_->bones()[b].parent) seen[b] = true;
    for (std::size_t i = 0; i < data_->bones().size(); ++i) {
      if (!seen[i]) continue;
      const auto& a = first.skeleton->bones()[i].world;
      const auto& b = last.skeleton->bones()[i].world;
      EXPECT_NEAR(a.tx, b.tx, 0.6f) << name << " " << data_->bones()[i].name;
      EXPECT_NEAR(a.ty, b.ty, 0.6f) << name << " " << data_->bones()[i].name;
      EXPECT_NEAR(a.a, b.a, 0.02f) << name << " " << data_->bones()[i].name;
      EXPECT_NEAR(a.d, b.d, 0.02f) << name << " " << data_->bones()[i].name;
    }
    for (std::size_t i = 0; i < data_->slots().size(); ++i)
      EXPECT_NEAR(first.skeleton->slots()[i].color.a, last.skeleton->slots()[i].color.a, 0.02f)
          << name << " " << data_->slots()[i].name;
  }
}

TEST_P(Hosts, AnimationsShowWhatTheyAreFor) {
  Rect rest = engine::SkeletonBounds(Skeleton(data_));

  // The cheer: up in the air with a happy face and an arm raised, then down where it started.
  Pose top = PoseAt("jump", 0.48f);
  EXPECT_GT(top.bounds.y, 60) << "off the ground at the top of the hop";
  EXPECT_EQ(ShownIn(*top.skeleton, "eyes"), "happy");
  EXPECT_EQ(ShownIn(*top.skeleton, "mouth"), "open");
  EXPECT_EQ(ShownIn(*top.skeleton, "hand"), "hand");
  Pose landed = PoseAt("jump", 1.2f);
  EXPECT_NEAR(landed.bounds.x, rest.x, 1);
  EXPECT_NEAR(landed.bounds.y, rest.y, 1);
  EXPECT_NEAR(landed.bounds.w, rest.w, 1);
  EXPECT_NEAR(landed.bounds.h, rest.h, 1);

  // One "land" as the wheels touch down, frame by frame.
  AnimationState state(data_);
  int            lands = 0;
  state.events.Subscribe([&](const engine::SkeletonEvent& e) {
    lands += e.type == engine::SkeletonEvent::Type::Event && e.event->name == "land";
  });
  state.SetAnimation(0, "jump", false);
  for (int frame = 0; frame < 80; ++frame) state.Update(1.0f / 60);
  EXPECT_EQ(lands, 1);

  // The wave: a hand high above the boiler mid-wave, tucked away again at the end.
  Pose waving = PoseAt("wave", 0.62f);
  EXPECT_EQ(ShownIn(*waving.skeleton, "hand"), "hand");
  EXPECT_GT(waving.skeleton->FindBone("hand")->world.ty, waving.skeleton->FindBone("face")->world.ty + 60);
  EXPECT_EQ(ShownIn(*PoseAt("wave", 1.5f).skeleton, "hand"), "");

  // Talking opens and closes the mouth; idling blinks once a pass.
  std::set<std::string> mouths, eyes;
  for (float t = 0; t < data_->FindAnimation("talk")->duration; t += 0.03f)
    mouths.insert(ShownIn(*PoseAt("talk", t, true).skeleton, "mouth"));
  EXPECT_TRUE(mouths.count("open") && mouths.count("talk") && mouths.count("smile")) << mouths.size() << " shapes";
  for (float t = 0; t < data_->FindAnimation("idle")->duration; t += 0.05f)
    eyes.insert(ShownIn(*PoseAt("idle", t, true).skeleton, "eyes"));
  EXPECT_EQ(eyes, (std::set<std::string>{"closed", "open"}));
}

INSTANTIATE_TEST_SUITE_P(Railbury, Hosts, ::testing::ValuesIn(kHosts),
                         [](const auto& info) { return std::string(info.param.name); });

class HostPictures : public EngineFixture {};

TEST_F(HostPictures, StillsIconsAndDesktopEntryAreCooked) {
  for (const char* name : {"Varrow", "Pimsy", "Gandle"}) {
    auto still = engine::Resources::LoadTexture(std::string("Trains/Stills/") + name);
    ASSERT_TRUE(still) << name;
    EXPECT_EQ(still->width(), 400) << name;
    EXPECT_GE(still->height(), 200) << name;
    EXPECT_LE(still->height(), 340) << name;
  }
  for (auto [name, size] : {std::pair{"Icon/railbury", 512}, std::pair{"Icon/railbury_256", 256}}) {
    auto icon = engine::Resources::LoadTexture(name);
    ASSERT_TRUE(icon) << name;
    EXPECT_EQ(icon->width(), size) << name;
    EXPECT_EQ(icon->height(), size) << name;
  }

  std::ifstream in(std::filesystem::path(RAILBURY_ASSETS_DIR) / "railbury.desktop");
  ASSERT_TRUE(in) << "railbury.desktop is not in the cooked tree";
  std::stringstream text;
  text << in.rdbuf();
  for (const char* line : {"[Desktop Entry]", "\nName=Railbury\n", "\nExec=railbury\n", "\nIcon=railbury\n",
                           "\nType=Application\n"})
    EXPECT_NE(text.str().find(line), std::string::npos) << line;
}

}  // namespace
