/*
 * Converts a User to CBOR bytes for the save file and to JSON text for printing, both through one
 * ordered JSON tree, and turns bytes back into a User. Decoding goes in stages: BoundsCheck scans
 * the raw bytes, the library builds the tree, then FieldReader copies named fields out of it with
 * type and range checks. Failures come back as an error text with no user, and the first one found
 * is the one reported.
 */
#include "player/user_document.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// A record nests four levels at most; anything deeper is not ours.
constexpr int kMaxDepth = 8;

// A first pass over outside bytes that builds nothing: it refuses nesting deeper than kMaxDepth
// (the decoder recurses once a level) and lengths the bytes cannot hold (each element takes at
// least one byte), both before the decoder would act on them.
class BoundsCheck : public nlohmann::json_sax<json> {
 public:
  explicit BoundsCheck(std::size_t bytes) : bytes_(bytes) {}

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool key(string_t&) override { return true; }
  // A map entry needs a key and a value, so at least two bytes; a list element needs one.
  bool start_object(std::size_t elements) override { return Open(elements, 2, "a map"); }
  bool start_array(std::size_t elements) override { return Open(elements, 1, "a list"); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  // Leaves refusal_ empty, which is how Decode tells malformed bytes from a limit set here.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

  const std::string& refusal() const { return refusal_; }

 private:
  bool Open(std::size_t elements, std::size_t perElement, const char* what) {
    // The record's own map is level 1, the Scores list 2 and one score entry 3; a ninth open level
    // is refused.
    if (++depth_ > kMaxDepth) return Refuse("nested deeper than " + std::to_string(kMaxDepth) + " levels");
    constexpr std::size_t unknown = static_cast<std::size_t>(-1);  // an indefinite length
    // Dividing the byte count avoids the overflow that multiplying a huge claimed length could
    // cause. In 9 bytes a map may claim 4 entries (9 / 2), so 5 is refused. An indefinite length
    // claims nothing to compare.
    if (elements != unknown && elements > bytes_ / perElement)
      return Refuse(std::string(what) + " of " + std::to_string(elements) + " entries in " +
                    std::to_string(bytes_) + " bytes");
    return true;
  }
  bool Close() {
    --depth_;
    return true;
  }
  // Returning false to the parser stops the scan at once, so the first refusal is the one kept.
  bool Refuse(const std::string& why) {
    refusal_ = why;
    return false;
  }

  std::size_t bytes_;
  int         depth_ = 0;
  std::string refusal_;
};

// Written in the record's field order, so the printed record reads like the struct.
nlohmann::ordered_json ToJson(const User& u) {
  using ordered = nlohmann::ordered_json;
  // Created as an explicit array because a default value is null: a record without scores would
  // then be saved as null, and Decode would reject it as not a list.
  ordered scores = ordered::array();
  for (const Score& s : u.Scores)
    scores.push_back({{"level", s.level}, {"score", s.score}, {"counter", s.counter}, {"lastPlayed", s.lastPlayed}});
  ordered items = ordered::array();
  for (std::int32_t id : u.Items) items.push_back(id);
  return {{"Name", u.Name},
          {"Language", u.Language},
          {"Money", u.Money},
          {"Scores", std::move(scores)},
          {"Items", std::move(items)},
          {"FirstTime", u.FirstTime},
          {"FirstTimeVarrow", u.FirstTimeVarrow},
          {"FirstTimePimsy", u.FirstTimePimsy},
          {"FirstTimeGandle", u.FirstTimeGandle},
          {"Muted", u.Muted},
          {"Advertisment", u.Advertisment}};
}

// Reads named fields of one object, remembering the first thing that is wrong.
class FieldReader {
 public:
  // Keeps a reference to the object, so the parsed document must outlive the reader. where is put
  // in front of every error text.
  FieldReader(const json& object, std::string where) : object_(object), where_(std::move(where)) {}

  // On a missing or mistyped field, out keeps its value and the error is remembered, so callers
  // can read on and check error() once at the end.
  void String(const char* name, std::string& out) {
    if (const json* v = Find(name, "a string", &json::is_string)) out = v->get<std::string>();
  }
  void Bool(const char* name, bool& out) {
    if (const json* v = Find(name, "a boolean", &json::is_boolean)) out = v->get<bool>();
  }
  void Int32(const char* name, std::int32_t& out) {
    if (const json* v = Find(name, "an integer", &json::is_number_integer)) ToInt32(*v, name, out);
  }
  const json* Array(const char* name) { return Find(name, "a list", &json::is_array); }

  void ToInt32(const json& v, const std::string& name, std::int32_t& out) {
    // Find has already checked this for named fields, but list elements come here directly.
    if (!v.is_number_integer()) return Fail(name + " is not an integer");
    constexpr auto lo = std::numeric_limits<std::int32_t>::min(), hi = std::numeric_limits<std::int32_t>::max();
    // Unsigned values are compared before any signed conversion: 18446744073709551615 read as
    // signed could turn into -1 and pass as in range. 2147483648 is one above hi and fails.
    if (v.is_number_unsigned()) {
      auto u = v.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(hi)) return Fail(name + " is out of range");
      out = static_cast<std::int32_t>(u);
    } else {
      auto s = v.get<std::int64_t>();
      if (s < lo || s > hi) return Fail(name + " is out of range");
      out = static_cast<std::int32_t>(s);
    }
  }

