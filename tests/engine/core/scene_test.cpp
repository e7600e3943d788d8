/*
 * Checks scene loading, merging, unloading and what survives a scene change. SetUp registers three
 * scenes as functions that build their objects, and LoadScene only queues a request, so a test
 * must step a frame before it looks for the result. Handles show which objects were destroyed.
 */
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "tests/engine/engine_fixture.h"

using namespace engine;

namespace {

class Scenes : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    SceneManager::Register("Alpha", [](Scene&) { GameObject::Create("AlphaRoot"); });
    SceneManager::Register("Panel", [](Scene&) {
      GameObject* p = GameObject::Create("PanelRoot");
      // The child lets a test check that a merge moves descendants along with the root.
      GameObject::Create("CloseButton", p);
    });
    SceneManager::Register("Beta", [](Scene&) { GameObject::Create("BetaRoot"); });
  }
};

TEST_F(Scenes, LoadCompletesOnALaterFrameThenCallbackThenListeners) {
  std::vector<std::string> order;
  SceneManager::sceneLoaded().Subscribe([&](Scene& s, LoadMode) { order.push_back("listener:" + s.name()); });
  SceneManager::LoadScene("Alpha", LoadMode::Single, [&](Scene& s) { order.push_back("callback:" + s.name()); });
  EXPECT_EQ(GameObject::Find("AlphaRoot"), nullptr);
  EXPECT_TRUE(SceneManager::LoadPending());
  // Nothing is built until here; the load's own callback then runs ahead of the general listeners.
  Frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"callback:Alpha", "listener:Alpha"}));
  ASSERT_NE(SceneManager::ActiveScene(), nullptr);
  EXPECT_EQ(SceneManager::ActiveScene()->name(), "Alpha");
  EXPECT_NE(SceneManager::ActiveScene()->FindRoot("AlphaRoot"), nullptr);
}

TEST_F(Scenes, AdditiveLoadMergesIntoTheActiveScene) {
  SceneManager::LoadScene("Alpha");
  Frames(1);
  Scene* alpha = SceneManager::ActiveScene();
  // The merge happens inside the load callback, so by the end of the frame Panel is no longer a
  // scene of its own and only alpha is listed.
  SceneManager::LoadScene("Panel", LoadMode::Additive, [alpha](Scene& panel) { SceneManager::MergeScenes(&panel, alpha); });
  Frames(1);
  EXPECT_EQ(SceneManager::LoadedScenes().size(), 1u);
  EXPECT_EQ(SceneManager::ActiveScene(), alpha);
  GameObject* panel = alpha->FindRoot("PanelRoot");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->FindChild("CloseButton")->scene(), alpha);
  // The merged panel goes with its host scene.
  Handle<GameObject> h(panel);
  SceneManager::LoadScene("Beta");
  Frames(1);
  EXPECT_FALSE(h);
  EXPECT_NE(GameObject::Find("BetaRoot"), nullptr);
}

TEST_F(Scenes, ObjectsKeptAcrossSingleLoads) {
  SceneManager::LoadScene("Alpha");
  Frames(1);
  GameObject* kept = GameObject::Create("Kept");
  GameObject::Create("KeptChild", kept);
  // Marking the root is enough: KeptChild survives with it, while AlphaRoot goes with its scene.
  GameObject::DontDestroyOnLoad(kept);
  Handle<GameObject> alphaRoot(GameObject::Find("AlphaRoot"));
  SceneManager::LoadScene("Beta");
  Frames(1);
  EXPECT_FALSE(alphaRoot);
  EXPECT_EQ(GameObject::Find("Kept"), kept);
  EXPECT_NE(GameObject::Find("KeptChild"), nullptr);
  EXPECT_EQ(SceneManager::ActiveScene()->name(), "Beta");
}

TEST_F(Scenes, AdditiveSceneStaysBesideAndUnloads) {
  SceneManager::LoadScene("Alpha");
  SceneManager::LoadScene("Panel", LoadMode::Additive);
  // One frame completes both queued loads, and the additive one leaves Alpha active.
  Frames(1);
  ASSERT_EQ(SceneManager::LoadedScenes().size(), 2u);
  EXPECT_EQ(SceneManager::ActiveScene()->name(), "Alpha");
  // Unlike a load, unloading takes effect at once: no frame is stepped before the checks.
  SceneManager::UnloadScene(SceneManager::GetSceneByName("Panel"));
  EXPECT_EQ(GameObject::Find("PanelRoot"), nullptr);
  EXPECT_EQ(SceneManager::LoadedScenes().size(), 1u);
}

TEST_F(Scenes, UnknownSceneWarnsAndChangesNothing) {
  SceneManager::LoadScene("Alpha");
  Frames(1);
  bool called = false;
  SceneManager::LoadScene("Nowhere", LoadMode::Single, [&](Scene&) { called = true; });
  // Two frames leave time for a queued load to complete; the callback must stay uncalled and Alpha
  // must stay active.
  Frames(2);
  EXPECT_FALSE(called);
  EXPECT_TRUE(Logged("Scene not found: Nowhere"));
  EXPECT_EQ(SceneManager::ActiveScene()->name(), "Alpha");
}

}  // namespace
