/*
 * Runs the grown-ups' panel from the gate to its closing. Open loads the scene once the gate calls
 * back, and Awake registers the corner and fills the widgets from the stored settings, the
 * player's record and the album folder. Most taps then follow one path: change the store first,
 * then redraw the affected widgets from it, so the panel shows what was really kept. The scene's
 * builder must have set the widget handles before Awake runs. Closing marks the corner as closed
 * before destroying it, and OnDestroy brings the drop-down menu back.
 */
#include "menu/parents_corner.h"

#include <algorithm>
#include <ctime>

#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "engine/platform/thumbnail_cache.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/thumbnail_strip.h"
#include "frame/main.h"
#include "frame/manager_scenes.h"
#include "level/desplegable.h"
#include "localization/autotranslated_text.h"
#include "localization/lenguage_scene.h"
#include "menu/activities.h"
#include "menu/controller.h"
#include "menu/menu_widgets.h"
#include "menu/parents_texts.h"
#include "player/manager_user.h"
#include "promo/more_apps_button.h"
#include "promo/more_apps_catalogue.h"
#include "promo/parental_control.h"
#include "promo/privacy_statement.h"
#include "sound/manager_sound.h"

namespace Menu {

using engine::Log;
using engine::RectTransform;
using namespace MenuWidgets;

namespace {

// May still lead to a corner that is on its way out, so ask instance(), which also checks closed_.
engine::Handle<ParentsCorner> gOpen;

// The album the painting scene keeps its photos in.
constexpr const char* kAlbum = "Railbury";

// A short cheer to hear the voices' volume by (in the record's language).
constexpr const char* kVoicePreview = "Narrations/br/congrat1";

// Without a Main the answer is false, and the adverts row stays hidden.
bool AdvertsBuild() {
  Main* main = Main::Instance();
  return main && main->AdvertismentEnabled;
}

}  // namespace

void ParentsCorner::Open() {
  if (instance()) {
    Log::Info("Parents: the corner is already open");
    return;
  }
  // The scene is loaded inside the callback, so nothing of the corner exists until the gate lets
  // the user through.
  ParentalControl::Open([] { ManagerScenes::LoadSceneAdditiveMerge(SceneName); });
}

ParentsCorner* ParentsCorner::instance() {
  ParentsCorner* corner = gOpen.Get();
  // A closing corner counts as none at once, even if its object still exists, so Open can be used
  // again straight away.
  return corner && !corner->closed_ ? corner : nullptr;
}

std::string ParentsCorner::DateText(std::int64_t when) {
  // Zero and negative times both mean that no date is known; other values are seconds since the
  // Unix epoch.
  if (when <= 0) return "-";
  std::time_t t = std::time_t(when);
  std::tm     local{};
  localtime_r(&t, &local);
  // The format takes 16 characters for a four-digit year, 17 with the closing zero, so 32 leaves
  // room.
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

void ParentsCorner::Awake() {
  gOpen = engine::HandleOf(this);
  if (Desplegable* menu = Desplegable::Instance()) menu->Hide();
  using Kind = SoundVolumes::Kind;
  // The silent setter shows the stored volume without running the change handler, which would
  // store it again.
  if (engine::Slider* s = music.Get()) s->SetValueWithoutNotify(SoundVolumes::Get(Kind::Music));
  if (engine::Slider* s = effects.Get()) s->SetValueWithoutNotify(SoundVolumes::Get(Kind::Effects));
  if (engine::Slider* s = voice.Get()) s->SetValueWithoutNotify(SoundVolumes::Get(Kind::Voice));
  if (advertsRow) advertsRow->SetActive(AdvertsBuild());
  if (engine::Image* sw = advertsSwitch.Get()) sw->sprite = ManagerUser::UserInfo.Advertisment ? switchOn : switchOff;
  MoreAppsButton*    more = Controller::instance ? Controller::instance->moreApps.Get() : nullptr;
  MoreAppsCatalogue* c    = more ? more->catalogue() : nullptr;
  // The key needs the whole chain: a menu controller, its more-apps button, and a catalogue with
  // entries for the panel. If one is missing, the key is hidden.
  if (moreAppsButton) moreAppsButton->SetActive(c && c->HasPanelEntries());
  // Must exist before ShowPaintings, which hands it to the strip. It is made once per corner, so
  // the rebuild after a deletion can reuse the thumbnails it holds.
  cache_ = std::make_shared<engine::ThumbnailCache>(engine::ThumbnailCache::Size{150, 90}, std::size_t(kCacheSize));
  ShowPlayed();
  ShowPaintings();
  ShowRecordState();
  Log::Info("Parents: corner open (" + std::to_string(ManagerUser::UserInfo.Scores.size()) + " games played, " +
            std::to_string(paintings.size()) + " paintings kept)");
}

void ParentsCorner::OnDestroy() {
  // Another corner may have registered itself while this one was closing; its entry must not be
  // wiped.
  if (gOpen.Get() == this) gOpen = {};
  if (Desplegable* menu = Desplegable::Instance()) menu->Show();
}

void ParentsCorner::Click() const {
  if (Main* main = Main::Instance()) ManagerSound::PlayEffect(main->clickButtonMenu);
}

void ParentsCorner::CallbackClose() {
  if (closed_) return;
  // Set before the destruction, so a second tap or a back key in the meantime does nothing.
  // Destroying this object takes the whole panel along, since the corner sits on the scene's root.
  closed_ = true;
  Click();
  Log::Info("Parents: corner closed");
  engine::GameObject::Destroy(&gameObject());
}

void ParentsCorner::SetVolume(SoundVolumes::Kind kind, float value) { SoundVolumes::Set(kind, value); }

// Effects are judged by the ordinary click and voices by a cheer; music needs no sample.
void ParentsCorner::PreviewVolume(SoundVolumes::Kind kind) const {
  if (kind == SoundVolumes::Kind::Effects) {
    Click();
  } else if (kind == SoundVolumes::Kind::Voice) {
    // Stops a narration still playing, so letting go of the slider twice does not lay one cheer
    // over another.
    ManagerSound::StopType(ManagerSound::TYPE_NARRATION, 0);
    ManagerSound::PlayNarration(engine::Resources::LoadClip(kVoicePreview));
  }
}

void ParentsCorner::ToggleAdverts() {
  Click();
  // The present state is also the value to pass: with adverts allowed this is true, and
  // SetAdvertsOff(true) turns them off.
  const bool off = ManagerUser::UserInfo.Advertisment;  // on now: the tap turns them off
  if (Main* main = Main::Instance()) main->SetAdvertsOff(off);
  // Read back from the record, not from the local flag, so the switch stays truthful if there was
  // no Main to make the change.
  if (engine::Image* sw = advertsSwitch.Get()) sw->sprite = ManagerUser::UserInfo.Advertisment ? switchOn : switchOff;
}

void ParentsCorner::OpenLanguage() {
  Click();
  ManagerScenes::LoadSceneAdditiveMerge(kLenguageScene);
}

void ParentsCorner::OpenPrivacy() {
  Click();
  ManagerScenes::LoadSceneAdditiveMerge(PrivacyStatement::SceneName);
}

void ParentsCorner::OpenMoreApps() {
  MoreAppsButton* more = Controller::instance ? Controller::instance->moreApps.Get() : nullptr;
  // Checked before closing, so without a menu button the corner stays open. The button belongs to
  // the menu and outlives the corner; CallbackClose already plays the click.
  if (!more) return;
  CallbackClose();
  more->OpenPanel();
}

void ParentsCorner::StartAgain() {
  // When nothing was erased, there is no sound and no redraw. After success, everything drawn from
  // the record is refreshed: the menu's tickets, the played table and the restore key. The
  // paintings are left alone because they come from the album folder.
  if (!ManagerUser::StartAgain()) return;
  if (Main* main = Main::Instance()) ManagerSound::PlayEffect(main->wrongAnswer);
  if (Controller* menu = Controller::instance.Get()) menu->UpdateTickets();
  ShowPlayed();
  ShowRecordState();
}

void ParentsCorner::Restore() {
  // The reverse of StartAgain, with the same refreshes; on failure the panel stays as it is.
  if (!ManagerUser::RestoreErased()) return;
  if (Main* main = Main::Instance()) ManagerSound::PlayEffect(main->goodAnswer);
  if (Controller* menu = Controller::instance.Get()) menu->UpdateTickets();
  ShowPlayed();
  ShowRecordState();
}

void ParentsCorner::ShowRecordState() {
  // One flag drives both widgets, so the restore key and the wording on the hold bar cannot
  // disagree.
  const bool erased = ManagerUser::HasErasedCopy();
  if (restoreButton) restoreButton->SetActive(erased);
  if (engine::Text* label = holdLabel.Get()) {
    auto* texts = label->gameObject().GetComponent<AutotranslatedText>();
    if (texts) {
      // Swapping the table instead of writing the text leaves the choice of language to
      // AutotranslatedText.
      texts->translations = erased ? ParentsTexts::Erased : ParentsTexts::Hold;
      texts->UpdateText();
    }
  }
}

void ParentsCorner::ShowPlayed() {
  // The table is rebuilt from nothing each time; the handles let rows that are already gone be
  // skipped.
  for (Object& row : rows_)
    if (engine::GameObject* o = row.Get()) engine::GameObject::Destroy(o);
  rows_.clear();
  engine::RectTransform* content = playedContent.Get();
  if (!content) return;
  std::vector<Score> scores;
  // Works on a copy, so sorting for display does not reorder the record. Dropping unknown games
  // here is also what allows the loop below to use the activity without a null check.
  for (const Score& s : ManagerUser::UserInfo.Scores) {
    if (Activities::ByScene(s.level)) scores.push_back(s);
    else Log::Info("Parents: a score of an unknown game is not shown: " + s.level);
  }
  // The latest play first; games played before plays were dated go last, in record order.
  std::stable_sort(scores.begin(), scores.end(), [](const Score& a, const Score& b) { return a.lastPlayed > b.lastPlayed; });
  for (std::size_t i = 0; i < scores.size(); ++i) {
    const Score&    s   = scores[i];
    const Activity* a   = Activities::ByScene(s.level);
    auto*           row = RectTransform::Create("Played_" + s.level, &content->gameObject());
    row->anchorMin = {0, 1};
    row->anchorMax = {1, 1};
    row->pivot     = {0.5f, 1};
    // Each row is 80 high in a pitch of 88, leaving a gap of 8. Row 2 starts 176 below the top and
    // ends at 256.
    row->sizeDelta = {0, kRowHeight - 8};
    row->anchoredPosition = {0, -float(i) * kRowHeight};
    auto* band  = row->gameObject().AddComponent<engine::Image>();
    band->color = i % 2 ? engine::Color{1, 1, 1, 0.55f} : engine::Color{0.91f, 0.84f, 0.69f, 0.55f};
    // Lets a drag through to the table behind, so scrolling works when it starts on a row.
    band->raycastTarget = false;
    Picture(Place("Picture", &row->gameObject(), {0, 0.5f}, {8, 0}, {76, 76}), a->ButtonPicture());
    Label(Place("Count", &row->gameObject(), {0, 0.5f}, {130, 0}, {120, 70}), std::to_string(s.counter), 40, kInk);
    Label(Place("Last", &row->gameObject(), {1, 0.5f}, {-14, 0}, {260, 70}), DateText(s.lastPlayed), 30, kInk);
    rows_.emplace_back(&row->gameObject());
  }
  // Three games make the content 264 high, so a 212-high view scrolls by 52. The minimum of 1
  // keeps an empty table from having no height.
  content->sizeDelta.y = std::max(1.0f, float(scores.size()) * kRowHeight);
  content->anchoredPosition.y = 0;
  if (playedEmpty) playedEmpty->SetActive(scores.empty());
}

void ParentsCorner::ShowPaintings() {
  for (Object& cell : cells_)
    if (engine::GameObject* o = cell.Get()) engine::GameObject::Destroy(o);
  cells_.clear();
  // Listed afresh from the folder even if the widgets are missing. From here on, the same index
  // must mean the same painting in paintings, cells_, the strip's paths and its images.
  paintings = engine::AlbumPictures::List(engine::AlbumPictures::Folder(kAlbum), kAlbum);
  engine::RectTransform*  content = paintingsContent.Get();
  engine::ThumbnailStrip* strip   = paintingsStrip.Get();
  if (!content || !strip) return;
  strip->cache = cache_;
  strip->pitch = kCellPitch;
  // Emptied together, because entry i of one belongs to entry i of the other.
  strip->paths.clear();
  strip->images.clear();
  engine::Handle<ParentsCorner> self(this);
  for (std::size_t i = 0; i < paintings.size(); ++i) {
    auto* cell = RectTransform::Create("Kept" + std::to_string(i), &content->gameObject());
    cell->anchorMin = cell->anchorMax = cell->pivot = {0, 0.5f};
    // Cell i starts at 180 * i and is 166 wide, so 14 units separate neighbours.
    cell->anchoredPosition = {float(i) * kCellPitch, 0};
    cell->sizeDelta        = {kCellPitch - 14, 196};
    // The dark 166 x 104 rectangle lies behind a 154 x 92 thumbnail and shows as a border 6 wide
    // on each side.
    auto* edge  = Place("Edge", &cell->gameObject(), {0.5f, 1}, {0, 0}, {166, 104})->gameObject().AddComponent<engine::Image>();
    edge->color = kInk;
    edge->raycastTarget = false;
    // No sprite is set here; the image and its path go to the strip as a pair.
    auto* thumb = Place("Thumb", &edge->gameObject(), {0.5f, 0.5f}, {0, 0}, {154, 92})->gameObject().AddComponent<engine::Image>();
    thumb->preserveAspect = true;
    thumb->raycastTarget  = false;
    engine::Image* bin = Picture(Place("DeletePainting" + std::to_string(i), &cell->gameObject(), {0.5f, 0}, {0, 0}, {90, 90}),
                                 "UI/button_delete");
    // The key remembers a position, not a path, so it is valid only for this listing. That is why
    // a deletion must rebuild all the cells.
    const int index = int(i);
    Pressable(bin, [self, index] {
      if (ParentsCorner* c = self.Get()) c->DeletePainting(index);
    });
    strip->paths.push_back(paintings[i].path);
    strip->images.emplace_back(thumb);
    cells_.emplace_back(&cell->gameObject());
  }
  // Five paintings make 900 units, wider than the 520 of the view, so the row scrolls sideways.
  content->sizeDelta.x = std::max(1.0f, float(paintings.size()) * kCellPitch);
  content->anchoredPosition.x = 0;
  if (paintingsEmpty) paintingsEmpty->SetActive(paintings.empty());
}

void ParentsCorner::DeletePainting(int index) {
  // Refuses an index that the current list no longer has.
  if (index < 0 || std::size_t(index) >= paintings.size()) return;
  const std::string path = paintings[std::size_t(index)].path;
  // If the file cannot be deleted, its cell stays and no sound is played.
  if (!engine::AlbumPictures::Delete(path)) return;
  if (Main* main = Main::Instance()) ManagerSound::PlayEffect(main->wrongAnswer);
  // Otherwise the deleted picture could go on holding one of the twelve places in the cache.
  if (cache_) cache_->Forget(path);
  ShowPaintings();
}

}  // namespace Menu
