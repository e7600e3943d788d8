/*
 * Drives Singleton through real scene loads, object copies and a shut-down, and checks which
 * component holds the class at each point. Keeper and Other count their hooks, so a copy that
 * wrongly wins or starts changes a number, and Witness records what can still be seen during
 * destruction. The counters are static and outlive a test, so the fixture resets them before
 * registering its scenes. The log lines serve as a second record, since losing copies write them
 * too.
 */
#include "frame/singleton.h"

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "tests/engine/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::SceneManager;

// Counts its start-up and its hooks, so a copy that should not live shows up.
class Keeper : public Singleton<Keeper> {
  ENGINE_COMPONENT(Keeper)
 public:
  // Static, so the counts survive the destruction of the instances that raised them.
  static inline int callbacks = 0;
  static inline int starts    = 0;
  int               label     = 0;

 protected:
  void OnAwakeCallback() override { ++callbacks; }
  void Start() override { ++starts; }
};

// A second singleton class with its own counter, so a registry shared between classes would show
// up.
class Other : public Singleton<Other> {
  ENGINE_COMPONENT(Other)
 protected:
  void OnAwakeCallback() override { ++callbacks; }

 public:
  static inline int callbacks = 0;
};

// Reads the singleton from its own destruction at shut-down.
class Witness : public engine::Component {
  ENGINE_COMPONENT(Witness)
 public:
  // Both start as the opposite of what the quitting test expects, so that test also fails if
  // OnDestroy never runs.
  static inline bool sawInstance = true, sawQuitting = false;

 protected:
  void OnDestroy() override {
    sawInstance = Keeper::Instance() != nullptr;
    sawQuitting = Keeper::Quitting();
  }
};

class SingletonTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Keeper::callbacks = Keeper::starts = Other::callbacks = 0;
    // Two scenes that each carry a Keeper at their top level.
    for (int i : {1, 2})
      SceneManager::Register("Scene" + std::to_string(i), [i](engine::Scene&) {
        GameObject* o = GameObject::Create("Keeper" + std::to_string(i));
        // The label tells which scene a surviving Keeper came from.
        o->AddComponent<Keeper>()->label = i;
        GameObject::Create("Content" + std::to_string(i));
      });
  }
  // Lets two frames pass so that the load and the end-of-frame destruction are over before a test
  // looks.
  void Load(const std::string& scene) {
    SceneManager::LoadScene(scene);
    Frames(2);
  }
  // Matches the Pre and the Post line alike, in the order they were logged.
  std::vector<std::string> SingletonLines() const {
    std::vector<std::string> out;
    for (auto& l : engine::Log::Lines())
      if (l.text.find("Awake Singleton of: ") != std::string::npos) out.push_back(l.text);
    return out;
  }
};

TEST_F(SingletonTest, LaterCopyIsDestroyedAndTheFirstIsKeptAcrossLoads) {
  EXPECT_EQ(Keeper::Instance(), nullptr);
  Load("Scene1");
  Keeper* first = Keeper::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->label, 1);
  // Being moved to the persistent scene is what lets the first Keeper outlive the loads below.
  EXPECT_EQ(first->gameObject().scene(), SceneManager::PersistentScene());

  Load("Scene2");
  EXPECT_EQ(Keeper::Instance(), first);
  EXPECT_EQ(GameObject::Find("Keeper2"), nullptr) << "the later copy takes its whole object";
  EXPECT_NE(GameObject::Find("Content2"), nullptr);
  EXPECT_EQ(GameObject::Find("Content1"), nullptr);
  Load("Scene1");
  EXPECT_EQ(Keeper::Instance(), first);
  // Three Keepers were made, one in each load, but only the first was registered and got its
  // callback.
  EXPECT_EQ(Keeper::callbacks, 1);
  EXPECT_EQ(Keeper::starts, 1) << "a losing copy never starts";
  // The losing copies log their pair as well: three loads give six lines.
  EXPECT_EQ(SingletonLines(), (std::vector<std::string>{
                                  "Pre Awake Singleton of: Keeper1", "Post Awake Singleton of: Keeper1",
                                  "Pre Awake Singleton of: Keeper2", "Post Awake Singleton of: Keeper2",
                                  "Pre Awake Singleton of: Keeper1", "Post Awake Singleton of: Keeper1"}));
}

