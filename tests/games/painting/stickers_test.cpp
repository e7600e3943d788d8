// Stickers over the picture: placing, the selection's countdown, moving, resizing (and no
// painting meanwhile), closing.
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/painting/sticker.h"
#include "tests/games/painting/paint_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// Drives stickers with simulated touches, then reads back the controller's stickerList, the newest
// sticker's state, its size on screen and whether paper() still accepts paint. Tests start from
// PlaceOne, which goes through the panel, or from CreateSticker when the picture's proportions
// must be known. Time matters as much as touch: a selection runs out by itself, so each Advance is
// measured against the last touch.
class PaintStickers : public PaintFixture {
 protected:
  // Places the panel's first sticker; the placed one.
  Paint::Sticker* PlaceOne() {
    // The tab comes first because the scene opens on the stamps panel, with the stickers panel
    // hidden.
    Tap("StickersTab");
    Tap("Sticker0");
    // Null means the tap placed nothing; callers assert on it before they use the sticker.
    if (controller().stickerList.empty()) return nullptr;
    return controller().stickerList.back()->GetComponent<Paint::Sticker>();
  }
  static Vec2 Size(Paint::Sticker* s) { return s->gameObject().GetComponent<engine::RectTransform>()->size(); }
  static bool Active(const char* name) {
    GameObject* o = GameObject::Find(name);
    return o && o->activeInHierarchy();
  }
};

TEST_F(PaintStickers, APlacedStickerSitsAtItsSpotSelectedInItsPicturesShape) {
  Paint::Sticker* sticker = PlaceOne();
  ASSERT_NE(sticker, nullptr);
  EXPECT_EQ(sticker->gameObject().name(), "PlacedSticker0");
  // The spot is a fraction of the 1334 x 750 screen: 533.6 across and 450 up.
  EXPECT_EQ(sticker->screenPosition(), (Vec2{0.4f * 1334, 0.6f * 750}));
  EXPECT_TRUE(sticker->selected);
  EXPECT_TRUE(Active("StickerClose0") && Active("StickerResize0"));
  EXPECT_FLOAT_EQ(sticker->aspectRatio, 1);
  EXPECT_FLOAT_EQ(Size(sticker).x, Size(sticker).y);

  auto wide = engine::Texture::Create(200, 100);
  controller().CreateSticker(engine::Sprite::CreateWhole(wide));
  Paint::Sticker* second = controller().stickerList.back()->GetComponent<Paint::Sticker>();
  EXPECT_FLOAT_EQ(second->aspectRatio, 2);
  EXPECT_FLOAT_EQ(Size(second).x, 2 * Size(second).y);
  EXPECT_EQ(controller().stickerList.size(), 2u);
}

TEST_F(PaintStickers, ASelectionLastsTwoSecondsAfterTheLastTouch) {
  Paint::Sticker* sticker = PlaceOne();
  ASSERT_NE(sticker, nullptr);
  Vec2 at = sticker->screenPosition();
  // 1.5 s pass, then a touch, then 1.5 s more: 3 s since placing but only 1.5 s since the touch,
  // so it is still selected. Another 0.6 s makes 2.1 s, past the limit of two.
  Advance(1.5);
  EXPECT_TRUE(sticker->selected);
  Tap("PlacedSticker0");
  Advance(1.5);
  EXPECT_TRUE(sticker->selected) << "the touch started the countdown again";
  Advance(0.6);
  EXPECT_FALSE(sticker->selected);
  EXPECT_FALSE(Active("StickerResize0")) << "no handle to resize an unselected sticker";
  EXPECT_EQ(sticker->screenPosition(), at);

  // Pressing selects it first; then it follows the finger from where the drag began.
  Press(at);
  EXPECT_TRUE(sticker->selected);
  Move(at + Vec2{20, 0});  // past the drag threshold: the drag begins here
  Move(at + Vec2{120, -50});
  Release(at + Vec2{120, -50});
  // The first 20 pixels only get the drag going, so of the finger's 120 the sticker travels 100.
  EXPECT_EQ(sticker->screenPosition(), (at + Vec2{100, -50}));
  EXPECT_EQ(Painted(), 0) << "moving a sticker paints nothing";
}

