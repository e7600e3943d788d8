/*
 * Takes the page address from the settings at construction; Awake then records the open statement
 * and shows the link only when there is an address.
 */
#include "promo/privacy_statement.h"

#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/platform/settings.h"
#include "frame/settings_keys.h"

namespace {
engine::Handle<PrivacyStatement> gOpen;
}

PrivacyStatement::PrivacyStatement() : url(engine::Settings::GetText(SettingsKeys::privacyPolicyUrl)) {}

void PrivacyStatement::Awake() {
  gOpen = this;
  // linkObject has to be set before the object wakes, otherwise the button keeps the state it was
  // built with.
  if (linkObject) linkObject->SetActive(!url.empty());
  engine::Log::Info(url.empty() ? "Privacy statement shown (no privacy page is set)"
                                : "Privacy statement shown, with a link to " + url);
}

void PrivacyStatement::CallbackLink() {
  if (url.empty()) return;
  engine::Device::OpenURL(url);
}

void PrivacyStatement::CallbackClose() { engine::GameObject::Destroy(&gameObject()); }

PrivacyStatement* PrivacyStatement::instance() { return gOpen.Get(); }
