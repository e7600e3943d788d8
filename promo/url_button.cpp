/*
 * Passes each press of the object's button to ParentalControl::OpenLink. The constructor presets
 * url from the settings, but it is read at the press, so a later change counts.
 */
#include "promo/url_button.h"

#include "engine/core/game_object.h"
#include "engine/platform/settings.h"
#include "engine/ui/button.h"
#include "frame/settings_keys.h"
#include "promo/parental_control.h"

UrlButton::UrlButton() : url(engine::Settings::GetText(SettingsKeys::privacyPolicyUrl)) {}

void UrlButton::Start() {
  auto* button = gameObject().GetComponent<engine::Button>();
  if (!button) button = gameObject().AddComponent<engine::Button>();
  // The subscriber keeps a handle instead of this, so a press after the component is gone does
  // nothing.
  engine::Handle<UrlButton> self(this);
  button->onClick.Subscribe([self] {
    if (UrlButton* b = self.Get()) b->ButtonCallback();
  });
}

void UrlButton::ButtonCallback() { ParentalControl::OpenLink(url); }
