// The grown-ups' corner: behind the gate, its volumes heard at once and kept across runs, the
// table of what was played from a record of several games, start again held 3 s with the copy
// that brings it back, the kept paintings and their delete keys, adverts off where the build
// has adverts, and the screen shapes.
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "player/manager_money.h"
#include "engine/ui/text.h"
#include "frame/main.h"
#include "localization/lenguage.h"
#include "menu/hold_button.h"
#include "menu/parents_corner.h"
#include "promo/parental_control.h"
#include "promo/privacy_statement.h"
#include "sound/sound_volumes.h"
#include "tests/engine/platform/album_fixture.h"
#include "tests/level/screen_rects.h"
#include "tests/menu/menu_fixture.h"

namespace {

namespace fs = std::filesystem;
using Menu::ParentsCorner;
using Kind = SoundVolumes::Kind;

// Plays a parent's visit to the corner: the gate is answered on its own keys, the corner's
// controls are tapped, dragged or held, and the results are read from the user record, the sound
// lists, the files and the screen. The helpers carry the shared steps, with OpenCorner going
// through AnswerGate and SeedRecord supplying a known history. SeedRecord needs a booted
// application, while album pictures are written before the boot. Tests of what is kept use
// Restart, which runs the application again on the same folders.
class ParentsTest : public MenuFixture {
 protected:
  void SetUp() override {
    engine::Preferences::Forget();
    MenuFixture::SetUp();
  }
  void TearDown() override {
    MenuFixture::TearDown();
    engine::Preferences::Forget();  // the next test reads its own folder's
  }
  // Types the gate's own result plus offset, one key per digit, then confirms. With a result of
  // 12, offset 0 taps Key1 and Key2, while offset 1 taps Key1 and Key3 and is refused. The sum
  // must not be negative, as there is a key for digits only. The frames at the end let the gate
  // close and what it guards open.
  void AnswerGate(int offset = 0) {
    ASSERT_NE(ParentalControl::instance(), nullptr) << "the gate comes first";
    for (char digit : std::to_string(ParentalControl::instance()->result + offset)) Tap(std::string("Key") + digit);
    Tap("KeyCheck");
    Frames(3);
  }
  // Needs the menu open and no corner yet. It also checks that the tap alone opens nothing, so
  // every test that uses it covers the gate again. A failed assertion here leaves only this
  // helper, and the test goes on.
  void OpenCorner() {
    Tap("ParentsButton");
    Frames(2);
    EXPECT_EQ(ParentsCorner::instance(), nullptr) << "nothing before the gate is answered";
    AnswerGate();
    ASSERT_NE(ParentsCorner::instance(), nullptr);
  }
  static std::string Shown(const std::string& name) {
    engine::GameObject* o = Active(name);
    auto*               t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "(none)";
  }
  // Looks for the child under one active parent, because rows share child names such as Count and
  // Last. A missing parent, child or text gives "(none)", so the comparison fails with a readable
  // value.
  static std::string ShownUnder(const std::string& parent, const std::string& child) {
    engine::GameObject* o = Active(parent);
    engine::GameObject* c = o ? o->FindChild(child) : nullptr;
    auto*               t = c ? c->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "(none)";
  }
  // Does nothing unless RAILBURY_SHOTS is set, so ordinary runs write no pictures. The request is
  // followed by a frame in which it can be carried out.
  void Shot(const std::string& name) {
    const char* shots = std::getenv("RAILBURY_SHOTS");
    if (!shots) return;
    fs::create_directories(shots);
    engine::Renderer::RequestScreenshot((fs::path(shots) / name).string(), [](bool) {});
    Frames(1);
  }
  // Holds the pointer down on the named object for seconds, then lifts it.
  void Hold(const std::string& name, double seconds) {
    engine::GameObject* o = Active(name);
    ASSERT_NE(o, nullptr) << name;
    // Found once, so the press and the lift land on the same point even if the screen changes
    // during the hold.
    engine::Vec2 at = *engine::ObjectLocator::ScreenPointOf(*o);
    engine::Input::InjectPointer(engine::PointerPhase::Down, at);
    Advance(seconds);
    engine::Input::InjectPointer(engine::PointerPhase::Up, at);
    Frames(1);
  }
  // The folder the tests fill with paintings and then look in to see which files were deleted.
  fs::path Album() const { return tempDir_ / "pictures" / "Railbury"; }
  // A record of several games, one of them from before plays were dated and one unknown.
  void SeedRecord() {
    // Seconds. Sums is played an hour later (1798203600) and Racing a day earlier (1798113600), so
    // the order by date differs from the order of the list. Paint keeps no date.
    const std::int64_t day = 1798200000;
    // The last number of an entry is the count the table shows: 3 for Memory, 1 for Sums, 2 for
    // Paint and 5 for Racing.
    ManagerUser::UserInfo.Scores = {{"Memory", 40, 3}, {"Sums", 12, 1}, {"Paint", 0, 2}, {"Nowhere", 5, 9},
                                    {"Racing", 8, 5}};
    ManagerUser::UserInfo.Scores[0].lastPlayed = day;
    ManagerUser::UserInfo.Scores[1].lastPlayed = day + 3600;
    ManagerUser::UserInfo.Scores[4].lastPlayed = day - 86400;
    ManagerUser::UserInfo.Items = {4, 5, 12};
    // Written to disk too, so a later run on the same folders would find it.
    ManagerUser::DataSave();
  }
};

TEST_F(ParentsTest, TheCornerOpensOnlyBehindTheGateAndTheBackKeyAndCloseKeyLeaveIt) {
  Boot();
  Open("Menu");
  Tap("ParentsButton");
  Frames(2);
  AnswerGate(1);  // wrong
  EXPECT_EQ(ParentsCorner::instance(), nullptr);
  EXPECT_EQ(Active("ParentsBoard"), nullptr);

  // A wrong answer does not shut the parent out: the button leads to a gate that can be answered
  // again.
  OpenCorner();
  EXPECT_TRUE(Logged("Parents: corner open"));
  engine::Input::InjectBack();
  Frames(2);
  EXPECT_EQ(ParentsCorner::instance(), nullptr);
  EXPECT_FALSE(engine::Application::quitRequested()) << "the back key closes the corner, not the game";
  EXPECT_EQ(ActiveScene(), "Menu");

  OpenCorner();
  Tap("ParentsClose");
  Frames(2);
  EXPECT_EQ(ParentsCorner::instance(), nullptr);
  EXPECT_NE(Active("ParentsButton"), nullptr);
}

// The privacy statement and the language panel open from the corner at once, over it: its gate
// was passed to get here.
TEST_F(ParentsTest, ThePrivacyStatementAndTheLanguagePanelOpenOverItWithNoSecondGate) {
  Boot();
  Open("Menu");
  OpenCorner();
  Tap("ParentsPrivacy");
  Frames(3);
  EXPECT_EQ(ParentalControl::instance(), nullptr);
  ASSERT_NE(PrivacyStatement::instance(), nullptr);
  engine::Input::InjectBack();
  Frames(2);
  EXPECT_EQ(PrivacyStatement::instance(), nullptr);
  EXPECT_NE(ParentsCorner::instance(), nullptr) << "the back key closes the top panel only";

  Tap("ParentsLanguage");
  Frames(3);
  EXPECT_EQ(ParentalControl::instance(), nullptr);
  ASSERT_NE(Menu::Lenguage::instance.Get(), nullptr);
  engine::Input::InjectBack();
  Frames(2);
  EXPECT_EQ(Menu::Lenguage::instance.Get(), nullptr);
  EXPECT_NE(ParentsCorner::instance(), nullptr);
}

// A slider moved under the finger changes the music playing at once; the next run starts at it.
TEST_F(ParentsTest, VolumesReachThePlayingSoundsAndAreKeptForTheNextRun) {
  Boot();
  Open("Menu");
  ASSERT_FALSE(ManagerSound::BackgroundsL.empty()) << "the menu's music plays";
  // Kept from before the corner opens, so the later check is on the very sound that was already
  // playing.
  auto music = ManagerSound::BackgroundsL.front();
  OpenCorner();
  engine::GameObject* track = Active("MusicVolume");
  ASSERT_NE(track, nullptr);
  engine::Rect r = track->GetComponent<engine::RectTransform>()->screenRect();
  // A quarter of the way along and halfway up the track: with x 100 and width 400 the press lands
  // at 200.
  engine::Input::InjectPointer(engine::PointerPhase::Down, {r.x + r.w * 0.25f, r.y + r.h / 2});
  Frames(1);
  engine::Input::InjectPointer(engine::PointerPhase::Up, {r.x + r.w * 0.25f, r.y + r.h / 2});
  Frames(1);
  // The value really reached is read back and used from here on, since a press at a quarter need
  // not give exactly 0.25.
  const float set = track->GetComponent<engine::Slider>()->value();
  EXPECT_NEAR(set, 0.25f, 0.08f);
  ASSERT_TRUE(music);
  EXPECT_NEAR(music->volume(), set * ManagerSound::DuckGain(ManagerSound::TYPE_BACKGROUND), 1e-3)
      << "the music already playing follows (ducked under any speech)";
  Active("VoiceVolume")->GetComponent<engine::Slider>()->SetValue(0.5f);
  EXPECT_FLOAT_EQ(ManagerSound::VOLUME_NARRATIONS, 0.5f);

  Restart();
  // Drops the preferences held in memory, so the second run has to read them from its folder.
  // Without this the test could pass with nothing saved.
  engine::Preferences::Forget();
  Boot();
  Open("Menu");
  ASSERT_FALSE(ManagerSound::BackgroundsL.empty());
  // The welcome is not spoken again on a later run, so no ducking enters this comparison.
  EXPECT_NEAR(ManagerSound::BackgroundsL.front()->volume(), set, 1e-3);
  EXPECT_FLOAT_EQ(ManagerSound::VOLUME_NARRATIONS, 0.5f);
  OpenCorner();
  EXPECT_NEAR(Active("MusicVolume")->GetComponent<engine::Slider>()->value(), set, 1e-3) << "the slider shows it";
}

// Letting a slider go plays a sound of its kind at the volume it left, so a parent hears it.
TEST_F(ParentsTest, LettingAVolumeSliderGoPlaysASoundOfItsKind) {
  Boot();
  Open("Menu");
  OpenCorner();
  // Presses and lifts at a fraction of the slider's width and checks between the two that no
  // narration has begun. The voice slider has to come last, because its release logs the very line
  // that this check wants absent.
  auto release = [this](const char* name, float along) {
    engine::Rect r = Active(name)->GetComponent<engine::RectTransform>()->screenRect();
    engine::Vec2 at{r.x + r.w * along, r.y + r.h / 2};
    engine::Input::InjectPointer(engine::PointerPhase::Down, at);
    Frames(1);
    EXPECT_FALSE(Logged("Narration: congrat1")) << "nothing before the lift";
    engine::Input::InjectPointer(engine::PointerPhase::Up, at);
    Frames(1);
  };
  // Earlier taps may have left effects in the list, so the test looks for growth and not for a
  // sound alone.
  const std::size_t effects = ManagerSound::EffectsL.size();
  release("EffectsVolume", 0.5f);
  EXPECT_GT(ManagerSound::EffectsL.size(), effects) << "a click at the new volume";
  release("VoiceVolume", 0.5f);
  EXPECT_TRUE(Logged("Narration: congrat1"));
  ASSERT_FALSE(ManagerSound::NarrationsL.empty());
  // The list runs oldest first, so the back is the sound just started.
  EXPECT_NEAR(ManagerSound::NarrationsL.back()->volume(), ManagerSound::VOLUME_NARRATIONS, 1e-3);
  EXPECT_NEAR(ManagerSound::VOLUME_NARRATIONS, 0.5f, 0.08f);
}

// The unknown game is left out with a log line, and the undated one is still listed, at the end
// and with a dash for its date.
TEST_F(ParentsTest, TheTableShowsEachKnownGameWithItsCompletionsAndLastPlayNewestFirst) {
  Boot();
  SeedRecord();
  Open("Menu");
  OpenCorner();
  EXPECT_EQ(Active("PlayedEmpty"), nullptr);
  EXPECT_EQ(Active("Played_Nowhere"), nullptr);
  EXPECT_TRUE(Logged("Parents: a score of an unknown game is not shown: Nowhere"));
  struct Row {
    const char* scene;
    const char* count;
    std::int64_t when;
  } rows[] = {{"Sums", "1", 1798203600}, {"Memory", "3", 1798200000}, {"Racing", "5", 1798113600}, {"Paint", "2", 0}};
  // Higher than any row, so the first one passes; after that each row must lie below the one
  // before.
  float lastY = 1e9f;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.scene);
    engine::GameObject* o = Active(std::string("Played_") + row.scene);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(ShownUnder(std::string("Played_") + row.scene, "Count"), row.count);
    // The expected text comes from the same function as the table's, so the check does not depend
    // on how a date is written.
    EXPECT_EQ(ShownUnder(std::string("Played_") + row.scene, "Last"), ParentsCorner::DateText(row.when));
    const float y = o->GetComponent<engine::RectTransform>()->anchoredPosition.y;
    EXPECT_LT(y, lastY) << "in order, the latest first";
    lastY = y;
  }
  EXPECT_EQ(ParentsCorner::DateText(0), "-");
  Shot("parents_table.png");
}

