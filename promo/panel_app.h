// One entry of the more-apps panel catalogue: another app of the maker with its store pages,
// titles by language, icon and banner.
#pragma once
#include <map>
#include <memory>
#include <string>

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

struct PanelApp {
  std::string                        id;
  std::map<std::string, std::string> title;  // language code to title
  std::string                        googleplayurl;
  std::string                        applestoreurl;
  std::string                        appbundleid;
  bool                               iconActive   = false;
  bool                               bannerActive = false;
  std::string                        iconsrc;
  std::string                        bannersrc;
  std::shared_ptr<engine::Sprite>    icon;
  std::shared_ptr<engine::Sprite>    banner;

  // Logs the entry, one line per field and per title.
  void Check() const;
  // Adds the entry to the panel: a copy of the template (a button whose first child holds the
  // icon image and the title label) at the end of the template's parent, named after id, whose
  // press opens googleplayurl behind the parental gate. Null (nothing added) for this app's own
  // entry.
  engine::GameObject* Inflate(engine::GameObject& appTemplate) const;
};
