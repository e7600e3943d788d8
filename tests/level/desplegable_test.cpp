// The drop-down menu's return (the back key of every game) and its language button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "frame/manager_scenes.h"
#include "level/desplegable.h"
#include "tests/sound/sound_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;

GameObject* Child(GameObject* parent, const char* name, Vec3 at) {
  GameObject* child = GameObject::Create(name, parent);
  child->transform().SetLocalPosition(at);
  return child;
}

// The menu as a game shows it with its option row unfolded: options button at x = 1, two
// option slots at x = 2 and 3 with their buttons on them, and the return button.
void BuildMenu(engine::Scene&) {
  GameObject* root  = GameObject::Create("Desplegable");
  auto*       menu  = root->AddComponent<Desplegable>();
  menu->optionsPos  = Child(root, "OptionsPos", {1, 0, 0});
  menu->returnPos   = Child(root, "ReturnPos", {1, 0, 0});
  menu->expandedPos = {Child(root, "SoundPos", {2, 0, 0}), Child(root, "LanguagePos", {3, 0, 0})};
  menu->optionsDisplay  = Child(root, "OptionsButton", {1, 0, 0});
  menu->returnDisplay   = Child(root, "ReturnButton", {1, 0, 0});
  menu->expandedDisplay = {Child(root, "SoundButton", {2, 0, 0}), Child(root, "LanguageButton", {3, 0, 0})};
  GameObject::Create("GameRoot");
}

class DesplegableFixture : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    GameObject::DontDestroyOnLoad(template_);  // as the game's, which sits under a singleton
    ManagerScenes::Initialize();
    engine::SceneManager::Register("Game", BuildMenu);
    engine::SceneManager::Register("Menu", [](engine::Scene&) { GameObject::Create("MenuRoot"); });
    ManagerScenes::LoadScene("Game");
    Frames(1);
    menu_ = Desplegable::Instance();
    ASSERT_NE(menu_, nullptr);
  }

  Desplegable* menu_ = nullptr;
};

TEST_F(DesplegableFixture, ReturnStopsEverySoundFoldsTheRowAndOpensTheMenu) {
  Desplegable& m = *menu_;
  EXPECT_FLOAT_EQ(m.moveDuration, 0.4f);
  EXPECT_TRUE(m.collapsed);
  EXPECT_FALSE(m.inGame);
  // In a game, with the row unfolded.
  m.inGame    = true;
  m.collapsed = false;
  m.Options(false);
  m.Return(true);

  auto music     = ManagerSound::PlayBackground(Clip("music"));
  auto effect    = ManagerSound::PlayEffect(Clip("pop"));
  auto narration = ManagerSound::PlayNarration(Clip("Narrations/en/hello"));
  Frames(1);
  ASSERT_TRUE(Playing(music)) << NameOf(music);
  ASSERT_TRUE(Playing(effect)) << NameOf(effect);
  ASSERT_TRUE(Playing(narration)) << NameOf(narration);

  m.CallbackReturn();
  EXPECT_FALSE(m.inGame);
  EXPECT_TRUE(m.collapsed);
  EXPECT_FALSE(m.returnPos->activeSelf());
  EXPECT_FALSE(m.returnDisplay->activeSelf());
  EXPECT_TRUE(m.optionsPos->activeSelf());
  EXPECT_TRUE(m.optionsDisplay->activeSelf());
  EXPECT_FALSE(m.expandedPos[0]->activeSelf());  // slots at once, buttons after their flight
  EXPECT_TRUE(m.expandedDisplay[0]->activeSelf());
  EXPECT_EQ(LiveSounds(), 0u);
  EXPECT_FALSE(Playing(music) || Playing(effect) || Playing(narration));

  Frames(1);
  EXPECT_EQ(ManagerScenes::activeScene, "Menu");
  EXPECT_EQ(GameObject::Find("GameRoot"), nullptr);
  EXPECT_EQ(Desplegable::Instance(), menu_);  // kept across the load

  Frames(11);  // 0.2 s of flight: half way from its slot to the options button
  EXPECT_NEAR(m.expandedDisplay[0]->transform().position().x, 1.5f, 1e-4f);
  EXPECT_NEAR(m.expandedDisplay[1]->transform().position().x, 2.0f, 1e-4f);
  EXPECT_TRUE(m.expandedDisplay[1]->activeSelf());

  Frames(14);  // past 0.4 s: on the options button, switched off
  for (auto& button : m.expandedDisplay) {
    EXPECT_NEAR(button->transform().position().x, 1.0f, 1e-4f);
    EXPECT_FALSE(button->activeSelf());
  }
}

TEST_F(DesplegableFixture, CollapsingAgainFliesTheButtonsOnFromWhereTheyStand) {
  Desplegable& m = *menu_;
  m.Collapse();
  Frames(12);  // half way
  m.Collapse();
  EXPECT_NEAR(m.expandedDisplay[1]->transform().position().x, 2.0f, 1e-4f);
  Frames(12);  // half of the new flight: from x = 2 to 1
  EXPECT_NEAR(m.expandedDisplay[1]->transform().position().x, 1.5f, 1e-4f);
  EXPECT_TRUE(m.expandedDisplay[1]->activeSelf());
}

TEST_F(DesplegableFixture, LanguageButtonRaisesClickLenguageWithTheMenu) {
  std::vector<std::string>          calls;
  std::vector<Desplegable*>         senders;
  engine::Subscription a = Desplegable::ClickLenguage.Subscribe([&](Desplegable* d) {
    calls.push_back("a");
    senders.push_back(d);
  });
  engine::Subscription b = Desplegable::ClickLenguage.Subscribe([&](Desplegable*) { calls.push_back("b"); });
  menu_->CallbackLenguage();
  Desplegable::ClickLenguage.Unsubscribe(a);
  menu_->CallbackLenguage();
  Desplegable::ClickLenguage.Unsubscribe(b);
  menu_->CallbackLenguage();

  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "b"}));
  EXPECT_EQ(senders, (std::vector<Desplegable*>{menu_}));
}

}  // namespace
