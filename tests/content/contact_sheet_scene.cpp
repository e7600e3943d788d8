/*
 * Builds a scene that shows the shared pictures in rows and the three figures beside them.
 * Register hands Build to the SceneManager; when Build runs it makes the camera and the canvas,
 * fills the canvas and logs that it is ready. The table in Rows is the one source for both the
 * layout and the list that Pictures returns, so a picture added there appears in both. Figures
 * plays the same part for the animated hosts.
 */
#include "tests/content/contact_sheet_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/resources.h"
#include "engine/render/camera.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace contact_sheet {
namespace {

using namespace engine;

// One row of the sheet: pictures of one cell size, left to right.
struct Row {
  float                    cell;  // cell height; width too unless wide
  float                    wide;  // cell width when it differs from its height (0: square)
  std::vector<std::string> names;
};

// Built at the first call and kept for the life of the program, so the reference stays valid. The
// order of rows and names is the order on the sheet and in Pictures.
const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      {150, 266, {"Town/lobby", "Town/menu"}},
      {150, 300, {"Town/logo"}},
      {150, 0, {"Icon/railbury", "Icon/railbury_256", "Trains/Stills/Varrow", "Trains/Stills/Pimsy",
                "Trains/Stills/Gandle"}},
      {70, 0, {"UI/button_play", "UI/button_back", "UI/button_options", "UI/button_music_on",
               "UI/button_music_off", "UI/button_language", "UI/button_close", "UI/button_replay",
               "UI/button_check", "UI/button_erase", "UI/star", "UI/confetti_0", "UI/confetti_1",
               "UI/confetti_2", "UI/confetti_3", "UI/confetti_4", "UI/confetti_5"}},
      {90, 0, {"UI/ticket", "UI/hand_tap", "UI/hand_hold", "UI/hand_release", "UI/panel", "UI/panel_small"}},
      {60, 250, {"UI/progress_frame", "UI/progress_mask", "UI/strip"}},
      {60, 0, {"UI/progress_pattern"}},
      {88, 0, {"GameButtons/painting", "GameButtons/colouring", "GameButtons/piano", "GameButtons/jigsaw",
               "GameButtons/memory", "GameButtons/pet-care", "GameButtons/washing", "GameButtons/counting",
               "GameButtons/sums", "GameButtons/tracing", "GameButtons/symbol-search", "GameButtons/rotation",
               "GameButtons/safari", "GameButtons/racing"}},
      {64, 42, {"Cards/card_0",  "Cards/card_1",  "Cards/card_2",  "Cards/card_3",  "Cards/card_4",  "Cards/card_5",
                "Cards/card_6",  "Cards/card_7",  "Cards/card_8",  "Cards/card_9",  "Cards/card_10", "Cards/card_11",
                "Cards/card_12", "Cards/card_13", "Cards/card_14", "Cards/card_15", "Cards/card_16", "Cards/card_17",
                "Cards/card_18", "Cards/card_19", "Cards/card_20", "Cards/card_21", "Cards/card_22", "Cards/card_23",
                "Cards/main_Varrow", "Cards/main_Pimsy", "Cards/main_Gandle"}},
  };
  return rows;
}

constexpr float kGap = 6;

// Lays the rows out from the top-left, wrapping a row that runs past the right edge; the
// figures take the right-hand part of the first rows.
void PlacePictures(GameObject* canvas) {
  // A margin of 12 on a sheet 1334 wide leaves 1322 as the furthest right edge. y starts at -12
  // and falls, as positions are counted from the top-left corner.
  const float right = 1334 - 12;
  float       x = 12, y = -12, rowHeight = 0;
  int         index = 0;
  for (const Row& row : Rows()) {
    if (x > 12) {
      // rows of tall pictures share a line when they fit
      if (x + (row.wide ? row.wide : row.cell) > right || row.cell != rowHeight) {
        // rowHeight still holds the previous row's height here, so the step clears the line just
        // filled; it must be updated only afterwards. The first row finds x at 12 and does not
        // move down. The 300-wide logo follows two 266-wide pictures at x = 556 on the same line,
        // as the heights match and 856 fits.
        y -= rowHeight + kGap;
        x = 12;
      }
    }
    rowHeight = row.cell;
    for (const std::string& name : row.names) {
      const float w = row.wide ? row.wide : row.cell;
      // A row can also break in the middle: the third 150-wide icon would start at 1174 and end at
      // 1324, so it moves to the next line. Ending exactly on the edge still fits, as the
      // fourteenth game button does at 1234 + 88 = 1322.
      if (x + w > right) {
        y -= rowHeight + kGap;
        x = 12;
      }
      // The index runs on across rows, so each picture object has a name of its own.
      RectTransform* rt = RectTransform::Create("Picture" + std::to_string(index++), canvas);
      rt->PlaceAt({0, 1}, {x, y}, {w, row.cell});
      auto* img           = rt->gameObject().AddComponent<Image>();
      img->sprite         = Resources::LoadSprite(name);
      img->preserveAspect = true;
      img->raycastTarget  = false;
      x += w + kGap;
    }
  }
}

void PlaceFigures(GameObject* canvas) {
  const char* animations[] = {"idle", "jump", "wave"};
  int         i            = 0;
  for (const std::string& name : Figures()) {
    RectTransform* rt = RectTransform::Create("Figure" + std::to_string(i), canvas);
    // The offsets from the right edge are -520, -315 and -110, left to right. The formula is made
    // for three figures: a fourth would get +95, past the edge.
    rt->PlaceAt({1, 1}, {-110 - 205.0f * float(2 - i), -330}, {180, 150});
    rt->pivot  = {0.5f, 0};
    auto* g    = rt->gameObject().AddComponent<SkeletonGraphic>();
    g->figureScale = 0.38f;
    g->raycastTarget = false;
    // An animation is set only when the figure loaded. A figure that fails still uses up its
    // index, so the others keep their places and their animations.
    if (g->Load(name)) g->state()->SetAnimation(0, animations[i % 3], true);
    ++i;
  }
}

void Build(Scene&) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->transform().SetLocalPosition({0, 0, -10});
  auto* camera             = cam->AddComponent<Camera>();
  camera->orthographicSize = 3.75f;
  camera->backgroundColor  = {0.93f, 0.91f, 0.86f, 1};

  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  PlacePictures(canvas);
  PlaceFigures(canvas);
  // Logged last, so whoever waits for this line knows that the pictures and figures have been
  // created.
  Log::Info("ContactSheet ready");
}

}  // namespace

// The lambda runs once, at the first call, and joins the rows into one list in sheet order.
const std::vector<std::string>& Pictures() {
  static const std::vector<std::string> all = [] {
    std::vector<std::string> names;
    for (const Row& row : Rows()) names.insert(names.end(), row.names.begin(), row.names.end());
    return names;
  }();
  return all;
}

// The order decides both place and animation: the first figure stands leftmost and idles, the
// second jumps, the third waves.
const std::vector<std::string>& Figures() {
  static const std::vector<std::string> figures = {"Trains/Varrow/Varrow", "Trains/Pimsy/Pimsy",
                                                   "Trains/Gandle/Gandle"};
  return figures;
}

// This only records the builder under its name; the objects are created when Build is called.
void Register() { SceneManager::Register(kScene, Build); }

}  // namespace contact_sheet
