#include "localization/lenguage_scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frame/main.h"
#include "layout/grid_layout_resize.h"
#include "localization/lenguage.h"
#include "localization/lenguage_button.h"
#include "localization/plate_picture.h"
#include "player/manager_user.h"
#include "sound/manager_sound.h"

namespace Menu {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Vec2;

constexpr int   kCanvasOrder = 1000;  // over the scenes' own canvases, under the fade
constexpr Color kOutline{0x2b / 255.0f, 0x21 / 255.0f, 0x40 / 255.0f, 1};
constexpr Color kBackdrop{0x2b / 255.0f, 0x21 / 255.0f, 0x40 / 255.0f, 0.62f};
constexpr Color kRing{1, 0xd2 / 255.0f, 0x3f / 255.0f, 1};  // sun

// One plate colour per button, in the order of Main::Languages: the shared palette.
constexpr std::array<Color, 10> kPlateColours{
    Color{1, 0x5a / 255.0f, 0x5f / 255.0f},            // red
    Color{1, 0x9f / 255.0f, 0x1c / 255.0f},            // orange
    Color{0x2e / 255.0f, 0xc4 / 255.0f, 0xb6 / 255.0f},  // teal
    Color{0x8e / 255.0f, 0x6c / 255.0f, 0xef / 255.0f},  // purple
    Color{0x7c / 255.0f, 0xcf / 255.0f, 0x5a / 255.0f},  // grass
    Color{1, 0x8f / 255.0f, 0xc7 / 255.0f},            // pink
    Color{0x4d / 255.0f, 0x96 / 255.0f, 0xe8 / 255.0f},  // a deeper sky
    Color{0xc9 / 255.0f, 0x8b / 255.0f, 0x4f / 255.0f},  // wood
    Color{0xf2 / 255.0f, 0xb7 / 255.0f, 0x05 / 255.0f},  // a deeper sun
    Color{0xe0 / 255.0f, 0x4f / 255.0f, 0x8c / 255.0f},  // raspberry
};

// Canvas units, on the 1334 x 750 reference.
constexpr Vec2  kPanelSize{980, 653};
constexpr float kPanelY = -22;
constexpr Vec2  kCell{390, 76};
constexpr Vec2  kSpacing{22, 14};
constexpr float kGridTop = 223;  // from the panel's centre: the grid sits in the cream board
constexpr float kIcon    = 124;
constexpr float kClose   = 92;
constexpr float kTick    = 50;
constexpr float kRingGrow = 22;

// The panel grows in with a little overshoot while the backdrop darkens.
class PanelPopIn : public engine::Component {
  ENGINE_COMPONENT(PanelPopIn)
 public:
  engine::Handle<Image> backdrop;
  float                 duration = 0.22f;

 protected:
  void Start() override { Apply(0); }
  void Update() override {
    t_ += engine::Time::unscaledDeltaTime();
    Apply(std::min(t_ / duration, 1.0f));
    if (t_ >= duration) SetEnabled(false);
  }

 private:
  void Apply(float k) {
    // Ease out with a small overshoot.
    constexpr float c = 1.6f;
    float           u = k - 1;
    float           s = 0.82f + 0.18f * (1 + (c + 1) * u * u * u + c * u * u);
    transform().SetLocalScale({s, s, 1});
    if (backdrop) backdrop->color.a = kBackdrop.a * k;
  }
  float t_ = 0;
};

RectTransform* Stretched(const std::string& name, GameObject* parent, Vec2 grow = {}) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->StretchToParent();
  rt->sizeDelta = grow;
  return rt;
}

Image* PictureAt(const std::string& name, GameObject* parent, const char* asset, Vec2 anchor, Vec2 position,
                 Vec2 size) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->PlaceAt(anchor, position, size);
  auto* image   = rt->gameObject().AddComponent<Image>();
  image->sprite = engine::Resources::LoadSprite(asset);  // a missing picture is a warning
  return image;
}

void PlayClick() {
  if (Main* main = Main::Instance(); main && main->clickButtonMenu) ManagerSound::PlayEffect(main->clickButtonMenu);
}

