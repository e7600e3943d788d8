// Reading the two more-apps catalogues: XML with a root element moreapps holding app elements.
// Names are matched exactly. A missing element or attribute reads as empty, a picture without
// active="1" or active="true" as inactive, and the first title of a language wins.
#pragma once
#include <string>
#include <vector>

#include "promo/button_app.h"
#include "promo/panel_app.h"

class Catalogue {
 public:
  // The button catalogue: each app's id and imagesrc attributes, in document order. False, with
  // the parser's reason in error, when the text is not XML.
  static bool ReadButton(const std::string& text, std::vector<ButtonApp>& apps, std::string& error);
  // The panel catalogue: every app as a PanelApp without its pictures, in document order.
  static bool ReadPanel(const std::string& text, std::vector<PanelApp>& apps, std::string& error);
  // The value of an active attribute: only "1" and "true" are on.
  static bool IsActive(const std::string& value);
};
