// The record's document: every field restored by name and type, and anything else refused
// with a reason rather than half-read.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "player/user_document.h"
#include "tests/player/player_fixture.h"

namespace player_test {
namespace {

using nlohmann::json;

// A record as a json document, for changing one field at a time.
json AsJson(const User& u) {
  // The round trip through real CBOR lets a test change one field and encode again with to_cbor,
  // so Decode meets well-formed bytes in which only that field is out of the ordinary.
  Bytes bytes = UserDocument::Encode(u);
  return json::from_cbor(bytes);
}

// The names are written out here and not taken from the encoder, so a renamed field, which would
// leave saved records unreadable, fails this test.
TEST(UserDocumentTest, EveryFieldIsStoredUnderItsNameWithItsType) {
  User u;
  u.Scores = {{"Memory", 5, 4}};
  u.Items  = {7};
  json doc = AsJson(u);
  for (const char* name : {"Name", "Language"}) EXPECT_TRUE(doc.at(name).is_string()) << name;
  EXPECT_TRUE(doc.at("Money").is_number_integer());
  for (const char* name : {"FirstTime", "FirstTimeVarrow", "FirstTimePimsy", "FirstTimeGandle", "Muted", "Advertisment"})
    EXPECT_TRUE(doc.at(name).is_boolean()) << name;
  EXPECT_EQ(doc.at("Scores"), json::parse(R"([{"level": "Memory", "score": 5, "counter": 4, "lastPlayed": 0}])"));
  EXPECT_EQ(doc.at("Items"), json::parse("[7]"));
  // Two strings, one number, six flags and two lists make 11. A field added to the record fails
  // here until the checks above name it as well.
  EXPECT_EQ(doc.size(), 11u);
}

// A record written before games were dated has no lastPlayed: it reads whole, the dates not
// known; a value of another kind reads the same way; fields we do not know are passed over.
TEST(UserDocumentTest, AnEntryWithoutItsDateOrWithABadOneReadsAsNotKnown) {
  User u;
  u.Scores = {{"Memory", 5, 4}, {"Sums", 2, 1}, {"Paint", 0, 3}};
  json doc = AsJson(u);
  doc["Scores"][0].erase("lastPlayed");
  // A wrong type is forgiven for this field alone: the same kind of mistake in Money or in an
  // entry's counter has the whole record refused, as the cases further down show.
  doc["Scores"][1]["lastPlayed"] = "yesterday";
  doc["Scores"][2]["lastPlayed"] = 1798200000;
  doc["Scores"][2]["mood"]       = "happy";
  doc["LaterField"]              = {1, 2};
  UserDocument::Decoded back = UserDocument::Decode(json::to_cbor(doc));
  ASSERT_TRUE(back.user) << back.error;
  ASSERT_EQ(back.user->Scores.size(), 3u);
  // The expected Score is built without a date, so the comparison also covers lastPlayed: an entry
  // that lost its date must equal one that never had it, with 0 in the field.
  EXPECT_EQ(back.user->Scores[0], Score("Memory", 5, 4));
  EXPECT_EQ(back.user->Scores[1].lastPlayed, 0);
  EXPECT_EQ(back.user->Scores[2].lastPlayed, 1798200000);
}

TEST(UserDocumentTest, ARecordComesBackFieldForFieldWithBothListsInOrder) {
  User u;
  u.Name   = "Ünal \"quoted\"";
  u.Money  = -3;
  // The entries are out of alphabetical order, and Items out of numerical order, so a decoder that
  // sorted either list would fail. The score is the smallest 32-bit int, written as a subtraction
  // because 2147483648 does not fit an int before the minus sign is applied. With the counter at
  // the largest, both ends of the range must pass the range check.
  u.Scores = {{"B", 1, 1}, {"A", -2147483647 - 1, 2147483647}};
  u.Scores[0].lastPlayed = 1798200000;
  u.Items  = {9, 1, 5};
  u.Muted  = true;
  UserDocument::Decoded back = UserDocument::Decode(UserDocument::Encode(u));
  ASSERT_TRUE(back.user) << back.error;
  EXPECT_EQ(*back.user, u);
}

// Each case breaks one thing and names a piece of the error it must give. That piece carries the
// field, and for lists the index too, so a record refused for some other reason does not pass.
TEST(UserDocumentTest, AnythingButACompleteRecordIsRefusedWithItsReason) {
  json good = AsJson(User{});
  // Both helpers work on a fresh copy of the good document, so no case inherits the damage of
  // another. Assigning through the field name replaces the value that is there.
  auto with = [&](const char* field, json value) {
    json d = good;
    d[field] = std::move(value);
    return json::to_cbor(d);
  };
  auto without = [&](const char* field) {
    json d = good;
    d.erase(field);
    return json::to_cbor(d);
  };
  // The map header still promises all its pairs, so the decoder runs out of bytes inside the last
  // one. The opposite fault, one byte too many, has its own case below.
  Bytes cut = json::to_cbor(good);
  cut.pop_back();
  // The out-of-range number is 4294967296, which is 2 to the power 32: cut down to 32 bits it
  // would become 0 and look like a valid amount. The two oversized lengths are arrays of nine
  // bytes each, which is the count their expected reason quotes.
  struct Case {
    const char* what;
    Bytes       bytes;
    const char* reason;
  } cases[] = {
      {"empty", {}, "empty"},
      {"cut short", cut, "CBOR"},
      {"trailing bytes", [&] { Bytes b = json::to_cbor(good); b.push_back(0); return b; }(), "CBOR"},
      {"text, not CBOR", {'{', '}', '\n'}, "CBOR"},
      {"a list", json::to_cbor(json::array({1, 2})), "named fields"},
      {"a missing field", without("Muted"), "Muted is missing"},
      {"a missing list", without("Items"), "Items is missing"},
      {"a string for a number", with("Money", "30"), "Money is not an integer"},
      {"a float for a number", with("Money", 30.5), "Money is not an integer"},
      {"a number past 32 bits", with("Money", 4294967296LL), "Money is out of range"},
      {"a number for a flag", with("FirstTime", 1), "FirstTime is not a boolean"},
      {"a list of the wrong things", with("Scores", json::array({3})), "Scores[0] is not an entry"},
      {"an entry missing a field", with("Scores", json::parse(R"([{"level": "M", "score": 1}])")),
       "Scores[0].counter is missing"},
      {"an item that is not a number", with("Items", json::array({1, "two"})), "Items[1] is not an integer"},
      // Outside bytes that once ended the game: a length no memory holds, and nesting that
      // would take the decoder's stack.
      {"a list longer than memory", {0x9b, 0x7f, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}, "entries in 9 bytes"},
      {"a map longer than its bytes", {0xbb, 0, 0, 0, 0, 0, 0, 1, 0}, "entries in 9 bytes"},
      {"90,000 nested lists", Bytes(90000, 0x81), "nested deeper than"},
      {"nested maps", [] { Bytes b; for (int i = 0; i < 20; ++i) { b.push_back(0xa1); b.push_back(0x61); b.push_back('k'); } b.push_back(0xf6); return b; }(), "nested deeper than"},
  };
  // Every case runs even after one fails, since only EXPECT is used, and the case's label in the
  // message tells which one it was.
  for (const Case& c : cases) {
    UserDocument::Decoded d = UserDocument::Decode(c.bytes);
    EXPECT_FALSE(d.user) << c.what;
    EXPECT_NE(d.error.find(c.reason), std::string::npos) << c.what << ": " << d.error;
  }
}

// Checked against a whole default record, so an extra field must neither cause a refusal nor
// disturb the fields around it.
TEST(UserDocumentTest, UnknownFieldsAreIgnored) {
  json doc       = AsJson(User{});
  doc["Extra"]   = "from a later version";
  auto decoded   = UserDocument::Decode(json::to_cbor(doc));
  ASSERT_TRUE(decoded.user) << decoded.error;
  EXPECT_EQ(*decoded.user, User{});
}

}  // namespace
}  // namespace player_test
