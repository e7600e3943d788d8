/*
 * Reads the jigsaw's cut data from JSON and sprites into SizeTemplate values. LoadAll takes the
 * number of sizes from the index and calls Load for each folder; both read through ReadJson, which
 * turns a missing or malformed document into a warning and an empty result. A size is accepted
 * whole or not at all.
 */
#include "games/jigsaw/puzzle_template.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "engine/render/sprite.h"

namespace Puzzle {

namespace {

constexpr const char* kCuts = "games/jigsaw/cuts";

std::optional<nlohmann::json> ReadJson(const std::string& name) {
  std::optional<std::string> text = engine::Resources::LoadText(name);
  if (!text) {
    engine::Log::Warning("Puzzle: " + name + " is missing");
    return std::nullopt;
  }
  // The false argument turns off parse exceptions; bad text comes back as a discarded value,
  // tested next.
  nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    engine::Log::Warning("Puzzle: " + name + " is not a JSON object");
    return std::nullopt;
  }
  return doc;
}

}  // namespace

std::optional<SizeTemplate> SizeTemplate::Load(const std::string& folder) {
  std::optional<nlohmann::json> doc = ReadJson(folder + "/pieces");
  if (!doc) return std::nullopt;
  SizeTemplate size;
  try {
    size.rows    = doc->at("rows").get<int>();
    size.cols    = doc->at("cols").get<int>();
    size.picture = {doc->at("width").get<float>(), doc->at("height").get<float>()};
    for (const nlohmann::json& p : doc->at("pieces")) {
      PieceTemplate piece;
      piece.id = p.at("id").get<int>();
      piece.rect = {p.at("left").get<int>(), p.at("bottom").get<int>(), p.at("width").get<int>(), p.at("height").get<int>()};
      const auto& cell = p.at("cell");
      // The file holds two corners, the rectangle wants a width and height: 100, 50, 400, 350
      // becomes 300 by 300 at 100, 50.
      piece.cell = {cell.at(0).get<int>(), cell.at(1).get<int>(), cell.at(2).get<int>() - cell.at(0).get<int>(),
                    cell.at(3).get<int>() - cell.at(1).get<int>()};
      const auto& points = p.at("polygon");
      // The points are a flat list of x and y in turn; an unpaired last number is ignored.
      for (std::size_t i = 0; i + 1 < points.size(); i += 2)
        piece.polygon.push_back({points[i].get<float>(), points[i + 1].get<float>()});
      const std::string id = std::to_string(piece.id);
      piece.mask = engine::Resources::LoadSprite(folder + "/mask" + id);
      piece.edge = engine::Resources::LoadSprite(folder + "/edge" + id);
      // The id must equal the piece's index, so that pieces can be indexed by id. A mask and at
      // least three points are required, whereas a missing edge is let through.
      if (piece.id != int(size.pieces.size()) || !piece.mask || piece.polygon.size() < 3) {
        engine::Log::Warning("Puzzle: piece " + id + " of " + folder + " is out of order or has no shape");
        return std::nullopt;
      }
      size.pieces.push_back(std::move(piece));
    }
  } catch (const nlohmann::json::exception& e) {
    // Absent keys and wrong types in any of the reads above end up here, so the half-filled size
    // is dropped.
    engine::Log::Warning("Puzzle: " + folder + "/pieces is broken: " + e.what());
    return std::nullopt;
  }
  size.lines  = engine::Resources::LoadSprite(folder + "/lines");
  size.symbol = engine::Resources::LoadSprite(folder + "/symbol");
  return size;
}

std::vector<SizeTemplate> SizeTemplate::LoadAll() {
  std::vector<SizeTemplate> all;
  std::optional<nlohmann::json> index = ReadJson(std::string(kCuts) + "/sizes");
  if (!index || !index->contains("sizes") || !(*index)["sizes"].is_array()) return all;
  // A size that fails to load is skipped, and later ones move up: the index in the result can then
  // be lower than the folder's number.
  for (std::size_t i = 0; i < (*index)["sizes"].size(); ++i)
    if (std::optional<SizeTemplate> size = Load(std::string(kCuts) + "/size" + std::to_string(i))) all.push_back(std::move(*size));
  return all;
}

}  // namespace Puzzle