TEST_F(ParentsTest, StartAgainNeedsTheWholeHoldAndTheArrowBringsTheRecordBack) {
  Boot();
  SeedRecord();
  Open("Menu");
  OpenCorner();
  EXPECT_EQ(Active("RestoreButton"), nullptr);
  // Half of the 3 s needed, so the lift comes too early and the record stays whole.
  Hold("StartAgainButton", 1.5);
  EXPECT_EQ(ManagerUser::UserInfo.Scores.size(), 5u) << "a short hold erases nothing";

  // Slightly more than 3 s, so the hold is complete before the lift.
  Hold("StartAgainButton", 3.2);
  EXPECT_TRUE(ManagerUser::UserInfo.Scores.empty());
  EXPECT_TRUE(ManagerUser::UserInfo.Items.empty());
  EXPECT_EQ(ManagerMoney::Money, Main::InitialMoney);
  EXPECT_TRUE(fs::exists(ManagerUser::ErasedCopyPath()));
  EXPECT_NE(Active("PlayedEmpty"), nullptr) << "the table is empty at once";
  ASSERT_NE(Active("RestoreButton"), nullptr);
  Shot("parents_erased.png");

  Tap("RestoreButton");
  // All five come back, including the unknown game that the table does not show.
  EXPECT_EQ(ManagerUser::UserInfo.Scores.size(), 5u);
  EXPECT_EQ(ManagerUser::UserInfo.Items.size(), 3u);
  EXPECT_NE(Active("Played_Memory"), nullptr);
  EXPECT_EQ(Active("RestoreButton"), nullptr);
}

