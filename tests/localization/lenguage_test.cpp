// The language panel: its buttons, the choice of a language and what it reloads, closing it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/ui/text.h"
#include "frame/main.h"
#include "localization/dict.h"
#include "localization/lenguage_button.h"
#include "tests/localization/lenguage_fixture.h"

namespace {

using engine::GameObject;
using Menu::Lenguage;
using Menu::LenguageButton;

// Drives the language panel by taps and direct callbacks and follows a choice to its effects: the
// language in the record, the code announced through OnLenguageChange, the narration folder and
// the scene loaded next. The panel is either the registered scene merged over a running one, or
// one built by hand whose number of buttons can differ from the ten languages. Main::Languages
// sets the order in which buttons and names are checked. The scene changes later than the choice,
// so a frame is run before the active scene is checked.
std::string Caption(const std::string& code) {
  GameObject* plate = GameObject::Find("Language_" + code);
  if (!plate) return "(no plate)";
  auto* b = plate->GetComponent<LenguageButton>();
  return b && b->text ? b->text->text : "(no caption)";
}

TEST(DictTest, NamesEveryLanguageInItsOwnWordsAndMissingOtherwise) {
  // Runs parallel to Main::Languages, whose size bounds the loop, so it needs one name per
  // language in the same order: index 1 is "es", ESPAÑOL, and index 7 is "pt", PORTUGUÊS.
  const char* names[] = {"BRITISH ENGLISH", "ESPAÑOL", "AMERICAN ENGLISH", "ITALIANO", "DEUTSCH",
                         "FRANÇAIS",        "русский", "PORTUGUÊS",        "ESPAÑOL LATINO", "POLSKI"};
  for (std::size_t i = 0; i < Main::Languages.size(); ++i)
    EXPECT_EQ(Quillory::Dict::FromCode(Main::Languages[i]), names[i]) << Main::Languages[i];
  EXPECT_EQ(Quillory::Dict::lenguages.size(), 10u);
  // Codes match whole and by case: "EN" is not "en", and the trailing space in "br " is not
  // trimmed.
  for (const char* unknown : {"xx", "", "EN", "br "}) EXPECT_EQ(Quillory::Dict::FromCode(unknown), "Missing");
}

class LenguagePanelTest : public LenguageFixture {};

TEST_F(LenguagePanelTest, ChoosingLatinSpanishInAGameStoresItAndReturnsToTheMenu) {
  Enter("Memory");
  OpenPanel();
  ASSERT_TRUE(Lenguage::instance);
  EXPECT_EQ(ManagerScenes::activeScene, "Memory") << "the panel is merged into the game";
  EXPECT_EQ(Caption("la"), "ESPAÑOL LATINO");

  TapName("Language_la");
  EXPECT_EQ(ManagerUser::UserInfo.Language, "la");
  EXPECT_EQ(heard_, std::vector<std::string>{"la"});
  EXPECT_TRUE(Logged("narration clips from Narrations/la"));

  // The tap has stored and announced the choice; the load it asked for gets one more frame to take
  // effect.
  Frames(1);
  EXPECT_EQ(ManagerScenes::activeScene, "Menu") << "the menu, not the game";
  EXPECT_TRUE(GameObject::Find("MenuRoot"));
  EXPECT_FALSE(GameObject::Find("GameRoot"));
  EXPECT_TRUE(Active("Lenguage").empty()) << "the panel went with the game";
  EXPECT_FALSE(Lenguage::instance);

  // Narration from now on comes from the "la" folder, whatever clip the caller names.
  auto h = ManagerSound::PlayNarration(Clip("Narrations/en/hello"));
  EXPECT_EQ(NameOf(h), "Narrations/la/hello");
  // At 60 frames a second the fixture's 1.0 s file lasts 60 frames; the "de" file of the same
  // name, 0.5 s long, would give 30.
  EXPECT_EQ(FramesUntilGone(h), 60) << "the la clip's own length, 1 s";

  // And the choice is in the saved record.
  ManagerUser::Forget();
  // Forget dropped the record in memory, so the code can only come from what the choice saved.
  EXPECT_EQ(ManagerUser::DataLoad().Language, "la");
}

TEST_F(LenguagePanelTest, ReloadsTheLobbyFromTheLobbyAndTheMenuFromAnywhereElse) {
  struct Case {
    const char* from;
    const char* to;
    const char* root;
  };
  const Case cases[] = {{"Lobby", "Lobby", "LobbyRoot"}, {"Menu", "Menu", "MenuRoot"}, {"Memory", "Menu", "MenuRoot"}};
  for (const Case& c : cases) {
    Enter(c.from);
    // A handle turns null when its object is destroyed. That is how a reloaded Lobby is told from
    // one that was never left, since both have a root of the same name. The std::string makes the
    // comparison one of text, not of pointers.
    engine::Handle<GameObject> before = GameObject::Find(c.from == std::string("Memory") ? "GameRoot" : c.root);
    ASSERT_TRUE(before) << c.from;
    OpenPanel();
    TapName("Language_de");
    Frames(1);
    EXPECT_EQ(ManagerScenes::activeScene, c.to) << "from " << c.from;
    EXPECT_FALSE(before) << "loaded again from " << c.from;
    EXPECT_TRUE(GameObject::Find(c.root)) << c.from;
    EXPECT_TRUE(Active("Lenguage").empty()) << c.from;
    EXPECT_EQ(ManagerUser::UserInfo.Language, "de");
  }
  // From the second round on the record already holds "de", so choosing the current language again
  // still announces it and reloads.
  EXPECT_EQ(heard_, (std::vector<std::string>{"de", "de", "de"}));
}

TEST_F(LenguagePanelTest, TenPlatesInTheOrderOfTheLanguagesWithTheCurrentOneRinged) {
  Enter("Menu");
  OpenPanel();
  ASSERT_TRUE(Lenguage::instance);
  const auto& buttons = Lenguage::instance->lenguageButtons;
  ASSERT_EQ(buttons.size(), Main::Languages.size());
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    std::string code(Main::Languages[i]);
    EXPECT_EQ(buttons[i]->code, code);
    EXPECT_EQ(buttons[i]->gameObject().name(), "Language_" + code);
    EXPECT_EQ(Caption(code), Quillory::Dict::FromCode(code));
    // The fixture saved "en" as the language, so that plate alone has an active ring.
    EXPECT_EQ(Active("LenguageRing_" + code).size(), code == "en" ? 1u : 0u) << code;
  }
  EXPECT_EQ(Active("CloseButton").size(), 1u);

