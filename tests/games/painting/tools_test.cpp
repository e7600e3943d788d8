// Choosing tools: the scene's start, the eraser and colours, taps against drags, the panels,
// erasing everything, and the back key.
#include <functional>

#include "engine/platform/resources.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/painting/choice_buttons.h"
#include "games/painting/tool_buttons.h"
#include "level/desplegable.h"
#include "tests/games/painting/paint_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// Taps the painting scene's buttons and checks what reaches the paper, the background, the sticker
// list and the buttons' own highlights. The chosen brush, stamp and colour are kept in static
// lastSelected references, so a change of tool has to update both the paper and the button that
// was chosen before. Most tests first move away from the starting choices, so that a reset to them
// can be told from no change at all. Panels slide and scenes change over time, which is why some
// checks follow an Advance.
class PaintTools : public PaintFixture {
 protected:
  static bool Shown(const char* name) {
    GameObject* o = GameObject::Find(name);
    return o && o->activeInHierarchy();
  }
  template <typename T>
  static T* On(const char* name) {
    GameObject* o = GameObject::Find(name);
    // Null stands for a missing object as well as a missing component.
    return o ? o->GetComponent<T>() : nullptr;
  }
  // Press on the named object, move by offset, release there.
  void Slide(const std::string& name, Vec2 offset) {
    // The point is read once, before the press, so the release lies exactly offset away from it.
    Vec2 at = At(name);
    Press(at);
    Move(at + offset);
    Release(at + offset);
  }
};