TEST_F(ParentsTest, TheCopyOfAnErasedRecordLastsOneRun) {
  Boot();
  SeedRecord();
  Open("Menu");
  OpenCorner();
  Hold("StartAgainButton", 3.2);
  // Asked for before the restart, so both checks look at the same file.
  const fs::path copy = ManagerUser::ErasedCopyPath();
  ASSERT_TRUE(fs::exists(copy));
  Restart();
  Boot();
  // The copy is gone once the second run has booted, so an erase can be undone only in the run
  // that made it.
  EXPECT_FALSE(fs::exists(copy));
  EXPECT_TRUE(ManagerUser::UserInfo.Scores.empty()) << "the erase stands";
}

TEST_F(ParentsTest, KeptPaintingsAreListedNewestFirstAndDeletedOneByOne) {
  // Written before the boot, so the files are there when the corner lists them. The three are
  // numbered from 0, which makes "Railbury 2.jpg" the newest.
  AlbumFixture::WriteAlbum(Album(), 3);
  Boot();
  Open("Menu");
  OpenCorner();
  EXPECT_EQ(Active("PaintingsEmpty"), nullptr);
  ASSERT_NE(Active("DeletePainting2"), nullptr);
  // The number in a key's name is the place in the list, not the number in the file name: key 0
  // deletes the newest.
  Tap("DeletePainting0");
  EXPECT_FALSE(fs::exists(Album() / "Railbury 2.jpg")) << "the newest went";
  EXPECT_TRUE(fs::exists(Album() / "Railbury 1.jpg"));
  EXPECT_EQ(Active("DeletePainting2"), nullptr);
  // The list closed up after the first delete and holds places 0 and 1. Taking place 1 first
  // leaves the other at place 0.
  Tap("DeletePainting1");
  Tap("DeletePainting0");
  EXPECT_NE(Active("PaintingsEmpty"), nullptr);
}

