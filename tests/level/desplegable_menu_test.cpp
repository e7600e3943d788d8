// The drop-down menu as the first scene builds it, pressed through its visible buttons: the
// options row's flights, the level layouts, the way back to the menu, the sound toggle and the
// language label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frame/fade.h"
#include "layout/grid_layout_resize.h"
#include "level/desplegable.h"
#include "level/desplegable_builder.h"
#include "level/placement.h"
#include "localization/lenguage.h"
#include "tests/level/game_run_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using Placement::WorldPosition;

class DesplegableMenuTest : public GameRunFixture {
 protected:
  Desplegable& Menu() {
    Desplegable* m = Desplegable::Instance();
    EXPECT_NE(m, nullptr);
    return *m;
  }
  static float X(const Desplegable::Object& o) { return WorldPosition(*o).x; }
  static Vec3  At(const Desplegable::Object& o) { return WorldPosition(*o); }
  // Where the strip rests for the row as it is: past the last visible slot.
  static float StripRest(Desplegable& m, const Desplegable::Object& lastSlot) {
    return X(lastSlot) + m.backgroundOffsetX;
  }
  static bool Near(Vec3 a, Vec3 b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; }

  // A scene with only a drop-down menu built as the first scene builds it, and no Main: the
  // record is not loaded when the menu starts.
  void LoadMenuWithoutRecord(float optionsSize) {
    engine::SceneManager::Register("MenuOnly", [optionsSize](engine::Scene&) {
      GameObject* o = GameObject::Create("Desplegable");
      o->SetActive(false);
      auto* menu = o->AddComponent<Desplegable>();
      BuildDesplegableContent(*menu);
      menu->optionsDisplay->GetComponent<engine::RectTransform>()->sizeDelta = {optionsSize, optionsSize};
      o->SetActive(true);
    });
    ManagerScenes::Initialize();
    ManagerScenes::LoadScene("MenuOnly");
    Frames(1);
  }
};

TEST_F(DesplegableMenuTest, OptionsUnfoldsTheRowAndASecondPressWithinTheFlightFoldsItFromWhereItStands) {
  Boot();
  Desplegable& m = Menu();
  ASSERT_TRUE(m.gridLayoutResize && m.gridLayoutResize->finished);
  ASSERT_EQ(m.expandedDisplay.size(), 3u) << "sound, language, privacy";
  const Vec3 corner = At(m.optionsPos);
  EXPECT_TRUE(Near(At(m.optionsDisplay), corner));
  EXPECT_TRUE(Near(At(m.returnDisplay), corner)) << "both corner buttons sit on the first slot";
  EXPECT_EQ(Active("SoundButton"), nullptr);
  EXPECT_EQ(Active("ReturnButton"), nullptr);
  ASSERT_NE(Active("OptionsButton"), nullptr);

  // Unfold, and press again half way through the flight.
  Tap("OptionsButton");
  EXPECT_FALSE(m.collapsed);
  Frames(10);
  const float soundSlot = X(m.expandedPos[0]), languageSlot = X(m.expandedPos[1]);
  EXPECT_GT(soundSlot, corner.x + 50);
  EXPECT_GT(languageSlot, soundSlot + 50);
  const float halfWay = X(m.expandedDisplay[1]);
  const float step    = (languageSlot - corner.x) / 24;  // one frame of flight
  EXPECT_GT(halfWay, corner.x + step);
  EXPECT_LT(halfWay, languageSlot - step);
  Tap("OptionsButton");
  EXPECT_TRUE(m.collapsed);
  float last = X(m.expandedDisplay[1]);
  EXPECT_NEAR(last, halfWay, 2.5f * step) << "the fold starts where the button stands";
  for (int i = 0; i < 24; ++i) {
    Frames(1);
    float now = X(m.expandedDisplay[1]);
    EXPECT_LE(now, last + 0.01f) << "one flight at a time, frame " << i;
    last = now;
  }
  for (auto& b : m.expandedDisplay) {
    EXPECT_NEAR(X(b), corner.x, 0.01f);
    EXPECT_FALSE(b->activeSelf());
  }
  EXPECT_NEAR(X(m.backgroundDisplay), StripRest(m, m.optionsPos), 0.01f) << "the strip is behind one button";

  // Unfolded to the end: the buttons on their slots, the strip under the whole row.
  Tap("OptionsButton");
  Advance(0.45);
  EXPECT_TRUE(Near(At(m.expandedDisplay[0]), At(m.expandedPos[0])));
  EXPECT_TRUE(Near(At(m.expandedDisplay[1]), At(m.expandedPos[1])));
  EXPECT_TRUE(Near(At(m.expandedDisplay[2]), At(m.expandedPos[2])));
  EXPECT_GT(X(m.expandedPos[2]), X(m.expandedPos[1]) + 50);
  EXPECT_NE(Active("SoundButton"), nullptr);
  EXPECT_NE(Active("LanguageButton"), nullptr);
  EXPECT_NE(Active("PrivacyButton"), nullptr);
  EXPECT_NEAR(X(m.backgroundDisplay), StripRest(m, m.expandedPos[2]), 0.01f) << "the strip covers the row";
}

