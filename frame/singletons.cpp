#include "frame/singletons.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/platform/settings.h"
#include "frame/fade.h"
#include "frame/main.h"
#include "frame/settings_keys.h"
#include "frame/shared_sounds.h"
#include "frame/transition.h"
#include "level/congratulations.h"
#include "level/congratulations_builder.h"
#include "level/desplegable.h"
#include "level/desplegable_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "sound/manager_sound_source.h"

namespace {

// Fields are set while the object is switched off: a component wakes (and a singleton starts
// up) when its object is first active.
template <typename T>
T* Place(const char* name) {
  engine::GameObject* o = engine::GameObject::Create(name);
  o->SetActive(false);
  return o->AddComponent<T>();
}

// A full-screen image of the fade's canvas.
engine::Image* FullScreenImage(engine::GameObject* canvas, const char* name) {
  engine::RectTransform* rt = engine::RectTransform::Create(name, canvas);
  rt->StretchToParent();
  return rt->gameObject().AddComponent<engine::Image>();
}

// The fade's two images, on a canvas above every other.
Fade* PlaceFade() {
  Fade*               fade   = Place<Fade>("Fade");
  engine::GameObject& object = fade->gameObject();
  object.AddComponent<engine::Canvas>()->sortingOrder = 30000;
  fade->imageStandard = FullScreenImage(&object, "FadeStandard");  // takes touches while it covers
  engine::Image* additive = FullScreenImage(&object, "FadeAdditive");
  additive->blend         = engine::BlendMode::Additive;
  additive->raycastTarget = false;  // a flash never stops a tap
  fade->imageAdditive     = additive;
  return fade;
}

}  // namespace

void CreateSingletons() {
  using engine::Settings;
  Main* main                = Place<Main>("Main");
  main->AnalyticsEnabled    = Settings::GetBool(SettingsKeys::AnalyticsEnabled);
  main->AdvertismentEnabled = Settings::GetBool(SettingsKeys::AdvertismentEnabled);
  main->globalSound         = float(Settings::GetNumber(SettingsKeys::globalSound));
  main->backgroundMusic     = float(Settings::GetNumber(SettingsKeys::backgroundMusic));
  main->narrations          = float(Settings::GetNumber(SettingsKeys::narrations));
  main->effects             = float(Settings::GetNumber(SettingsKeys::effects));
  LoadSharedSounds(*main);
  // The channels' template goes with Main across scene loads.
  engine::GameObject* source = engine::GameObject::Create("SoundSource", &main->gameObject());
  source->SetActive(false);
  auto* sound       = source->AddComponent<ManagerSoundSource>();
  sound->source     = source->AddComponent<engine::AudioSource>();
  main->SoundSource = source;
  main->gameObject().SetActive(true);

  // Built after Main has started: the menu's sound icon reads the record Main has loaded.
  Transition*      transition = Place<Transition>("Transition");
  Fade*            fade       = PlaceFade();
  Desplegable*     menu       = Place<Desplegable>("Desplegable");
  Congratulations* overlay    = Place<Congratulations>("Congratulations");
  BuildDesplegableContent(*menu);
  BuildCongratulationsContent(*overlay);
  for (engine::Component* c : {static_cast<engine::Component*>(transition), static_cast<engine::Component*>(fade),
                               static_cast<engine::Component*>(menu), static_cast<engine::Component*>(overlay)})
    c->gameObject().SetActive(true);
}