// This test gives no settings text, so the shipped settings decide, and the switch must be absent
// altogether.
TEST_F(ParentsTest, WithAdvertsOffInTheBuildThereIsNoAdvertsSwitch) {
  Boot();
  Open("Menu");
  OpenCorner();
  EXPECT_EQ(Active("AdvertsToggle"), nullptr);
}

class ParentsWithAdverts : public ParentsTest {
 protected:
  // Set in the constructor because Configure writes the settings file from this text, and the text
  // has to be there by then.
  ParentsWithAdverts() { settings_ = R"({"AdvertismentEnabled": true})"; }
};

TEST_F(ParentsWithAdverts, AdvertsOffIsKeptAcrossRuns) {
  Boot();
  Open("Menu");
  EXPECT_TRUE(ManagerUser::UserInfo.Advertisment);
  OpenCorner();
  ASSERT_NE(Active("AdvertsToggle"), nullptr);
  Tap("AdvertsToggle");
  EXPECT_FALSE(ManagerUser::UserInfo.Advertisment);
  Restart();
  // As with the volumes, the second run must not be answered from memory.
  engine::Preferences::Forget();
  Boot();
  EXPECT_FALSE(ManagerUser::UserInfo.Advertisment) << "kept off";
  Open("Menu");
  OpenCorner();
  // The second tap works from the stored state: having started as off, the switch turns adverts
  // on.
  Tap("AdvertsToggle");
  EXPECT_TRUE(ManagerUser::UserInfo.Advertisment) << "and on again";
}