  // On phones and tablets alike the plates lie inside the panel, and all of it on the screen.
  const std::pair<int, int> screens[] = {{1334, 750}, {2048, 1536}, {1920, 1080}, {1024, 768}, {2688, 1242}};
  auto rectOf = [](const char* name) {
    return GameObject::Find(name)->GetComponent<engine::RectTransform>()->screenRect();
  };
  // Half a unit of slack on each side absorbs rounding: on a screen 750 high a bottom edge at
  // 750.4 passes and one at 750.6 fails.
  auto inside = [](engine::Rect in, engine::Rect out) {
    return in.x >= out.x - 0.5f && in.y >= out.y - 0.5f && in.x + in.w <= out.x + out.w + 0.5f &&
           in.y + in.h <= out.y + out.h + 0.5f;
  };
  for (auto [w, h] : screens) {
    engine::Renderer::OnWindowResized(w, h);
    // Lets the layout follow the new size before the rectangles are read.
    Frames(1);
    engine::Rect screen{0, 0, float(w), float(h)}, board = rectOf("LenguagePanel");
    EXPECT_TRUE(inside(board, screen)) << w << "x" << h;
    EXPECT_TRUE(inside(rectOf("LenguageIcon"), screen)) << w << "x" << h;
    EXPECT_TRUE(inside(rectOf("CloseButton"), screen)) << w << "x" << h;
    for (const auto& b : buttons)
      EXPECT_TRUE(inside(b->gameObject().GetComponent<engine::RectTransform>()->screenRect(), board))
          << b->code << " on " << w << "x" << h;
  }
}

TEST_F(LenguagePanelTest, OpeningTwiceLeavesOnePanelAndCloseLeavesTheGameAsItWas) {
  Enter("Memory");
  OpenPanel();
  // Kept to show that the second opening leaves the first panel in charge instead of putting a new
  // one in its place.
  engine::Handle<Lenguage> first = Lenguage::instance;
  OpenPanel();
  EXPECT_EQ(Active("Lenguage").size(), 1u);
  EXPECT_EQ(Active("Language_br").size(), 1u);
  EXPECT_TRUE(Lenguage::instance == first.Get());

  // The backdrop takes every touch: the game under it hears nothing.
  TapAt({5, 5});
  EXPECT_EQ(gameClicks_, 0);

  TapName("CloseButton");
  EXPECT_FALSE(Lenguage::instance);
  // The instance is cleared by the time the tap is over, but the panel's objects get one more
  // frame to go.
  Frames(1);
  EXPECT_TRUE(Active("Lenguage").empty());
  EXPECT_EQ(ManagerScenes::activeScene, "Memory");
  EXPECT_TRUE(GameObject::Find("GameRoot"));
  // Closing is not a choice: the record keeps its language and nothing is announced.
  EXPECT_EQ(ManagerUser::UserInfo.Language, "en");
  EXPECT_TRUE(heard_.empty());
  TapAt({5, 5});
  // The same point now reaches the game's button, which fills its canvas, so the zero above was
  // the panel's doing and not a tap that missed.
  EXPECT_EQ(gameClicks_, 1);

  OpenPanel();
  EXPECT_TRUE(Lenguage::instance) << "it opens again after a close";
  EXPECT_EQ(Active("Lenguage").size(), 1u);
}