TEST_F(DesplegableMenuTest, ALevelShowsOnlyTheReturnButtonAndItsEndBringsBackTheOptionsButton) {
  Boot();
  Desplegable& m = Menu();
  Tap("OptionsButton");
  Frames(6);  // the row is unfolding as the game starts
  const Vec3 corner = At(m.optionsPos);

  TestLevel::Controller* level = PlayLevel();
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(m.inGame);
  EXPECT_NE(Active("ReturnButton"), nullptr);
  for (const char* hidden : {"OptionsButton", "SoundButton", "LanguageButton"}) EXPECT_EQ(Active(hidden), nullptr) << hidden;
  Advance(0.6);
  for (const char* hidden : {"SoundButton", "LanguageButton"})
    EXPECT_EQ(Active(hidden), nullptr) << hidden << ": no flight ends it switched on in the game";
  EXPECT_TRUE(Near(At(m.returnPos), corner)) << "the return slot takes the first cell";
  EXPECT_TRUE(Near(At(m.returnDisplay), corner));
  EXPECT_NEAR(X(m.backgroundDisplay), StripRest(m, m.returnPos), 0.01f) << "the strip slid behind it";

  level->End();
  Frames(1);
  EXPECT_FALSE(m.inGame);
  EXPECT_TRUE(m.collapsed);
  EXPECT_NE(Active("OptionsButton"), nullptr);
  EXPECT_EQ(Active("ReturnButton"), nullptr);

  // The first press after the game unfolds the row (it was folded away with the game).
  Tap("OptionsButton");
  Advance(0.45);
  EXPECT_NE(Active("SoundButton"), nullptr);
}

// The back key and the return button: every sound stops at once, the screen is covered in
// 0.2 s, the menu loads under the cover and is uncovered over 0.3 s.
TEST_F(DesplegableMenuTest, BackKeyAndReturnButtonLeadToTheMenuBehindTheFade) {
  Boot();
  Desplegable& m = Menu();
  Fade*        fade = Fade::Instance();
  ASSERT_NE(fade, nullptr);
  for (bool backKey : {true, false}) {
    SCOPED_TRACE(backKey ? "back key" : "return button");
    ASSERT_NE(PlayLevel(), nullptr);
    ManagerSound::PlayBackground(Tone("music", 1));
    ManagerSound::PlayNarration(Tone("instruction", 1));
    Frames(1);
    ASSERT_FALSE(ManagerSound::BackgroundsL.empty());
    if (backKey) {
      engine::Input::InjectBack();
      Frames(1);
    } else {
      Tap("ReturnButton");
    }
    EXPECT_TRUE(ManagerSound::BackgroundsL.empty() && ManagerSound::NarrationsL.empty() &&
                ManagerSound::EffectsL.empty());
    EXPECT_FALSE(m.inGame);
    EXPECT_NE(Active("OptionsButton"), nullptr);
    ASSERT_TRUE(fade->imageStandard->gameObject().activeSelf());
    Advance(0.1);
    EXPECT_EQ(ManagerScenes::activeScene, "TestLevel");
    EXPECT_NEAR(fade->imageStandard->color.a, 0.5f, 0.1f) << "half covered after 0.1 s";
    Advance(0.15);
    EXPECT_EQ(ManagerScenes::activeScene, "Menu");
    EXPECT_EQ(TestLevel::Find(), nullptr);
    EXPECT_GT(fade->imageStandard->color.a, 0.5f) << "the menu starts under the cover";
    Advance(0.35);
    EXPECT_FALSE(fade->imageStandard->gameObject().activeSelf()) << "uncovered";
  }
}

