// The lobby at the three screen shapes: whatever the backdrop loses at the edges, the hosts, the
// sun and the station stay whole on the screen, and the hosts keep clear of each other.
#include <string>

#include "engine/ui/rect_transform.h"
#include "tests/menu/menu_fixture.h"

namespace {

struct Size {
  const char* name;
  int         width, height;
};

class LobbyLayout : public MenuFixture, public ::testing::WithParamInterface<Size> {
 protected:
  void Configure(engine::Options& o) override {
    width_  = GetParam().width;
    height_ = GetParam().height;
    MenuFixture::Configure(o);
  }
  static engine::Rect On(const std::string& name) {
    engine::GameObject* o = Active(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->GetComponent<engine::RectTransform>()->screenRect() : engine::Rect{};
  }
  // The box lies on the screen; `right` is how far its right side may run past the edge.
  void ExpectOnScreen(const std::string& name, float right = 0) {
    const engine::Rect r = On(name);
    const float        w = float(GetParam().width), h = float(GetParam().height);
    EXPECT_GE(r.x, -0.5f) << name << " is cut off on the left";
    EXPECT_LE(r.x + r.w, w + right + 0.5f) << name << " is cut off on the right";
    EXPECT_GE(r.y, -0.5f) << name << " is cut off at the bottom";
    EXPECT_LE(r.y + r.h, h + 0.5f) << name << " is cut off at the top";
  }
};

TEST_P(LobbyLayout, HostsSunAndStationStayWholeOnTheScreen) {
  Boot();
  Open("Lobby");
  Frames(1);
  for (const char* host : {"Varrow", "Pimsy", "Gandle"}) ExpectOnScreen(host);
  ExpectOnScreen("Sun");
  // The platform runs on past the edge; the hall and its tower do not.
  const engine::Rect station = On("Station");
  ExpectOnScreen("Station", station.w * 0.03f);

  const engine::Rect varrow = On("Varrow"), pimsy = On("Pimsy"), gandle = On("Gandle");
  EXPECT_LE(varrow.x + varrow.w, pimsy.x + 1) << "Varrow runs into Pimsy";
  EXPECT_LE(pimsy.x + pimsy.w, gandle.x + 1) << "Pimsy runs into Gandle";
}

INSTANTIATE_TEST_SUITE_P(Screens, LobbyLayout,
                         ::testing::Values(Size{"Phone", 1334, 750}, Size{"Tablet", 2048, 1536},
                                           Size{"Wide", 2340, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
