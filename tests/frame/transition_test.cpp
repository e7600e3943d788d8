// Covered scene changes through real frames.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "frame/fade.h"
#include "frame/manager_scenes.h"
#include "frame/settings_keys.h"
#include "frame/singletons.h"
#include "frame/transition.h"
#include "player/manager_user.h"
#include "tests/engine/engine_fixture.h"

namespace {

// Boots a First scene that creates the singletons, then offers three small scenes to change to.
// Each of those logs one line when built, so counting lines counts loads, and the cover image
// shows whether the screen is hidden.
class TransitionTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Done here and again in TearDown, so that no user is carried from one test into another.
    ManagerUser::Forget();
    SettingsKeys::Register();
    engine::SceneManager::Register("First", [](engine::Scene&) { CreateSingletons(); });
    for (const char* name : {"Menu", "Lobby", "Memory"})
      engine::SceneManager::Register(name, [name](engine::Scene&) {
        engine::GameObject::Create(std::string(name) + "Root");
        engine::Log::Info(std::string(name) + " built");
      });
    ManagerScenes::LoadScene("First");
    Frames(2);
    transition = Transition::Instance();
    ASSERT_NE(transition, nullptr);
    cover = Fade::Instance()->imageStandard.Get();
    ASSERT_NE(cover, nullptr);
    // Drops the lines of the boot, so the tests see only what their own changes write.
    engine::Log::Clear();
  }
  void TearDown() override {
    ManagerUser::Forget();
    EngineFixture::TearDown();
  }
  // Compares whole lines, not parts of them.
  int Count(const std::string& text) const {
    int n = 0;
    for (auto& l : engine::Log::Lines()) n += l.text == text;
    return n;
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (auto& l : engine::Log::Lines()) out.push_back(l.text);
    return out;
  }
  // Asks for activity in the hierarchy, so a cover under an inactive parent does not count as
  // covering.
  bool Covering() const { return cover->gameObject().activeInHierarchy(); }

  Transition*    transition = nullptr;
  engine::Image* cover      = nullptr;
};

// Walks through one change: the cover appears at once, is complete at 0.2 s, the scene loads
// behind it, and the cover is gone 0.3 s later.
TEST_F(TransitionTest, CoversLoadsWhileCoveredThenUncovers) {
  transition->GoToScene("Menu");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Transition: GoToScene pre", "Transition: GoToScene post"}));
  EXPECT_TRUE(Covering());
  // At 60 frames a second 0.2 s is 12 frames: after 11 the load must not have begun, and one more
  // starts it.
  Frames(11);
  EXPECT_EQ(Count("Transition: GoToScene FADE"), 0) << "not before 0.2 s";
  Frames(1);
  EXPECT_EQ(Count("Transition: GoToScene FADE"), 1);
  EXPECT_EQ(cover->color, transition->fadeColor) << "fully covered when the load starts";
  Frames(1);
  EXPECT_EQ(Count("Menu built"), 1) << "the new scene starts while covered";
  EXPECT_TRUE(Covering());
  Advance(0.35);
  EXPECT_FALSE(Covering()) << "uncovered 0.3 s after the load";
  EXPECT_FALSE(transition->changing());
  EXPECT_EQ(engine::SceneManager::ActiveScene()->name(), "Menu");
}

TEST_F(TransitionTest, ADoubleTapLoadsOnce) {
  transition->GoToScene("Menu");
  Frames(3);
  EXPECT_TRUE(transition->GoToScene("Menu"));  // while covering
  // About 0.3 s into the change: the load came at 0.2 s and the cover is not off until about 0.5
  // s, so the next tap falls within the uncovering.
  Advance(0.25);
  EXPECT_TRUE(transition->GoToScene("Menu"));  // while uncovering the scene it names
  Advance(1);
  EXPECT_EQ(Count("Transition: GoToScene FADE"), 1);
  EXPECT_EQ(Count("Menu built"), 1);
  EXPECT_FALSE(Covering());
  transition->GoToScene("Menu");  // a later change works again
  Advance(1);
  EXPECT_EQ(Count("Menu built"), 2);
}

// A request is never lost to a change under way: while covering it replaces the scene to load,
// while uncovering it follows once uncovered; the latest one wins.
TEST_F(TransitionTest, ARequestDuringAChangeIsCarriedOutAndTheLatestWins) {
  struct Case {
    const char* what;
    double      after;  // seconds into the change when the later requests come
    // At 0.05 s Memory has not been loaded yet and is replaced, hence 0; at 0.3 s it has been
    // built already, hence 1.
    int         memoryBuilt;
  } cases[] = {{"while covering", 0.05, 0}, {"while uncovering", 0.3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Log::Clear();
    ASSERT_TRUE(transition->GoToScene("Memory"));
    Advance(c.after);
    EXPECT_TRUE(transition->GoToScene("Lobby"));
    EXPECT_TRUE(transition->GoToScene("Menu"));
    // Long enough for the rest of the first change and a whole second one of about 0.5 s.
    Advance(2);
    EXPECT_EQ(Count("Memory built"), c.memoryBuilt);
    EXPECT_EQ(Count("Lobby built"), 0) << "overtaken by the later request";
    EXPECT_EQ(Count("Menu built"), 1);
    EXPECT_EQ(engine::SceneManager::ActiveScene()->name(), "Menu");
    EXPECT_FALSE(Covering());
    EXPECT_FALSE(transition->changing());
  }
}

// The name is checked before any covering starts; otherwise the screen could stay hidden with no
// scene to uncover.
TEST_F(TransitionTest, UnknownSceneNeverCoversTheScreen) {
  EXPECT_FALSE(transition->GoToScene("Nowhere")) << "the caller learns nothing will change";
  Advance(0.5);
  EXPECT_FALSE(Covering());
  EXPECT_FALSE(transition->changing());
  EXPECT_EQ(Count("Transition: no scene named Nowhere"), 1);
}

TEST_F(TransitionTest, CoveringColourFromTheScene) {
  // Set before GoToScene, so the coming change uses these colours.
  transition->fadeColor  = {0, 0, 0, 1};
  transition->fadeColor1 = {0, 0, 0, 0};
  transition->GoToScene("Menu");
  Advance(0.2);
  EXPECT_EQ(cover->color, (engine::Color{0, 0, 0, 1}));
  // Now 0.7 s in, past the 0.5 s that covering and uncovering take together.
  Advance(0.5);
  EXPECT_FALSE(Covering());
}

}  // namespace