TEST_F(DesplegableMenuTest, SoundButtonTogglesTheMusicTheRecordAndItsIcon) {
  SaveRecord("en", 30, /*muted=*/true);
  Boot();
  Desplegable& m = Menu();
  ASSERT_TRUE(ManagerSound::MUTED);
  EXPECT_EQ(m.soundImage->sprite, m.soundOff) << "a muted record starts with the muted icon";
  Tap("OptionsButton");
  Advance(0.45);
  for (bool muted : {false, true}) {
    Tap("SoundButton");
    EXPECT_EQ(ManagerSound::MUTED, muted);
    EXPECT_EQ(m.soundImage->sprite, muted ? m.soundOff : m.soundOn);
    ManagerUser::Forget();
    EXPECT_EQ(ManagerUser::DataLoad().Muted, muted) << "saved";
  }
}

TEST_F(DesplegableMenuTest, LanguageLabelIsFilledWhenTheRecordIsLoadedBeforeTheMenuAndFollowsAChange) {
  SaveRecord("es", 30);
  Boot();
  Desplegable& m = Menu();
  ASSERT_TRUE(m.lenguageText);
  EXPECT_EQ(m.lenguageText->text, "ES");
  ManagerUser::ChangeLanguage("ru");
  Menu::Lenguage::OnLenguageChange.Invoke("ru");
  EXPECT_EQ(m.lenguageText->text, "RU") << "at once";
  Tap("OptionsButton");
  Advance(0.45);
  bool asked = false;
  engine::Subscription s = Desplegable::ClickLenguage.Subscribe([&](Desplegable*) { asked = true; });
  Tap("LanguageButton");
  Desplegable::ClickLenguage.Unsubscribe(s);
  EXPECT_TRUE(asked);
}

TEST_F(DesplegableMenuTest, LanguageLabelIsFilledWhenTheRecordLoadsAfterTheMenu) {
  SaveRecord("pl", 30);
  LoadMenuWithoutRecord(96);
  Desplegable& m = Menu();
  Frames(2);
  ASSERT_FALSE(ManagerUser::READY);
  const std::string sceneText = m.lenguageText->text;
  EXPECT_NE(sceneText, "PL");
  ManagerUser::DataLoad();
  EXPECT_EQ(m.lenguageText->text, "PL") << "on the record's load, not a frame later";
}

// Measuring before the grid has sized its slots would give the buttons the scene's sizes.
TEST_F(DesplegableMenuTest, LayoutWaitsForTheGridBeforeSizingAndPlacingTheButtons) {
  LoadMenuWithoutRecord(10);
  Desplegable& m = Menu();
  auto* options  = m.optionsDisplay->GetComponent<engine::RectTransform>();
  EXPECT_EQ(options->size().x, 10) << "not sized in the frame the grid lays itself out";
  Frames(1);
  ASSERT_TRUE(m.gridLayoutResize->finished);
  EXPECT_EQ(options->size().x, 96);
  EXPECT_TRUE(Near(At(m.optionsDisplay), At(m.optionsPos)));
  EXPECT_NEAR(m.backgroundOffsetX, 72, 0.01f) << "strip end 20 px short of where it starts, past the slot";
  EXPECT_NEAR(m.backgroundY, At(m.optionsPos).y, 0.01f);
}

}  // namespace
