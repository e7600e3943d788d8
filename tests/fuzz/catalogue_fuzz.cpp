// A catalogue document as any server could answer it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "promo/catalogue.h"

// Gives the same bytes to both readers. A refused document is a normal outcome; the text is built
// with its size, so zero bytes stay in.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string      text(reinterpret_cast<const char*>(data), size);
  std::vector<ButtonApp> buttons;
  std::vector<PanelApp>  panel;
  std::string            error;
  Catalogue::ReadButton(text, buttons, error);
  Catalogue::ReadPanel(text, panel, error);
  return 0;
}