TEST_F(PaintStickers, AResizeKeepsTheShapeAndNeverGoesBelowAHundredPixels) {
  controller().CreateSticker(engine::Sprite::CreateWhole(engine::Texture::Create(200, 100)));
  Paint::Sticker* sticker = controller().stickerList.back()->GetComponent<Paint::Sticker>();
  sticker->ResizeStart();
  Vec2 start = sticker->start;
  struct Case {
    float dx;
    Vec2  size;  // after the step
  };
  // The width is the sideways distance from start and the height follows at half of it; the 30
  // upwards changes nothing. 199 would give a height of 99.5, so that step is refused and 300 x
  // 150 stays, while 200 gives exactly 100 and is taken. A drag to the far side is refused as
  // well.
  for (const Case& c : {Case{300, {300, 150}}, Case{199, {300, 150}}, Case{200, {200, 100}}, Case{90, {200, 100}},
                        Case{-250, {200, 100}}, Case{420, {420, 210}}}) {
    sticker->ResizeDrag(start + Vec2{c.dx, 30});
    EXPECT_EQ(Size(sticker), c.size) << "drag to " << c.dx;
  }
  sticker->ResizeEnd();
  EXPECT_TRUE(paper().enabled());
}

TEST_F(PaintStickers, NoPaintingWhileResizingAndAgainRightAfter) {
  Paint::Sticker* sticker = PlaceOne();
  ASSERT_NE(sticker, nullptr);
  Vec2 grip  = At("StickerResize0");
  Vec2 start = sticker->screenPosition();
  Press(grip);
  Move(grip + Vec2{20, 0});
  EXPECT_TRUE(sticker->resizing());
  EXPECT_FALSE(paper().enabled());
  // The width is measured from the sticker's own position, not from the grip: 250 to the right
  // makes a square sticker 250 x 250.
  Move({start.x + 250, grip.y});
  EXPECT_EQ(Size(sticker), (Vec2{250, 250}));
  Release({start.x + 250, grip.y});
  EXPECT_FALSE(sticker->resizing());
  EXPECT_TRUE(paper().enabled());
  EXPECT_EQ(Painted(), 0);
  Stroke({{200, 200}, {300, 200}});
  EXPECT_GT(Painted(), 0);
}

TEST_F(PaintStickers, ASelectionThatRunsOutMidResizeTurnsPaintingBackOn) {
  Paint::Sticker* sticker = PlaceOne();
  ASSERT_NE(sticker, nullptr);
  Vec2 grip = At("StickerResize0");
  Press(grip);
  Move(grip + Vec2{20, 0});
  ASSERT_FALSE(paper().enabled());
  Advance(2.5);  // the finger rests
  EXPECT_FALSE(sticker->selected);
  EXPECT_TRUE(paper().enabled());
  // Painting is on again by now, yet the rest of this gesture must leave no mark, because the
  // paper never received its press.
  Move({400, 300});
  Release({400, 300});
  EXPECT_EQ(Painted(), 0) << "the press began on the sticker";
  EXPECT_TRUE(paper().enabled());
}

TEST_F(PaintStickers, TheCloseButtonTakesTheStickerAway) {
  ASSERT_NE(PlaceOne(), nullptr);
  Tap("Sticker1");
  ASSERT_EQ(controller().stickerList.size(), 2u);
  Tap("StickerClose1");  // the newer one lies on top
  Frames(1);
  ASSERT_EQ(controller().stickerList.size(), 1u);
  EXPECT_EQ(controller().stickerList[0]->name(), "PlacedSticker0");
  EXPECT_EQ(GameObject::Find("PlacedSticker1"), nullptr);
}

}  // namespace
