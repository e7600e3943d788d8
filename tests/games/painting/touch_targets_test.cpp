// Every button of the painting scene takes a finger: a touch anywhere in the 90 x 90 square
// around its centre reaches it and nothing else, at every screen size. The sticker's close
// button stands clear of the sticker, so a drag that starts on the sticker never deletes it.
#include <string>
#include <vector>

#include "engine/input/pointer_router.h"
#include "engine/ui/canvas.h"
#include "games/painting/sticker.h"
#include "tests/games/painting/paint_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;

struct Size {
  const char* name;
  int         width, height;
};

class PaintTouchTargets : public PaintFixture, public ::testing::WithParamInterface<Size> {
 protected:
  void Configure(engine::Options& o) override {
    width_  = GetParam().width;
    height_ = GetParam().height;
    PaintFixture::Configure(o);
  }
  // The object a touch at this screen point reaches, or null.
  static GameObject* TopAt(Vec2 screen) {
    std::vector<engine::RaycastHit> hits = engine::PointerRouter::RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front().object;
  }
  static bool IsOrUnder(GameObject* o, GameObject* target) {
    for (; o; o = o->parent())
      if (o == target) return true;
    return false;
  }
  // Touches at the centre, the corners and the edge middles of the 90 x 90 square (a little
  // inside) all reach the named object.
  void ExpectFingerSized(const std::string& name) {
    GameObject* target = Active(name);
    ASSERT_NE(target, nullptr) << name;
    const Vec2  centre = At(name);
    const float scale  = target->GetComponent<engine::RectTransform>()->canvas()->currentScale();
    const float d      = 44 * scale;
    for (Vec2 off : {Vec2{0, 0}, Vec2{-d, -d}, Vec2{d, -d}, Vec2{-d, d}, Vec2{d, d}, Vec2{0, d}, Vec2{0, -d},
                     Vec2{d, 0}, Vec2{-d, 0}}) {
      GameObject* top = TopAt(centre + off);
      EXPECT_TRUE(IsOrUnder(top, target)) << name << " at " << off.x / scale << ", " << off.y / scale
                                          << " reaches " << (top ? top->name() : "nothing");
    }
  }
};

TEST_P(PaintTouchTargets, EveryButtonTakesANinetyPixelFinger) {
  std::vector<std::string> names = {"Eraser", "EraseAll", "CameraButton", "ShowHideButton",
                                    "StampsTab", "StickersTab", "BackgroundsTab"};
  for (int i = 0; i < 4; ++i) names.push_back("Brush" + std::to_string(i));
  for (int i = 0; i < 12; ++i) names.push_back("Color" + std::to_string(i));
  for (int i = 0; i < 6; ++i) names.push_back("Stamp" + std::to_string(i));
  for (const std::string& n : names) ExpectFingerSized(n);

  Tap("StickersTab");
  for (int i = 0; i < 6; ++i) ExpectFingerSized("Sticker" + std::to_string(i));
  Tap("Sticker0");
  ExpectFingerSized("StickerClose0");
  ExpectFingerSized("StickerResize0");
  Tap("BackgroundsTab");
  for (int i = 0; i < 4; ++i) ExpectFingerSized("Background" + std::to_string(i));
}

TEST_P(PaintTouchTargets, ADragFromNearTheStickersCornerMovesItAndDeletesNothing) {
  Tap("StickersTab");
  Tap("Sticker0");
  ASSERT_EQ(controller().stickerList.size(), 1u);
  GameObject* placed = controller().stickerList.back().Get();
  auto*       rect   = placed->GetComponent<engine::RectTransform>();
  const float scale  = rect->canvas()->currentScale();

  // A finger on the sticker, off its centre towards the close button.
  const engine::Rect box = rect->screenRect();
  const Vec2 on{box.x + box.w * 0.62f, box.y + box.h * 0.62f};
  GameObject* top = TopAt(on);
  ASSERT_TRUE(IsOrUnder(top, placed)) << "the sticker, not " << (top ? top->name() : "nothing");
  // The close button's touch area reaches no more than a quarter of a finger into the sticker.
  const engine::Rect close = Active("StickerClose0")->GetComponent<engine::RectTransform>()->screenRect();
  EXPECT_LE(box.x + box.w - (close.x + close.w / 2 - 45 * scale), 22 * scale);
  EXPECT_LE(box.y + box.h - (close.y + close.h / 2 - 45 * scale), 22 * scale);
  Press(on);
  Move(on + Vec2{-20, -10});
  Move(on + Vec2{-120, -60});
  Release(on + Vec2{-120, -60});
  Frames(2);
  ASSERT_EQ(controller().stickerList.size(), 1u);
  EXPECT_LT(rect->screenRect().x, box.x - 90) << "it moved with the finger";
}

INSTANTIATE_TEST_SUITE_P(Screens, PaintTouchTargets,
                         ::testing::Values(Size{"Phone", 1334, 750}, Size{"Tablet", 2048, 1536},
                                           Size{"Wide", 2340, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