TEST_F(SingletonTest, EachClassHasItsOwnRegistry) {
  GameObject* o = GameObject::Create("Both");
  Keeper*     k = o->AddComponent<Keeper>();
  Other*      t = o->AddComponent<Other>();
  EXPECT_EQ(Keeper::Instance(), k);
  EXPECT_EQ(Other::Instance(), t);
  EXPECT_EQ(Keeper::callbacks + Other::callbacks, 2);
  // A copy of the object is a later copy of both.
  engine::Handle<GameObject> copy(GameObject::Instantiate(*o));
  // Destruction waits for the end of the frame, so the handle is checked only after one has
  // passed.
  Frames(1);
  EXPECT_EQ(Keeper::Instance(), k);
  EXPECT_EQ(Other::Instance(), t);
  EXPECT_FALSE(copy) << "destroyed at the end of its first frame";
  EXPECT_EQ(Keeper::callbacks + Other::callbacks, 2);
}

// A singleton below a parent registers but stays in its scene, so the next load destroys it and
// the class is free for another.
TEST_F(SingletonTest, CopyBelowAParentIsNotKeptAndFreesTheClassWhenItGoes) {
  SceneManager::Register("Nested", [](engine::Scene&) {
    GameObject::Create("Holder")->AddComponent<Other>();  // registered first, at the top
    GameObject* parent = GameObject::Create("Parent");
    GameObject::Create("Inner", parent)->AddComponent<Keeper>();
  });
  Load("Nested");
  Keeper* inner = Keeper::Instance();
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->gameObject().scene(), SceneManager::GetSceneByName("Nested"));
  // This load removes Nested with Inner in it. Holder stood at the top level and survives, while
  // Scene1's Keeper finds the class free and takes it.
  Load("Scene1");
  EXPECT_NE(Other::Instance(), nullptr);
  ASSERT_NE(Keeper::Instance(), nullptr) << "the gone copy no longer holds the class";
  EXPECT_EQ(Keeper::Instance()->label, 1);
  // One callback for Inner and one for Keeper1: both were registered in their turn.
  EXPECT_EQ(Keeper::callbacks, 2);
}

TEST_F(SingletonTest, NoInstanceAndNoRegistrationWhileQuitting) {
  Load("Scene1");
  GameObject::Create("Witness")->AddComponent<Witness>();
  ASSERT_FALSE(Keeper::Quitting());
  // A copy made once the application is quitting logs its lines but is not registered.
  int callbacksWhenQuitting = -1;
  auto id = engine::Application::quitting().Subscribe([&] {
    EXPECT_EQ(Keeper::Instance(), nullptr);
    GameObject::Create("LateKeeper")->AddComponent<Keeper>();
    // Still 1, from Scene1's Keeper: LateKeeper got no callback.
    callbacksWhenQuitting = Keeper::callbacks;
  });
  engine::Application::Shutdown();
  // The handler captures locals of this test by reference, so it must not stay subscribed beyond
  // it.
  engine::Application::quitting().Unsubscribe(id);
  EXPECT_EQ(callbacksWhenQuitting, 1);
  EXPECT_TRUE(Keeper::Quitting());
  EXPECT_FALSE(Witness::sawInstance);
  EXPECT_TRUE(Witness::sawQuitting);
  EXPECT_TRUE(Logged("Post Awake Singleton of: LateKeeper"));

  // The next run starts afresh.
  engine::AppInfo info{"railbury-test", "Railbury test", "0", "", RAILBURY_ASSETS_DIR};
  engine::Options o;
  o.headless = true;
  o.dataDir  = (tempDir_ / "data").string();
  // Starting again in the same process shows that the quitting state and the old instance do not
  // leak into the next run.
  ASSERT_TRUE(engine::Application::Start(info, o));
  EXPECT_FALSE(Keeper::Quitting());
  EXPECT_EQ(Keeper::Instance(), nullptr);
  Keeper* next = GameObject::Create("NextKeeper")->AddComponent<Keeper>();
  EXPECT_EQ(Keeper::Instance(), next);
}

}  // namespace
