// Texts and pictures that show the entry of the player's language when they come to life.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "localization/autotranslated_image.h"
#include "localization/autotranslated_text.h"
#include "player/manager_user.h"
#include "tests/engine/engine_fixture.h"

namespace {

using engine::GameObject;
using Table = AutotranslatedText::Table;

// Drives labels and pictures through real frames against a player record that a test makes ready,
// leaves unready or forgets. SetUp clears the record and builds a fresh canvas, on which MakeText
// hangs a label whose text is then compared with its table. The record is static and shared by the
// tests, so it is forgotten before and after each one. What decides an outcome is the order in
// which the language and READY are set, the component is added and frames run.
class AutotranslatedTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ManagerUser::Forget();
    canvas_ = GameObject::Create("Canvas");
    canvas_->AddComponent<engine::Canvas>();
  }
  void TearDown() override {
    ManagerUser::Forget();
    EngineFixture::TearDown();
  }
  // Fakes a loaded record by writing its static fields, without going through DataLoad.
  static void RecordReady(const std::string& language) {
    ManagerUser::UserInfo.Language = language;
    ManagerUser::READY             = true;
  }
  // A label showing sceneText, then its translations.
  AutotranslatedText* MakeText(const Table& table, const std::string& sceneText = "Scene") {
    GameObject* o = &engine::RectTransform::Create("Label", canvas_)->gameObject();
    o->AddComponent<engine::Text>()->text = sceneText;
    // The label's Text must be there first: with the record ready the translation happens while
    // this component is being added.
    return o->AddComponent<AutotranslatedText>(table);
  }
  static std::string Shown(const AutotranslatedText* t) { return t->gameObject().GetComponent<engine::Text>()->text; }

  GameObject* canvas_ = nullptr;
};

TEST_F(AutotranslatedTest, ShowsTheFirstEntryOfTheRecordsLanguageAtOnce) {
  struct Case {
    const char* language;
    Table       table;
    const char* shown;
  };
  const Case cases[] = {
      {"en", {{"es", "Hola"}, {"en", "Hello"}}, "Hello"},
      {"br", {{"es", "Hola"}, {"en", "Hello"}}, "Scene"},  // none for it: the scene's text stays
      {"es", {{"es", "Hola"}, {"es", "Buenas"}}, "Hola"},   // the first of two wins
      {"en", {}, "Scene"},
      {"EN", {{"en", "Hello"}}, "Scene"},                   // codes compare exactly
  };
  for (const Case& c : cases) {
    RecordReady(c.language);
    AutotranslatedText* t = MakeText(c.table);
    EXPECT_EQ(Shown(t), c.shown) << c.language << ": set while it is created, not a frame later";
    // The start-up lookup leaves marked alone; it is UpdateText that sets it.
    EXPECT_FALSE(t->marked);
  }
}

TEST_F(AutotranslatedTest, WaitsFrameByFrameForTheRecordThenTranslatesInThatFrame) {
  ManagerUser::UserInfo.Language = "es";  // not loaded yet: READY is false
  AutotranslatedText* t = MakeText({{"es", "Hola"}, {"en", "Hello"}});
  // The language already reads "es", so five frames of "Scene" show that the label waits for READY
  // and not for a language.
  Frames(5);
  EXPECT_EQ(Shown(t), "Scene");

  // Something loads the record during an update: the text follows in that same frame.
  struct Loader : engine::Component {
    ENGINE_COMPONENT(Loader)
   protected:
    void Update() override {
      ManagerUser::UserInfo.Language = "en";
      ManagerUser::READY             = true;
      // Runs once only. Left enabled, it would write "en" again over the "es" set below, and
      // changeText would give "Hello".
      SetEnabled(false);
    }
  };
  GameObject::Create("Loader")->AddComponent<Loader>();
  // A single frame: the label must look at the record after the loader's Update has run, or
  // "Hello" would come a frame late.
  Frames(1);
  EXPECT_EQ(Shown(t), "Hello");

  // Applied once: a later change of language is not followed.
  ManagerUser::UserInfo.Language = "es";
  Frames(2);
  EXPECT_EQ(Shown(t), "Hello");
  // Repeats the lookup on demand with the language the record holds now.
  t->changeText();
  EXPECT_EQ(Shown(t), "Hola");
}

TEST_F(AutotranslatedTest, UpdateTextSetsAtOnceAndCancelsThePendingLookup) {
  ManagerUser::UserInfo.Language = "es";
  AutotranslatedText* t = MakeText({{"es", "Hola"}, {"en", "Hello"}});
  t->UpdateText();
  EXPECT_TRUE(t->marked);
  EXPECT_EQ(Shown(t), "Hola") << "without waiting for the record";

  RecordReady("en");
  // Were the lookup still pending, the ready "en" record would turn "Hola" into "Hello" within
  // these frames.
  Frames(3);
  EXPECT_EQ(Shown(t), "Hola") << "the start-up lookup was cancelled";

  // Marked before it comes to life: no start-up lookup at all.
  GameObject* o = &engine::RectTransform::Create("Marked", canvas_)->gameObject();
  // Switched off before the component is added, so marked can be set before the component comes to
  // life.
  o->SetActive(false);
  o->AddComponent<engine::Text>()->text = "Scene";
  auto* m   = o->AddComponent<AutotranslatedText>(Table{{"en", "Hello"}});
  m->marked = true;
  o->SetActive(true);
  Frames(1);
  EXPECT_EQ(Shown(m), "Scene");
}

TEST_F(AutotranslatedTest, TextWithoutALabelIsAWarning) {
  RecordReady("en");
  // The record is ready and the table has a match, so the missing Text is all that stops the
  // translation.
  GameObject::Create("Bare")->AddComponent<AutotranslatedText>(Table{{"en", "Hello"}});
  EXPECT_TRUE(Logged("AutotranslatedText on Bare has no Text to translate"));
}

TEST_F(AutotranslatedTest, ImageTakesThePictureOfTheLanguageAtStartOrAFrameLater) {
  // Each call makes a separate sprite, so the checks below tell the pictures apart by object.
  auto picture = [](int w) { return engine::Sprite::CreateWhole(engine::Texture::Create(w, 4)); };
  auto scene = picture(1), spanish = picture(2), english = picture(3), second = picture(4);
  auto make  = [&]() {
    GameObject* o = &engine::RectTransform::Create("Picture", canvas_)->gameObject();
    o->AddComponent<engine::Image>()->sprite = scene;
    auto* a         = o->AddComponent<AutotranslatedImage>();
    a->translations = {{"es", spanish}, {"en", english}, {"en", second}};  // set after creation: read at start
    return o->GetComponent<engine::Image>();
  };

  RecordReady("en");
  engine::Image* ready = make();
  // Unlike a label, a picture is not translated while it is created; that gives make time to fill
  // the table.
  EXPECT_EQ(ready->sprite, scene);
  Frames(1);
  EXPECT_EQ(ready->sprite, english) << "at start, the first entry of the language";

  ManagerUser::Forget();
  ManagerUser::UserInfo.Language = "fr";
  engine::Image* none = make();
  Frames(3);
  EXPECT_EQ(none->sprite, scene) << "no picture for the language: the scene's stays";

  ManagerUser::Forget();
  ManagerUser::UserInfo.Language = "es";
  engine::Image* early = make();
  Frames(1);  // starts with the record not ready
  EXPECT_EQ(early->sprite, scene);
  // READY is still false: a picture puts its lookup off by one frame, then takes the language as
  // it stands.
  Frames(1);
  EXPECT_EQ(early->sprite, spanish) << "one frame later, ready or not";
}

}  // namespace
