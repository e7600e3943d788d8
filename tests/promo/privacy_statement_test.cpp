// The privacy statement: reached from the corner menu in the lobby and the menu, only behind the
// parental gate, shown in the player's language with no network, and with a link to the privacy
// page only when the build names one.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/platform/settings.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"
#include "level/desplegable.h"
#include "promo/parental_control.h"
#include "promo/privacy_statement.h"
#include "tests/menu/menu_fixture.h"

namespace {

using engine::Device;
using engine::GameObject;

class PrivacyTest : public MenuFixture {
 protected:
  // From the scene: the corner menu unfolded, the privacy button, the gate answered right.
  void OpenStatement() {
    Tap("OptionsButton");
    Advance(0.6);
    Tap("PrivacyButton");
    Frames(2);
    ASSERT_NE(ParentalControl::instance(), nullptr) << "the gate comes first";
    EXPECT_EQ(PrivacyStatement::instance(), nullptr);
    for (char digit : std::to_string(ParentalControl::instance()->result)) Tap(std::string("Key") + digit);
    Tap("KeyCheck");
    Frames(3);
  }
  static std::string Shown(const std::string& name) {
    GameObject* o = Active(name);
    auto*       t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "(none)";
  }
  // A picture of the screen where RAILBURY_SHOTS says, to look at it.
  void Shot(const std::string& name) {
    const char* shots = std::getenv("RAILBURY_SHOTS");
    if (!shots) return;
    std::filesystem::create_directories(shots);
    engine::Renderer::RequestScreenshot((std::filesystem::path(shots) / name).string(), [](bool) {});
    Frames(1);
  }
  int HttpLines() const {
    int n = 0;
    for (auto& l : engine::Log::Lines()) n += l.text.rfind("HTTP", 0) == 0;
    return n;
  }
};

TEST_F(PrivacyTest, TheLobbyAndTheMenuShowTheStatementBehindTheGateInThePlayersLanguage) {
  struct Case {
    const char* scene;
    const char* language;
    const char* title;
    const char* starts;
  } cases[] = {
      {"Lobby", "de", "Datenschutz", "Railbury behält alles auf diesem Gerät."},
      {"Menu", "ru", "Конфиденциальность", "Railbury хранит всё на этом устройстве."},
      {"Menu", "br", "Privacy", "Railbury keeps everything on this device."},
  };
  Boot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene + std::string(" ") + c.language);
    ManagerUser::ChangeLanguage(c.language);
    Open(c.scene);
    OpenStatement();
    ASSERT_NE(PrivacyStatement::instance(), nullptr);
    EXPECT_EQ(ActiveScene(), c.scene) << "a panel over the scene";
    EXPECT_EQ(Shown("PrivacyTitle"), c.title);
    EXPECT_EQ(Shown("PrivacyText").rfind(c.starts, 0), 0u) << Shown("PrivacyText");
    EXPECT_EQ(Active("PrivacyLink"), nullptr) << "no privacy page is set: no link";
    EXPECT_TRUE(Logged("Privacy statement shown (no privacy page is set)"));
    Shot(std::string("privacy_") + c.language + ".png");
    Tap("PrivacyClose");
    Frames(1);
    EXPECT_EQ(PrivacyStatement::instance(), nullptr);
    EXPECT_EQ(ActiveScene(), c.scene);
    Tap("OptionsButton");  // folded again, as the next case finds it
    Advance(0.6);
  }
  EXPECT_TRUE(Device::openedURLs().empty());
  EXPECT_EQ(HttpLines(), 0) << "the statement needs no network";
}

TEST_F(PrivacyTest, AWrongAnswerShowsNothing) {
  Boot();
  Open("Menu");
  Tap("OptionsButton");
  Advance(0.6);
  Tap("PrivacyButton");
  Frames(2);
  ASSERT_NE(ParentalControl::instance(), nullptr);
  const int wrong = ParentalControl::instance()->result + 1;
  for (char digit : std::to_string(wrong)) Tap(std::string("Key") + digit);
  Tap("KeyCheck");
  Frames(3);
  EXPECT_EQ(PrivacyStatement::instance(), nullptr);
}

// A back press by accident closes the statement, and only the statement.
TEST_F(PrivacyTest, TheBackKeyOnTheMenuClosesTheStatement) {
  Boot();
  Open("Menu");
  OpenStatement();
  ASSERT_NE(PrivacyStatement::instance(), nullptr);
  engine::Input::InjectBack();
  Frames(2);
  EXPECT_EQ(PrivacyStatement::instance(), nullptr);
  EXPECT_FALSE(engine::Application::quitRequested());
  EXPECT_EQ(ActiveScene(), "Menu");
}

class PrivacyWithPage : public PrivacyTest {
 protected:
  PrivacyWithPage() { settings_ = R"({"privacyPolicyUrl": "https://privacy.test/railbury"})"; }
};

TEST_F(PrivacyWithPage, TheLinkOpensTheBuildsPrivacyPage) {
  Boot();
  Open("Menu");
  OpenStatement();
  ASSERT_NE(Active("PrivacyLink"), nullptr);
  EXPECT_EQ(Shown("PrivacyLinkLabel"), "Our privacy policy on the web");
  Shot("privacy_link.png");
  Tap("PrivacyLink");
  EXPECT_EQ(Device::openedURLs(), std::vector<std::string>{"https://privacy.test/railbury"});
}

}  // namespace