// One cell of the grid: a coloured plate with the language's name; the current language has a
// ring behind its plate and a tick on its corner.
LenguageButton* LanguageCell(GameObject* grid, std::size_t index, const std::string& code,
                             const std::shared_ptr<engine::Sprite>& ring) {
  RectTransform* cell = RectTransform::Create("Cell_" + code, grid);
  cell->sizeDelta     = kCell;

  RectTransform* haloRect = Stretched("LenguageRing_" + code, &cell->gameObject(), {kRingGrow, kRingGrow});
  Image*         halo     = haloRect->gameObject().AddComponent<Image>();
  halo->sprite            = ring;
  halo->raycastTarget     = false;
  halo->gameObject().SetActive(code == ManagerUser::UserInfo.Language);

  GameObject* plate  = &Stretched("Language_" + code, &cell->gameObject())->gameObject();
  auto*       image  = plate->AddComponent<Image>();
  image->sprite      = MakePlatePicture(kCell * 2, kPlateColours[index % kPlateColours.size()], 44, 9);
  auto* button       = plate->AddComponent<engine::Button>();
  button->pressedScale = 0.93f;

  RectTransform* labelRect = Stretched("Label", plate, {-36, -14});
  auto*          label     = labelRect->gameObject().AddComponent<engine::Text>();
  label->fontSize          = 31;
  label->minFontSize       = 20;
  label->bestFit           = true;
  label->wrap              = false;
  label->bold              = true;
  label->alignment         = engine::Alignment::MiddleCenter;
  label->color             = Color::White();
  label->outline           = 2.5f;
  label->outlineColor      = kOutline;
  label->raycastTarget     = false;  // the plate takes the touch

  // A tick on the corner of the current language, over the plate but leaving it the touch.
  Image* tick = PictureAt("LenguageCheck_" + code, &cell->gameObject(), "UI/button_check", {1, 1}, {14, 16},
                          {kTick, kTick});
  tick->raycastTarget = false;
  tick->gameObject().SetActive(code == ManagerUser::UserInfo.Language);

  auto* lenguageButton = plate->AddComponent<LenguageButton>();
  lenguageButton->text = label;
  lenguageButton->code = code;
  return lenguageButton;
}

void BuildLenguage(engine::Scene&) {
  GameObject* root   = GameObject::Create("Lenguage");
  auto*       canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = kCanvasOrder;

  // Takes every touch, so nothing under the panel reacts while it is open.
  Image* backdrop = Stretched("LenguageBackdrop", root)->gameObject().AddComponent<Image>();
  backdrop->color = kBackdrop;

  Image* panel = PictureAt("LenguagePanel", root, "UI/panel", {0.5f, 0.5f}, {0, kPanelY}, kPanelSize);
  if (!panel->sprite) panel->color = {1, 0.965f, 0.878f, 1};  // cream, until the picture exists
  panel->gameObject().AddComponent<PanelPopIn>()->backdrop = backdrop;
  GameObject* board = &panel->gameObject();

  Image* icon = PictureAt("LenguageIcon", board, "UI/button_language", {0.5f, 1}, {0, kIcon / 2}, {kIcon, kIcon});
  icon->raycastTarget = false;

  RectTransform* gridRect = RectTransform::Create("LenguageGrid", board);
  gridRect->pivot            = {0.5f, 1};
  gridRect->anchoredPosition = {0, kGridTop};
  gridRect->sizeDelta        = {kCell.x * 2 + kSpacing.x, 5 * kCell.y + 4 * kSpacing.y};
  auto* grid                 = gridRect->gameObject().AddComponent<engine::GridLayoutGroup>();
  grid->cellSize             = kCell;
  grid->spacing              = kSpacing;
  grid->constraint           = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount      = 2;
  grid->childAlignment       = engine::Alignment::UpperCenter;
  auto* resize               = gridRect->gameObject().AddComponent<GridLayoutResize>();
  resize->cols               = 2;
  resize->resizeWidthChildren = true;
  resize->vertical           = true;

  std::shared_ptr<engine::Sprite> ring = MakePlatePicture((kCell + Vec2{kRingGrow, kRingGrow}) * 2, kRing, 54, 8);
  std::vector<engine::Handle<LenguageButton>> buttons;
  for (std::size_t i = 0; i < Main::Languages.size(); ++i)
    buttons.emplace_back(LanguageCell(&gridRect->gameObject(), i, std::string(Main::Languages[i]), ring));

  Image* close = PictureAt("CloseButton", board, "UI/button_close", {1, 1}, {14, 14}, {kClose, kClose});
  auto*  closeButton        = close->gameObject().AddComponent<engine::Button>();
  closeButton->pressedScale = 0.9f;

  // Last, so a second panel destroys itself before anything else of it starts.
  auto* lenguage            = root->AddComponent<Lenguage>();
  if (root->destroyed()) return;  // a panel is open already
  lenguage->subsceneParent  = root;
  lenguage->lenguageButtons = buttons;
  engine::Handle<Lenguage> self(lenguage);
  for (auto& b : buttons) {
    b->gameObject().GetComponent<engine::Button>()->onClick.Subscribe([self, b] {
      if (!self || !b) return;
      PlayClick();
      self->CallbackLenguageButton(b.Get());
    });
  }
  closeButton->onClick.Subscribe([self] {
    if (!self) return;
    PlayClick();
    self->CallbackClose();
  });
}

}  // namespace

void RegisterLenguageScene() { engine::SceneManager::Register(kLenguageScene, BuildLenguage); }

}  // namespace Menu
