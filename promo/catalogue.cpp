/*
 * Turns catalogue text into lists of entries with pugixml. Both readers parse the whole text
 * first, then add one entry for each app element directly under moreapps. Addresses and bundle ids
 * are trimmed, while ids and titles are not. The readers append, so a caller that reads again has
 * to clear its list first.
 */
#include "promo/catalogue.h"

#include <pugixml.hpp>

namespace {

// Store addresses and identifiers are single words; the line breaks of a tidy document are not
// part of them.
std::string Trimmed(const char* text) {
  std::string s(text);
  const char* space = " \t\r\n";
  std::size_t first = s.find_first_not_of(space);
  if (first == std::string::npos) return {};
  // For a line break, two spaces, "abc" and a space, first is 3 and the last kept position is 5,
  // so 5 - 3 + 1 = 3 characters remain.
  return s.substr(first, s.find_last_not_of(space) - first + 1);
}

bool Parse(const std::string& text, pugi::xml_document& doc, std::string& error) {
  pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
  if (result) return true;
  error = std::string(result.description()) + " at offset " + std::to_string(result.offset);
  return false;
}

}  // namespace

bool Catalogue::IsActive(const std::string& value) { return value == "1" || value == "true"; }

bool Catalogue::ReadButton(const std::string& text, std::vector<ButtonApp>& apps, std::string& error) {
  pugi::xml_document doc;
  if (!Parse(text, doc, error)) return false;
  // Well-formed XML with another root matches nothing here: the result is still true and apps
  // stays as it was.
  for (const pugi::xpath_node& node : doc.select_nodes("/moreapps/app")) {
    pugi::xml_node app = node.node();
    apps.push_back({app.attribute("id").value(), Trimmed(app.attribute("imagesrc").value()), nullptr});
  }
  return true;
}

bool Catalogue::ReadPanel(const std::string& text, std::vector<PanelApp>& apps, std::string& error) {
  pugi::xml_document doc;
  if (!Parse(text, doc, error)) return false;
  for (const pugi::xpath_node& node : doc.select_nodes("/moreapps/app")) {
    pugi::xml_node app = node.node();
    PanelApp       entry;
    entry.id            = app.attribute("id").value();
    // pugixml gives an empty string, not null, for a missing child or attribute, so Trimmed can
    // build its string without a check.
    entry.googleplayurl = Trimmed(app.child("googleplayurl").text().get());
    entry.applestoreurl = Trimmed(app.child("applestoreurl").text().get());
    entry.appbundleid   = Trimmed(app.child("appbundleid").text().get());
    pugi::xml_node icon = app.child("icon"), banner = app.child("banner");
    entry.iconsrc       = Trimmed(icon.text().get());
    entry.iconActive    = IsActive(icon.attribute("active").value());
    entry.bannersrc     = Trimmed(banner.text().get());
    entry.bannerActive  = IsActive(banner.attribute("active").value());
    for (pugi::xml_node translation : app.child("title").children("translation"))
      entry.title.emplace(translation.attribute("lang").value(), translation.text().get());
    apps.push_back(std::move(entry));
  }
  return true;
}
