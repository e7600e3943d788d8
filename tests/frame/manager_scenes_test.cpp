/*
 * Loads, merges and unloads small named scenes through ManagerScenes and compares its static
 * records with what the engine's SceneManager holds. A load is requested first and takes effect on
 * a later frame, so the tests run Frames between a request and the checks on its result, whereas
 * an unload is finished when the call returns. Initialize has to come before the loads, because
 * the manager keeps its records by listening to the engine's load event. The records are shared
 * static state: the active scene, the additive list, the last additive scene and one pending
 * action.
 */
#include "frame/manager_scenes.h"

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "tests/engine/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::Handle;
using engine::SceneManager;

class ManagerScenesTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Each scene holds one root named after it and a child, like a small panel.
    for (const char* name : {"Lobby", "Menu", "Memory", "FinishScreen", "Lenguage"})
      SceneManager::Register(name, [name = std::string(name)](engine::Scene&) {
        GameObject* root = GameObject::Create(name + "Root");
        GameObject::Create(name + "Button", root);
      });
    ManagerScenes::Initialize();
  }
  std::vector<std::string> Loaded() const {
    std::vector<std::string> names;
    for (auto* s : SceneManager::LoadedScenes()) names.push_back(s->name());
    return names;
  }
};

TEST_F(ManagerScenesTest, FirstSceneIsRecordedWithoutRunningThePendingAction) {
  ManagerScenes::Initialize();  // a second call in a run does not listen twice
  int runs                    = 0;
  // The pending action is set before any scene has been loaded, which is the case under test: the
  // first load must leave it in place for the second.
  ManagerScenes::actionOnLoad = [&runs] { ++runs; };
  ManagerScenes::LoadScene("Lobby");
  EXPECT_FALSE(ManagerScenes::activeScene.has_value()) << "the load completes on a later frame";
  Frames(1);
  EXPECT_EQ(ManagerScenes::activeScene, "Lobby");
  EXPECT_EQ(ManagerScenes::activeSceneObject.Get(), SceneManager::GetSceneByName("Lobby"));
  EXPECT_EQ(runs, 0);
  // The action waits for the next load, runs once after it and is cleared.
  ManagerScenes::LoadScene("Menu");
  Frames(1);
  EXPECT_EQ(ManagerScenes::activeScene, "Menu");
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(ManagerScenes::actionOnLoad);
  ManagerScenes::LoadScene("Lobby");
  Frames(1);
  EXPECT_EQ(runs, 1);
}

TEST_F(ManagerScenesTest, PanelMergedOnTopOfAGameGoesWithItAtTheNextLoad) {
  ManagerScenes::LoadScene("Memory");
  Frames(1);
  engine::Scene* game = SceneManager::GetSceneByName("Memory");
  ManagerScenes::LoadSceneAdditiveMerge("FinishScreen");
  Frames(1);
  EXPECT_EQ(ManagerScenes::activeScene, "Memory") << "a panel never changes the active scene";
  EXPECT_EQ(Loaded(), std::vector<std::string>{"Memory"});
  GameObject* panel = GameObject::Find("FinishScreenRoot");
  ASSERT_NE(panel, nullptr);
  // Merging moves the objects themselves into the game's scene, the child along with its root, and
  // the emptied scene disappears from the loaded list.
  EXPECT_EQ(panel->scene(), game);
  EXPECT_EQ(GameObject::Find("FinishScreenButton")->scene(), game);
  EXPECT_FALSE(ManagerScenes::lastAdditive) << "the merged scene is gone";

  // Handles are taken while both objects are alive, since they turn false once their object is
  // destroyed. The plain pointers panel and game must not be used after the next load.
  Handle<GameObject> panelHandle(panel), gameRoot(GameObject::Find("MemoryRoot"));
  ManagerScenes::LoadScene("Menu");
  Frames(1);
  EXPECT_FALSE(panelHandle);
  EXPECT_FALSE(gameRoot);
  EXPECT_EQ(Loaded(), std::vector<std::string>{"Menu"});
  EXPECT_EQ(ManagerScenes::activeScene, "Menu");
}

// Listeners after ours still get a readable scene once it has been merged away.
TEST_F(ManagerScenesTest, LaterLoadListenersSeeTheMergedScene) {
  std::vector<std::string> heard;
  // SetUp has already run Initialize, so this listener comes after the manager's own and hears of
  // the panel when its objects have moved to the other scene.
  SceneManager::sceneLoaded().Subscribe([&heard](engine::Scene& s, engine::LoadMode) { heard.push_back(s.name()); });
  ManagerScenes::LoadScene("Memory");
  Frames(1);
  ManagerScenes::LoadSceneAdditiveMerge("Lenguage");
  Frames(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"Memory", "Lenguage"}));
  EXPECT_EQ(GameObject::Find("LenguageRoot")->scene(), SceneManager::GetSceneByName("Memory"));
}