  void Fail(const std::string& what) {
    if (error_.empty()) error_ = where_ + what;
  }
  const std::string& error() const { return error_; }

 private:
  const json* Find(const char* name, const char* kind, bool (json::*is)() const noexcept) {
    auto it = object_.find(name);
    if (it == object_.end()) {
      Fail(std::string(name) + " is missing");
      return nullptr;
    }
    if (!((*it).*is)()) {
      Fail(std::string(name) + " is not " + kind);
      return nullptr;
    }
    return &*it;
  }

  const json& object_;
  std::string where_;
  std::string error_;
};

}  // namespace

std::vector<std::uint8_t> UserDocument::Encode(const User& user) {
  return nlohmann::ordered_json::to_cbor(ToJson(user));
}

UserDocument::Decoded UserDocument::Decode(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return {std::nullopt, "the file is empty"};
  json doc;
  try {
    BoundsCheck bounds(bytes.size());
    // Strict mode also rejects bytes left over after the document.
    if (!json::sax_parse(bytes.begin(), bytes.end(), &bounds, json::input_format_t::cbor, /*strict=*/true)) {
      if (!bounds.refusal().empty()) return {std::nullopt, "not a player record (" + bounds.refusal() + ")"};
      return {std::nullopt, "not a CBOR document (damaged or cut short)"};
    }
    doc = json::from_cbor(bytes.begin(), bytes.end(), /*strict=*/true, /*allow_exceptions=*/false);
  } catch (const std::exception& e) {
    // The decoder throws a few of its errors whatever it is told; outside bytes must never end
    // the game.
    return {std::nullopt, std::string("not a CBOR document (") + e.what() + ")"};
  }
  // With exceptions turned off, a failed decode yields a discarded value, which must be caught
  // before any field is looked up.
  if (doc.is_discarded()) return {std::nullopt, "not a CBOR document (damaged or cut short)"};
  if (!doc.is_object()) return {std::nullopt, "not a player record (no named fields)"};

  // Starts from the struct's defaults, but those never stand in for a missing field, since each
  // one read below is required.
  User        u;
  FieldReader r(doc, "");
  r.String("Name", u.Name);
  r.String("Language", u.Language);
  r.Int32("Money", u.Money);
  r.Bool("FirstTime", u.FirstTime);
  r.Bool("FirstTimeVarrow", u.FirstTimeVarrow);
  r.Bool("FirstTimePimsy", u.FirstTimePimsy);
  r.Bool("FirstTimeGandle", u.FirstTimeGandle);
  r.Bool("Muted", u.Muted);
  r.Bool("Advertisment", u.Advertisment);
  if (const json* scores = r.Array("Scores")) {
    // An error from the fields above already stops this loop, so list entries are read only while
    // everything before them was good.
    for (std::size_t i = 0; i < scores->size() && r.error().empty(); ++i) {
      const json& entry = (*scores)[i];
      std::string where = "Scores[" + std::to_string(i) + "]";
      if (!entry.is_object()) {
        r.Fail(where + " is not an entry");
        break;
      }
      Score       s;
      // Gives the entry its own prefix, so a bad third entry reads "Scores[2].score is missing".
      FieldReader e(entry, where + ".");
      e.String("level", s.level);
      e.Int32("score", s.score);
      e.Int32("counter", s.counter);
      // Added later: a record written before it, or a value of another kind, reads as not known.
      if (auto last = entry.find("lastPlayed"); last != entry.end() && last->is_number_integer())
        s.lastPlayed = last->is_number_unsigned() ? std::int64_t(std::min<std::uint64_t>(last->get<std::uint64_t>(), INT64_MAX))
                                                  : last->get<std::int64_t>();
      // r has an empty prefix, so the entry's message passes through unchanged and ends the loop.
      if (!e.error().empty()) r.Fail(e.error());
      u.Scores.push_back(std::move(s));
    }
  }
  if (const json* items = r.Array("Items")) {
    for (std::size_t i = 0; i < items->size() && r.error().empty(); ++i) {
      std::int32_t id = 0;
      r.ToInt32((*items)[i], "Items[" + std::to_string(i) + "]", id);
      // A failed conversion still appends 0, but the whole record is then discarded below.
      u.Items.push_back(id);
    }
  }
  if (!r.error().empty()) return {std::nullopt, r.error()};
  return {std::move(u), {}};
}

std::string UserDocument::ToJsonText(const User& user) {
  // Indents by two spaces. The replace handler substitutes invalid UTF-8, where the default would
  // throw, so a record with a damaged name can still be printed.
  return ToJson(user).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
