// The grown-ups' corner: a panel scene ("Parents") merged into the menu, reached only through
// the parental gate (Open). It holds the volumes of music, effects and voices (kept in the
// user's preferences and heard at once), the language panel, adverts off (only where the build
// enables adverts), what was played (each finished game's picture, completions and last play,
// from the record), the privacy statement and the more-apps panel (no second gate: this one was
// passed), the kept paintings with a delete key each, and "start again": a 3-second hold that
// erases the child's progress, keeping a copy the arrow beside it brings back during the run.
// Its close key (ParentsClose) and the back key leave it; the drop-down menu hides meanwhile.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/platform/album_pictures.h"
#include "sound/sound_volumes.h"

namespace engine {
class Image;
class RectTransform;
class Slider;
class Sprite;
class Text;
class ThumbnailCache;
class ThumbnailStrip;
}  // namespace engine

namespace Menu {

class HoldButton;

class ParentsCorner : public engine::Component {
  ENGINE_COMPONENT(ParentsCorner)
 public:
  using Object = engine::Handle<engine::GameObject>;

  static constexpr const char* SceneName   = "Parents";
  static constexpr float       kRowHeight  = 88;   // one game of the played table
  static constexpr float       kCellPitch  = 180;  // one kept painting and its delete key
  static constexpr int         kCacheSize  = 12;

  engine::Handle<engine::Slider>        music, effects, voice;
  Object                                advertsRow;     // shown where the build enables adverts
  engine::Handle<engine::Image>         advertsSwitch;  // on: adverts allowed
  std::shared_ptr<engine::Sprite>       switchOn, switchOff;
  Object                                moreAppsButton; // shown when the panel has apps to offer
  Object                                restoreButton;  // shown while an erased record can come back
  engine::Handle<engine::Text>          holdLabel;
  engine::Handle<HoldButton>            startAgain;
  engine::Handle<engine::RectTransform> playedContent;  // the rows of the played table
  Object                                playedEmpty;
  engine::Handle<engine::RectTransform> paintingsContent;
  engine::Handle<engine::ThumbnailStrip> paintingsStrip;
  Object                                paintingsEmpty;

  std::vector<engine::AlbumPicture> paintings;  // listed, newest first

  // The gate, then the corner; a second request while one is open is ignored.
  static void Open();
  static ParentsCorner* instance();  // the open corner, or null

  void SetVolume(SoundVolumes::Kind kind, float value);
  // A slider let go: a sound of that kind at its new volume (the music is heard already).
  void PreviewVolume(SoundVolumes::Kind kind) const;
  void ToggleAdverts();
  void OpenLanguage();
  void OpenPrivacy();
  void OpenMoreApps();  // the corner gives way to the menu's panel
  void StartAgain();
  void Restore();
  void DeletePainting(int index);
  void CallbackClose();

  // "2026-12-25 14:37" in the device's time zone; "-" for 0 (not known).
  static std::string DateText(std::int64_t when);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowPlayed();
  void ShowPaintings();
  void ShowRecordState();
  void Click() const;

  std::shared_ptr<engine::ThumbnailCache> cache_;
  std::vector<Object>                     rows_, cells_;
  bool                                    closed_ = false;
};

}  // namespace Menu