TEST_F(ManagerScenesTest, LoadOperationCompletesAfterTheManagerIsUpToDate) {
  ManagerScenes::LoadScene("Lobby");
  Frames(1);
  SceneOperation op = ManagerScenes::LoadScene("Menu");
  std::vector<std::string> seen;
  // The handler notes the active scene at the moment of completion. "Menu as Menu" shows that the
  // manager's record was updated first; the other order would give "Menu as Lobby".
  op.OnCompleted([&seen](const SceneOperation& done) {
    seen.push_back(done.sceneName() + " as " + ManagerScenes::activeScene.value_or("none"));
  });
  EXPECT_FALSE(op.isDone());
  Frames(1);
  EXPECT_TRUE(op.isDone());
  EXPECT_EQ(seen, std::vector<std::string>{"Menu as Menu"});
  op.OnCompleted([&seen](const SceneOperation&) { seen.push_back("late"); });
  EXPECT_EQ(seen.back(), "late") << "a handler attached after completion runs at once";
  Frames(1);
  EXPECT_EQ(seen.size(), 2u) << "each handler runs once";

  // A load of an unknown name logs a message and its operation stays undone, so code that waits
  // for completion would wait for good.
  SceneOperation unknown = ManagerScenes::LoadScene("Nowhere");
  ManagerScenes::LoadSceneAdditiveMerge("Nowhere");
  Frames(2);
  EXPECT_FALSE(unknown.isDone());
  EXPECT_TRUE(Logged("Scene not found: Nowhere"));
  // A merge is carried out by the pending action. If the failed one stayed there, the next load of
  // some other scene would set it off.
  EXPECT_FALSE(ManagerScenes::actionOnLoad) << "no merge is left waiting for an unrelated load";
  EXPECT_EQ(ManagerScenes::activeScene, "Menu");
}

TEST_F(ManagerScenesTest, AdditiveScenesAreRecordedAndUnloadedByName) {
  ManagerScenes::LoadScene("Menu");
  Frames(1);
  ManagerScenes::LoadSceneAdditive("Lenguage", true);
  ManagerScenes::LoadSceneAdditive("FinishScreen", false);
  // The same name is loaded twice on purpose, so a record has to be tied to its own scene and not
  // looked up by name.
  ManagerScenes::LoadSceneAdditive("Lenguage", false);
  Frames(1);
  EXPECT_EQ(ManagerScenes::activeScene, "Menu");
  ASSERT_EQ(ManagerScenes::additiveScenes.size(), 3u);
  auto scenes = SceneManager::LoadedScenes();
  ASSERT_EQ(scenes.size(), 4u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Menu takes place 0 among the loaded scenes, so the additive record at i belongs to the scene
    // at i + 1.
    EXPECT_EQ(ManagerScenes::additiveScenes[i].name, scenes[i + 1]->name());
    EXPECT_EQ(ManagerScenes::additiveScenes[i].scene.Get(), scenes[i + 1]) << "each record keeps its own scene";
  }
  EXPECT_EQ(ManagerScenes::lastAdditive.Get(), scenes[3]);

  // A name never loaded: nothing happens.
  EXPECT_TRUE(ManagerScenes::UnloadSceneAdditive("ParentalControl", true).empty());
  EXPECT_EQ(ManagerScenes::additiveScenes.size(), 3u);
  EXPECT_EQ(SceneManager::LoadedScenes().size(), 4u);

  // The last of that name only, then every one.
  EXPECT_EQ(ManagerScenes::UnloadSceneAdditive("Lenguage", false).size(), 1u);
  // Of the two scenes with that name the one loaded last has gone, while the one at place 1 stays.
  EXPECT_EQ(Loaded(), (std::vector<std::string>{"Menu", "Lenguage", "FinishScreen"}));
  EXPECT_EQ(ManagerScenes::additiveScenes.back().name, "FinishScreen");
  // Brings the number of scenes with this name back to two, on either side of FinishScreen, so
  // unloading by name has to find matches that are not neighbours.
  ManagerScenes::LoadSceneAdditive("Lenguage", false);
  Frames(1);
  auto ops = ManagerScenes::UnloadSceneAdditive("Lenguage", true);
  EXPECT_EQ(ops.size(), 2u);
  for (auto& op : ops) EXPECT_TRUE(op.isDone());
  EXPECT_EQ(Loaded(), (std::vector<std::string>{"Menu", "FinishScreen"}));
  ASSERT_EQ(ManagerScenes::additiveScenes.size(), 1u);
  EXPECT_EQ(ManagerScenes::additiveScenes[0].name, "FinishScreen");
}

TEST_F(ManagerScenesTest, ReferencesToGoneScenesReadAsNone) {
  ManagerScenes::LoadScene("Lobby");
  Frames(1);
  // A copy of the reference keeps pointing at Lobby when the manager's own one moves on to Menu,
  // so it can show what happens to a scene that is gone.
  SceneRef lobby = ManagerScenes::activeSceneObject;
  ASSERT_TRUE(lobby);
  ManagerScenes::LoadScene("Menu");
  Frames(1);
  EXPECT_FALSE(lobby);
  EXPECT_TRUE(ManagerScenes::activeSceneObject);

  // With the active scene unloaded, a merge has nowhere to go: a warning, and the panel stays beside.
  SceneOperation unload = ManagerScenes::UnloadScene();
  EXPECT_TRUE(unload.isDone());
  // The operation keeps the name, so it can still be read after the scene has been unloaded.
  EXPECT_EQ(unload.sceneName(), "Menu");
  EXPECT_FALSE(ManagerScenes::activeSceneObject);
  ManagerScenes::LoadSceneAdditiveMerge("FinishScreen");
  Frames(1);
  // The warning still names Menu: unloading empties the scene reference, but the recorded name
  // stays.
  EXPECT_TRUE(Logged("ManagerScenes: no additive scene to merge into Menu"));
  EXPECT_EQ(Loaded(), std::vector<std::string>{"FinishScreen"});
}

}  // namespace