// A panel built by hand with n buttons, each an object with a caption, all shown to start.
class HandBuiltPanelTest : public LenguageFixture {
 protected:
  // Returns the buttons in list order, so an index into the result is also the index of the
  // language the button will get. The caller must run a frame before the codes and captions are
  // filled in.
  std::vector<LenguageButton*> Build(std::size_t n) {
    GameObject* root = GameObject::Create("Panel");
    std::vector<LenguageButton*> made;
    std::vector<engine::Handle<LenguageButton>> handles;
    for (std::size_t i = 0; i < n; ++i) {
      GameObject* o = GameObject::Create("Button" + std::to_string(i), root);
      auto*       b = o->AddComponent<LenguageButton>();
      b->text       = GameObject::Create("Caption", o)->AddComponent<engine::Text>();
      made.push_back(b);
      handles.emplace_back(b);
    }
    panel_ = root->AddComponent<Lenguage>();
    // Set before the next frame, because the panel goes through this list when it starts.
    panel_->lenguageButtons = handles;
    return made;
  }
  // Counts log lines, one for each language left without a button.
  static int Errors() {
    int n = 0;
    for (auto& l : engine::Log::Lines())
      n += l.text.find("Error: there's not enough Lenguage Buttons assigned in scene") != std::string::npos;
    return n;
  }
  Lenguage* panel_ = nullptr;
};

TEST_F(HandBuiltPanelTest, TwelveButtonsShowTheTenNamesInOrderAndHideTheLastTwo) {
  auto buttons = Build(12);
  Frames(1);
  for (std::size_t i = 0; i < 10; ++i) {
    EXPECT_TRUE(buttons[i]->gameObject().activeSelf()) << i;
    EXPECT_EQ(buttons[i]->code, Main::Languages[i]);
    EXPECT_EQ(buttons[i]->text->text, Quillory::Dict::FromCode(Main::Languages[i]));
  }
  EXPECT_FALSE(buttons[10]->gameObject().activeSelf());
  EXPECT_FALSE(buttons[11]->gameObject().activeSelf());
  EXPECT_EQ(Errors(), 0);
  EXPECT_TRUE(panel_->subsceneParent == &panel_->gameObject()) << "its own object when none is set";

  // The next single load takes the panel with its scene.
  Enter("Lobby");
  EXPECT_FALSE(Lenguage::instance);
}

TEST_F(HandBuiltPanelTest, FewerButtonsLogEachMissingOneAndTheOthersStillWork) {
  auto buttons = Build(8);
  // Hidden beforehand, so that the check below can see the panel switch it on again.
  buttons[3]->gameObject().SetActive(false);
  Frames(1);
  // Ten languages less eight buttons leaves two errors.
  EXPECT_EQ(Errors(), 2);
  EXPECT_EQ(buttons[7]->code, "pt");
  EXPECT_EQ(buttons[7]->text->text, "PORTUGUÊS");
  EXPECT_TRUE(buttons[3]->gameObject().activeSelf()) << "a language's button is made visible";

  // Called directly, since these buttons have no canvas or image through which a tap could reach
  // them.
  Lenguage::instance->CallbackLenguageButton(buttons[1]);
  EXPECT_EQ(ManagerUser::UserInfo.Language, "es");
  EXPECT_EQ(heard_, std::vector<std::string>{"es"});
  Frames(1);
  EXPECT_EQ(ManagerScenes::activeScene, "Menu");
}

TEST_F(HandBuiltPanelTest, RefusedCodeIsStillAnnouncedAndTheMenuReloaded) {
  // Entered before the panel is built: a single load afterwards would take the panel away with the
  // old scene.
  Enter("Memory");
  auto buttons = Build(10);
  Frames(1);
  // Written only after the first frame, because the panel's start fills in the codes and would
  // replace it.
  buttons[0]->code = "xx";
  Lenguage::instance->CallbackLenguageButton(buttons[0]);
  EXPECT_TRUE(Logged("Not found!"));
  EXPECT_EQ(ManagerUser::UserInfo.Language, "en");
  EXPECT_EQ(heard_, std::vector<std::string>{"xx"});
  Frames(1);
  EXPECT_EQ(ManagerScenes::activeScene, "Menu");
}

}  // namespace
