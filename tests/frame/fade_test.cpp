// The fade's images and routines through real frames, and the red flash of a wrong answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "frame/fade.h"
#include "frame/manager_scenes.h"
#include "frame/settings_keys.h"
#include "frame/singletons.h"
#include "player/manager_user.h"
#include "tests/engine/engine_fixture.h"
#include "tests/level/test_level_scene.h"

namespace {

using engine::Color;

class FadeTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ManagerUser::Forget();
    SettingsKeys::Register();
    // Loading this scene is what creates the Fade that SetUp fetches below. The load finishes on a
    // later frame, hence the frames run before Instance is asked for.
    engine::SceneManager::Register("First", [](engine::Scene&) { CreateSingletons(); });
    TestLevel::Register({.desplegable = false});
    ManagerScenes::LoadScene("First");
    Frames(2);
    fade = Fade::Instance();
    ASSERT_NE(fade, nullptr);
  }
  void TearDown() override {
    ManagerUser::Forget();
    EngineFixture::TearDown();
  }
  bool On(const engine::Handle<engine::Image>& image) const { return image->gameObject().activeInHierarchy(); }
  // The red of the screen's centre in the frame drawn next.
  float CentreRed() {
    // Stays at -1, which no real colour gives, if the capture hands over no picture. The callback
    // writes to this local by reference, so the frame has to run before the method returns.
    float red = -1;
    engine::Renderer::RequestCapture([&red](std::shared_ptr<engine::Texture> t) {
      if (t) red = t->GetPixel(t->width() / 2, t->height() / 2).r;
    });
    Frames(1);
    return red;
  }
  Fade* fade = nullptr;
};

TEST_F(FadeTest, ImagesStartOffAboveEverything) {
  EXPECT_FALSE(On(fade->imageStandard));
  EXPECT_FALSE(On(fade->imageAdditive));
}

TEST_F(FadeTest, WrongAnswerFlashesRedForAboutATenthOfASecond) {
  ManagerScenes::LoadScene("TestLevel");
  Frames(2);
  // The level's own red at the centre is the base line: the flash must rise more than 0.5 above it
  // and then come back to it.
  float before = CentreRed();
  TestLevel::Find()->Answer(false);
  EXPECT_TRUE(On(fade->imageAdditive));
  std::vector<float> reds;
  // Each reading runs one frame, so the eight readings follow the flash frame by frame, and the
  // last one falls after its end at about six frames.
  for (int i = 0; i < 8; ++i) reds.push_back(CentreRed());
  EXPECT_GT(*std::max_element(reds.begin(), reds.end()), before + 0.5f) << "a red flash";
  EXPECT_NEAR(reds.back(), before, 0.01f) << "the screen as before";
  EXPECT_FALSE(On(fade->imageAdditive)) << "switched off after about six frames";
}

TEST_F(FadeTest, CyclesEndOnOrOffByTheirRestingColour) {
  struct Case {
    const char* what;
    Color       start, end;
    float       rise, hold;
    bool        standardOnAtTheEnd;
  } cases[] = {
      {"an opaque start stays covering", {1, 1, 1, 1}, {1, 1, 1, 0}, 0.2f, 0.1f, true},
      {"a transparent start ends off", {0, 0, 0, 0}, {0, 0, 0, 1}, 0.1f, 0.1f, false},
  };
  for (const Case& c : cases) {
    int called = 0;
    // The three callbacks share one counter, so a total of 3 at the end means that none of the
    // calls was lost and none came on top.
    fade->FadeTo(c.start, c.end, Fade::Option::Standard, c.rise, c.hold, [&] { ++called; }, [&] { ++called; },
                 [&] { ++called; });
    // A cycle rises, holds and falls back, which takes twice the rise plus the hold. The first
    // case needs 0.2 * 2 + 0.1 = 0.5 seconds, and the extra 0.1 makes sure that it has ended.
    Advance(c.rise * 2 + c.hold + 0.1);
    EXPECT_EQ(called, 3) << c.what;
    EXPECT_EQ(On(fade->imageStandard), c.standardOnAtTheEnd) << c.what;
    EXPECT_EQ(fade->imageStandard->color, c.start) << c.what;
  }
}

TEST_F(FadeTest, ZeroRiseShowsTheStartColourForTheHoldAndNeverTheEnd) {
  Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  fade->FadeTo(red, blue, Fade::Option::Standard, 0, 0.2f);
  // With about six frames to a tenth of a second, the hold of 0.2 lasts some twelve frames, so
  // fourteen also cover the moment after it, when the end colour could slip in.
  for (int i = 0; i < 14; ++i) {
    Frames(1);
    EXPECT_NE(fade->imageStandard->color, blue);
  }
  EXPECT_TRUE(On(fade->imageStandard)) << "an opaque start keeps covering";
}

TEST_F(FadeTest, FadeBackToAlmostClearEndsOff) {
  bool risen = false;
  fade->FadeBack({0, 0, 0, 1}, {0, 0, 0, 0.04f}, 0.3f, [&] { risen = true; });
  // At 0.2 of the 0.3 seconds the image must still be on. The next 0.15 brings the total to 0.35,
  // past the end, where an alpha of 0.04 counts as clear although it is not zero.
  Advance(0.2);
  EXPECT_TRUE(On(fade->imageStandard));
  Advance(0.15);
  EXPECT_TRUE(risen);
  EXPECT_FALSE(On(fade->imageStandard));
}

}  // namespace
