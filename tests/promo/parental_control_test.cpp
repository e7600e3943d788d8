/*
 * Checks the gate that asks a multiplication question before a link may open: the range of its
 * questions, its keypad, its one-time action and the way in from UrlButton. A test loads a menu,
 * asks for the gate, steps one frame until ParentalControl::instance() is set, and then answers by
 * tapping keys or calling the callbacks. Device::openedURLs() shows what was let through. The
 * action sits in the static GoodAction and is set when a link is asked for, so a test that wants
 * its own must set it afterwards.
 */
#include "promo/parental_control.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/device.h"
#include "engine/platform/object_locator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/platform/settings.h"
#include "engine/ui/text.h"
#include "promo/url_button.h"
#include "promo/promo_widgets.h"
#include "tests/promo/promo_fixture.h"

namespace {

using engine::Device;
using engine::GameObject;

class ParentalGateTest : public PromoFixture {
 protected:
  // Opens the gate for an address from a menu and fixes its question to 7 x 8.
  ParentalControl* OpenSevenTimesEight(const std::string& url) {
    LoadMenu();
    ParentalControl::OpenLink(url);
    Frames(1);
    ParentalControl* gate = ParentalControl::instance();
    // Returns null because a GoogleTest ASSERT cannot be used in a function with a return value;
    // callers assert on the pointer.
    if (!gate) return nullptr;
    // The text and the result must change together, or the question shown would not fit the answer
    // checked. The undo drops any typed digits, and the display is written last so that it shows
    // the new question.
    gate->operationText = "7 x 8 = ";
    gate->result        = 56;
    gate->CallbackUndo();
    gate->display->text = gate->operationText;
    return gate;
  }
  bool Opened(const std::string& url) const {
    const auto& urls = Device::openedURLs();
    return std::find(urls.begin(), urls.end(), url) != urls.end();
  }
};

TEST_F(ParentalGateTest, QuestionsMultiplyTwoNumbersFromFourToNine) {
  std::set<int> factors;
  // 400 questions give 800 factors, enough for each of the six possible values to turn up.
  for (int i = 0; i < 400; ++i) {
    GameObject* o    = GameObject::Create("Gate");
    // The question exists as soon as the component is added, so neither a scene nor a keypad is
    // needed here.
    auto*       gate = o->AddComponent<ParentalControl>();
    int         a = 0, b = 0;
    // The 2 only proves that both numbers were read; the ending is not covered by it, so the next
    // check builds the whole text again.
    ASSERT_EQ(std::sscanf(gate->operationText.c_str(), "%d x %d = ", &a, &b), 2) << gate->operationText;
    EXPECT_EQ(gate->operationText, std::to_string(a) + " x " + std::to_string(b) + " = ");
    EXPECT_EQ(gate->result, a * b);
    EXPECT_TRUE(gate->resultText.empty());
    factors.insert(a);
    factors.insert(b);
    GameObject::Destroy(o);
  }
  Frames(1);
  EXPECT_EQ(factors, (std::set<int>{4, 5, 6, 7, 8, 9}));
}

struct Entry {
  const char* name;
  const char* keys;     // pressed in order: digits, 'u' erase, 'c' confirm, 'x' close
  const char* display;  // what the gate shows before the last key
  bool        opens;
};
void PrintTo(const Entry& e, std::ostream* os) { *os << e.name; }

class ParentalGateEntry : public ParentalGateTest, public ::testing::WithParamInterface<Entry> {};

// Keys pressed on the keypad itself, by their names.
TEST_P(ParentalGateEntry, OpensTheLinkOnlyOnTheRightAnswer) {
  const Entry&      e   = GetParam();
  const std::string url = "https://store.example/app?id=sea";
  ParentalControl*  gate = OpenSevenTimesEight(url);
  ASSERT_TRUE(gate);
  // Tells afterwards whether the gate is gone, which the plain pointer cannot.
  engine::Handle<ParentalControl> handle(gate);
  std::string keys = e.keys;
  for (std::size_t k = 0; k < keys.size(); ++k) {
    char key = keys[k];
    // Looked at before the last key, because that key closes the gate and the display goes with
    // it.
    if (k + 1 == keys.size()) {
      EXPECT_EQ(gate->display->text, e.display);
    }
    std::string name = key == 'u' ? "KeyUndo" : key == 'c' ? "KeyCheck" : key == 'x' ? "KeyClose" : std::string("Key") + key;
    ASSERT_TRUE(Tap(name));
  }
  EXPECT_EQ(Opened(url), e.opens);
  // Opened only says that the address is there; the count also catches a link opened twice.
  EXPECT_EQ(std::count(Device::openedURLs().begin(), Device::openedURLs().end(), url), e.opens ? 1 : 0);
  EXPECT_FALSE(handle) << "the gate closes";
  EXPECT_FALSE(ParentalControl::instance());
  EXPECT_TRUE(GameObject::Find("MenuRoot")) << "the scene under it stays";
}

// The answer holds three digits at most: in 5678 the 8 is dropped and 567 is checked. Erasing
// clears the whole answer, so 13, erase, 56 leaves 56. The 40 case shows that the zero key types,
// although the answer is wrong.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParentalGateEntry,
    ::testing::Values(Entry{"right_answer", "56c", "7 x 8 = 56", true},
                      Entry{"fourth_digit_refused", "5678c", "7 x 8 = 567", false},
                      Entry{"wrong_answer", "65c", "7 x 8 = 65", false},
                      Entry{"erase_clears_both_digits", "56uc", "7 x 8 = ", false},
                      Entry{"erase_then_right_answer", "13u56c", "7 x 8 = 56", true},
                      Entry{"empty_answer", "c", "7 x 8 = ", false},
                      Entry{"close_key", "56x", "7 x 8 = 56", false},
                      Entry{"zero_key", "40c", "7 x 8 = 40", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParentalGateTest, RightAnswerRunsTheActionOnceAndKeysStopWhenClosing) {
  ParentalControl* gate = OpenSevenTimesEight("https://store.example/a");
  ASSERT_TRUE(gate);
  int runs                    = 0;
  // Replaces the action that opens the link, so it has to come after the gate was opened.
  ParentalControl::GoodAction = [&runs] { ++runs; };
  // The callbacks are called directly to keep all presses within one frame, while the gate is
  // closing but still there. A digit accepted after the check would turn 56 into 561.
  gate->CallbackNumber(5);
  gate->CallbackNumber(6);
  gate->CallbackCheck();
  gate->CallbackCheck();  // a second press in the same frame
  gate->CallbackNumber(1);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(gate->resultText, "56");
  Frames(1);
  EXPECT_FALSE(GameObject::Find(ParentalControl::SceneName));
}

TEST_F(ParentalGateTest, UrlButtonOpensThePrivacyPageBehindTheGate) {
  // Runs when the menu is loaded, so it must be set before LoadMenu.
  buildMenu_ = [] {
    GameObject* canvas = GameObject::Create("MenuCanvas");
    canvas->AddComponent<engine::Canvas>();
    auto* rt = PromoWidgets::Place("PrivacyButton", canvas, {0, 0}, {20, 20}, {120, 80});
    rt->gameObject().AddComponent<engine::Image>();
    auto* link = rt->gameObject().AddComponent<UrlButton>();
    EXPECT_EQ(link->url, engine::Settings::GetText(SettingsKeys::privacyPolicyUrl)) << "the setting by default";
    link->url = "https://privacy.test/page";
  };
  LoadMenu();
  const std::string privacy = "https://privacy.test/page";

  ASSERT_TRUE(Tap("PrivacyButton"));
  // No frame passes between the two taps, so the second comes before the gate of the first is up.
  ASSERT_TRUE(Tap("PrivacyButton")) << "pressed twice while the gate opens";
  Frames(1);
  EXPECT_TRUE(Device::openedURLs().empty()) << "nothing opens before the answer";
  std::vector<GameObject*> gates = engine::ObjectLocator::FindActive(ParentalControl::SceneName);
  ASSERT_EQ(gates.size(), 1u) << "one gate, however often it is asked for";
  EXPECT_EQ(gates[0]->scene()->name(), "Menu") << "merged into the menu";

  ParentalControl* gate = ParentalControl::instance();
  for (char digit : std::to_string(gate->result)) ASSERT_TRUE(Tap(std::string("Key") + digit));
  ASSERT_TRUE(Tap("KeyCheck"));
  // The whole list is compared: two taps and one right answer open the page once.
  EXPECT_EQ(Device::openedURLs(), std::vector<std::string>{privacy});
}

}  // namespace
