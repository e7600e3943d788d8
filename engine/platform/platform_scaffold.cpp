// TEMP scaffold, replaced by the folders/resources/device work.
#include "engine/platform/device.h"
#include "engine/platform/folders.h"

namespace engine {
namespace { std::string gS; }
// Init ignores its arguments, so the getters below keep handing out a reference to the one shared
// string gS.
void Folders::Init(const std::string&, const std::string&, const std::string&, const std::string&) {}
const std::string& Folders::data() { return gS; }
const std::string& Folders::cache() { return gS; }
const std::string& Folders::pictures() { return gS; }
void Device::Init(const std::string&, const std::string&, bool) {}
const std::string& Device::systemLanguage() { return gS; }
const std::string& Device::applicationId() { return gS; }
// Opens nothing and reports failure, so a caller sees the request as not carried out.
bool Device::OpenURL(const std::string&) { return false; }
}  // namespace engine
#include "engine/platform/resources.h"
namespace engine {
namespace { std::string gRoot; }
// Stores the folder exactly as given, with no trimming and no check that it exists; root() returns
// the same text.
void Resources::SetRoot(const std::string& f) { gRoot = f; }
const std::string& Resources::root() { return gRoot; }
void Resources::UnloadAll() {}
}  // namespace engine
