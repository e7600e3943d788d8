/*
 * Logs a catalogue entry and turns it into a pressable card. Inflate copies the template built
 * with the panel, fills in the icon and the English title by child position, and routes the press
 * through ParentalControl.
 */
#include "promo/panel_app.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "promo/parental_control.h"

void PanelApp::Check() const {
  using engine::Log;
  Log::Info(" -- APP -- ");
  Log::Info("Id: " + id);
  Log::Info("Googleplayurl: " + googleplayurl);
  Log::Info("Applestoreurl: " + applestoreurl);
  Log::Info("Appbundleid: " + appbundleid);
  Log::Info("Iconsrc: " + iconsrc);
  Log::Info("Bannersrc: " + bannersrc);
  for (const auto& [language, text] : title) Log::Info("Title: " + language + " --> " + text);
}

engine::GameObject* PanelApp::Inflate(engine::GameObject& appTemplate) const {
  // An entry without a bundle id is never taken for this app's own, so it is shown.
  if (!appbundleid.empty() && engine::Device::applicationId() == appbundleid) return nullptr;
  // The copy takes over the template's active state, so the template is on while it is copied and
  // hidden again at the end.
  appTemplate.SetActive(true);
  engine::GameObject* copy    = engine::GameObject::Instantiate(appTemplate, appTemplate.parent());
  engine::GameObject* holder  = copy->child(0);
  engine::GameObject* picture = holder ? holder->child(0) : nullptr;
  engine::GameObject* label   = holder ? holder->child(1) : nullptr;
  if (auto* image = picture ? picture->GetComponent<engine::Image>() : nullptr) image->sprite = icon;
  else engine::Log::Warning("More apps: the entry template has no icon image");
  if (auto english = title.find("en"); english != title.end()) {
    if (auto* text = label ? label->GetComponent<engine::Text>() : nullptr) text->text = english->second;
  }
  copy->SetSiblingIndex(int(copy->parent() ? copy->parent()->childCount() : 1) - 1);
  copy->SetName(id);
  // The address is captured by value, so the card keeps working after the catalogue entry has been
  // replaced.
  if (auto* button = copy->GetComponent<engine::Button>())
    button->onClick.Subscribe([url = googleplayurl] { ParentalControl::OpenLink(url); });
  else engine::Log::Warning("More apps: the entry template is not a button");
  appTemplate.SetActive(false);
  return copy;
}