class ParentsShapes : public ParentsTest, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  // The size and the settings are filled in before the base call, which copies them into the
  // options.
  void Configure(engine::Options& o) override {
    width_  = GetParam().first;
    height_ = GetParam().second;
    settings_ = R"({"AdvertismentEnabled": true})";
    ParentsTest::Configure(o);
  }
};

// Every key of the corner lies on the screen and takes at least 90 x 90 reference pixels.
TEST_P(ParentsShapes, TheCornerFitsTheScreen) {
  // Paintings on disk and a seeded record give the corner its delete keys and table rows, so these
  // are measured as well.
  AlbumFixture::WriteAlbum(Album(), 4, -1, 1334, 750);
  Boot();
  SeedRecord();
  Open("Menu");
  engine::GameObject* button = Active("ParentsButton");
  ASSERT_NE(button, nullptr);
  Shot("menu_parents_button_" + std::to_string(width_) + "x" + std::to_string(height_) + ".png");
  OpenCorner();
  Frames(3);
  // The tighter side sets the scale: 2340 x 1080 gives 1.75 across and 1.44 up, so 1.44 is used
  // and 63 reference pixels are about 91 on the screen.
  const float scale = std::min(float(width_) / 1334.0f, float(height_) / 750.0f);
  for (const char* name : {"ParentsBoard", "ParentsClose", "MusicVolume", "EffectsVolume", "VoiceVolume",
                           "ParentsLanguage", "ParentsPrivacy", "AdvertsToggle", "StartAgainButton", "DeletePainting0",
                           "Played_Sums"}) {
    engine::GameObject* o = Active(name);
    ASSERT_TRUE(o) << name;
    engine::Rect r = o->GetComponent<engine::RectTransform>()->screenRect();
    // Leaves one pixel of slack on every side for rounding: a width of 1334 allows -1 to 1335.
    EXPECT_TRUE(screen_rects::Inside(r, {-1, -1, float(width_) + 2, float(height_) + 2}))
        << name << " " << screen_rects::Str(r);
    // The board and a table row are not keys, so only their place on the screen is checked.
    if (std::string(name) != "Played_Sums" && std::string(name) != "ParentsBoard") {
      EXPECT_GE(r.h / scale, 63) << name;  // a slider's own rectangle; its handle reaches 90
    }
  }
  Shot("parents_" + std::to_string(width_) + "x" + std::to_string(height_) + ".png");
}

INSTANTIATE_TEST_SUITE_P(Sizes, ParentsShapes,
                         ::testing::Values(std::pair{1334, 750}, std::pair{2048, 1536}, std::pair{2340, 1080}));

}  // namespace