TEST_F(PaintTools, StartsWithTheStartingBrushAndColourAndTheMenuInItsGameLayout) {
  EXPECT_TRUE(Logged("Controller"));
  EXPECT_TRUE(Logged("ColorButton"));
  ASSERT_NE(Desplegable::Instance(), nullptr);
  EXPECT_TRUE(Desplegable::Instance()->inGame);
  EXPECT_EQ(Paint::BrushButton::lastSelected.Get(), On<Paint::BrushButton>("Brush0"));
  EXPECT_EQ(Paint::ColorButton::lastSelected.Get(), On<Paint::ColorButton>("Color4"));
  EXPECT_EQ(paper().brushColor, On<engine::Image>("Color4")->color);
  EXPECT_TRUE(paper().UsingBrush);
  EXPECT_FALSE(paper().UsingEraser || paper().UsingStamp);
  EXPECT_FALSE(Shown("Photo"));
  EXPECT_TRUE(Shown("StampsPanel"));
  EXPECT_FALSE(Shown("StickersPanel") || Shown("BackgroundsPanel"));

  // Matches part of a clip's name and skips empty sources and sources without a clip.
  auto playing = [](const ManagerSound::SourceList& list, const std::string& clip) {
    for (auto& s : list)
      if (s && s->clip && s->clip->name().find(clip) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(playing(ManagerSound::BackgroundsL, "menu")) << "the calm menu tune";
  EXPECT_TRUE(playing(ManagerSound::NarrationsL, "instructionPainting"));
  Tap("Color3");
  // The click may be found in either place; one is enough.
  EXPECT_TRUE(Has(Effects(), "clickButtonMenu") || playing(ManagerSound::EffectsL, "clickButtonMenu"));
}

TEST_F(PaintTools, ChoosingAColourWhileErasingGoesBackToTheStartingBrush) {
  // Brush2 is chosen first so that the later return to Brush0 is seen to be a return to the
  // starting brush, not to the last one used.
  Tap("Brush2");
  Tap("Stamp3");
  ASSERT_TRUE(paper().UsingStamp);
  Tap("Eraser");
  // The eraser counts as a brush too, so UsingBrush alone does not tell the two apart; UsingEraser
  // does.
  EXPECT_TRUE(paper().UsingEraser && paper().UsingBrush && !paper().UsingStamp);
  EXPECT_TRUE(Shown("EraserOutline"));
  EXPECT_FALSE(Paint::BrushButton::lastSelected) << "no brush looks chosen while erasing";
  EXPECT_FALSE(Paint::StampButton::lastSelected) << "nor a stamp";
  EXPECT_EQ(On<Paint::StampButton>("Stamp3")->image->color, engine::Color::White());

  Tap("Color7");
  auto* starting = On<Paint::BrushButton>("Brush0");
  EXPECT_FALSE(paper().UsingEraser);
  EXPECT_TRUE(paper().UsingBrush && !paper().UsingStamp);
  EXPECT_FALSE(Shown("EraserOutline"));
  EXPECT_EQ(Paint::BrushButton::lastSelected.Get(), starting);
  EXPECT_TRUE(starting->outline->activeSelf());
  EXPECT_EQ(paper().brush.size, starting->brush.size);
  EXPECT_EQ(paper().brushColor, On<engine::Image>("Color7")->color);
  EXPECT_EQ(Paint::ColorButton::lastSelected.Get(), On<Paint::ColorButton>("Color7"));
  // Color4 was the starting colour, so its mark has to go out when Color7 takes over.
  EXPECT_FALSE(On<Paint::ColorButton>("Color4")->selection->enabled());

  // Outside the eraser a colour changes only the colour: the stamp stays.
  Tap("Stamp1");
  Tap("Color2");
  EXPECT_TRUE(paper().UsingStamp);
  EXPECT_EQ(paper().brushColor, On<engine::Image>("Color2")->color);
}

TEST_F(PaintTools, ATapThatMovesFivePixelsOrMoreDoesNothing) {
  auto* stickers = &controller().stickerList;
  struct Case {
    const char* tab;
    const char* button;
    std::function<bool()> acted;
  };
  // Each check must be false before its row runs, or the refused taps would prove nothing: the
  // start leaves Color4 chosen, no stamp in use, no stickers and no background picture.
  std::vector<Case> cases{
      {"StampsTab", "Color9", [&] { return paper().brushColor == On<engine::Image>("Color9")->color; }},
      {"StampsTab", "Stamp2", [&] { return paper().UsingStamp; }},
      {"StickersTab", "Sticker3", [&] { return !stickers->empty(); }},
      {"BackgroundsTab", "Background1", [&] { return controller().background->sprite != nullptr; }},
  };
  for (const Case& c : cases) {
    Tap(c.tab);
    // 5 is the boundary itself and already counts as a drag; a tap has to stay below it.
    for (float d : {5.0f, 7.0f}) {
      Slide(c.button, {0, d});
      EXPECT_FALSE(c.acted()) << c.button << " moved " << d;
    }
    // The distance is the straight line, the root of 18; adding the two axes would give 6 and
    // refuse the tap.
    Slide(c.button, {3, 3});  // 4.2 pixels
    EXPECT_TRUE(c.acted()) << c.button << " tapped";
  }
}

TEST_F(PaintTools, TheTabsShowOnePanelAndTheCornerButtonSlidesThePanelsAway) {
  Tap("StickersTab");
  EXPECT_TRUE(Shown("StickersPanel"));
  EXPECT_FALSE(Shown("StampsPanel") || Shown("BackgroundsPanel"));
  // Both tabs have a child called Mark, so it is looked up under its own tab.
  EXPECT_TRUE(GameObject::Find("StickersTab")->FindChild("Mark")->activeSelf());
  EXPECT_FALSE(GameObject::Find("StampsTab")->FindChild("Mark")->activeSelf());
  Tap("BackgroundsTab");
  EXPECT_TRUE(Shown("BackgroundsPanel"));
  EXPECT_FALSE(Shown("StickersPanel"));

  auto* left = On<engine::RectTransform>("LeftPanel");
  auto* tray = On<engine::RectTransform>("BottomTray");
  // Kept before anything slides, to show later that both boards come back to exactly where they
  // were.
  float shownX = left->anchoredPosition.x, shownY = tray->anchoredPosition.y;
  // The corner button's picture says what it does: the boards slide out, or back in; never a
  // red cross, which reads as "leave".
  auto* corner = On<engine::Image>("ShowHideButton");
  EXPECT_EQ(corner->sprite, engine::Resources::LoadSprite("games/painting/ui/tools_hide"));
  Tap("ShowHideButton");
  Advance(0.5);
  EXPECT_FALSE(controller().shown);
  EXPECT_EQ(corner->sprite, engine::Resources::LoadSprite("games/painting/ui/tools_show"));
  // The right edge is left of zero, so no strip of the panel remains; for the tray it is the top
  // edge that lies below the screen's bottom.
  EXPECT_LT(left->screenRect().x + left->screenRect().w, 0) << "the left panel is off the screen";
  EXPECT_LT(tray->screenRect().y + tray->screenRect().h, 0);
  // With the panel in place this touch would land on it; now it has to reach the paper. The
  // counted area is 10 pixels either side of the stroke.
  Stroke({{60, 300}, {60, 400}});  // where the panel was
  EXPECT_GT(PaintedIn({50, 300, 20, 100}), 0);
  Tap("ShowHideButton");
  Advance(0.5);
  EXPECT_TRUE(controller().shown);
  EXPECT_FLOAT_EQ(left->anchoredPosition.x, shownX);
  EXPECT_FLOAT_EQ(tray->anchoredPosition.y, shownY);
}

TEST_F(PaintTools, EraseAllClearsThePictureButKeepsTheTool) {
  // Neither the brush nor the colour is the starting one, so a tool put back to its defaults by
  // the erasing would show.
  Tap("Brush3");
  Tap("Color6");
  Stroke({{300, 400}, {600, 400}});
  Tap("StickersTab");
  Tap("Sticker0");
  Tap("Sticker5");
  Tap("BackgroundsTab");
  Tap("Background2");
  ASSERT_EQ(controller().stickerList.size(), 2u);
  ASSERT_TRUE(controller().background->sprite);
  engine::Color colour = paper().brushColor;
  int           size   = paper().drawPattern.cols();

  Tap("EraseAll");
  Frames(1);
  EXPECT_EQ(Painted(), 0);
  EXPECT_FALSE(controller().background->sprite);
  EXPECT_EQ(controller().background->color, engine::Color::White());
  EXPECT_TRUE(controller().stickerList.empty());
  EXPECT_EQ(GameObject::Find("PlacedSticker0"), nullptr);
  EXPECT_EQ(GameObject::Find("PlacedSticker1"), nullptr);
  EXPECT_EQ(paper().brushColor, colour);
  EXPECT_EQ(paper().drawPattern.cols(), size);
  EXPECT_EQ(Paint::BrushButton::lastSelected.Get(), On<Paint::BrushButton>("Brush3"));
  Stroke({{300, 300}, {400, 300}});
  // x 350 is the middle of the stroke, and the raw value must match exactly: the kept colour at
  // full strength.
  EXPECT_EQ(canvas().GetPixelRaw(350, 300), engine::Texture::ToArgb(colour));
}

TEST_F(PaintTools, ABackgroundCoversTheWholeViewInItsOwnShape) {
  Tap("BackgroundsTab");
  Tap("Background0");
  auto* back = controller().background.Get();
  ASSERT_TRUE(back->sprite);
  engine::Rect seen = engine::Camera::main()->worldBounds();
  engine::Rect box  = back->worldBounds();
  // Each edge may lie beyond the view but not inside it, give or take 0.01. A picture with other
  // proportions than the screen has to overhang on one pair of sides to cover it unstretched.
  EXPECT_LE(box.x, seen.x + 0.01f);
  EXPECT_LE(box.y, seen.y + 0.01f);
  EXPECT_GE(box.x + box.w, seen.x + seen.w - 0.01f);
  EXPECT_GE(box.y + box.h, seen.y + seen.h - 0.01f);
}

TEST_F(PaintTools, TheBackKeyLeavesThroughTheMenu) {
  // A bare Menu scene gives the back key somewhere to go.
  engine::SceneManager::Register("Menu", [](engine::Scene&) { engine::GameObject::Create("MenuRoot"); });
  engine::Input::InjectBack();
  // The menu leaves its game layout first; the scene changes only after the wait that follows.
  Frames(2);
  EXPECT_FALSE(Desplegable::Instance()->inGame);
  Advance(0.6);
  EXPECT_EQ(ManagerScenes::activeScene, "Menu");
}

}  // namespace
