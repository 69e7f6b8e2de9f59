/*
 * Checks the packed bytes of each kind of field through the table itself: a key is put, its stored
 * bytes are compared with a literal expectation, and the key is fetched back into a guarded
 * buffer. A second test shows that null and empty text pack alike and so name one entry.
 */
#include <cstring>
#include <vector>

#include "table/table_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

#pragma pack(push, 1)
// Mirrors the packed form of a counted field, a length word and then its bytes, so its address can
// be passed as the argument.
struct Counted {
  uint16_t length;
  char bytes[2];
};
#pragma pack(pop)

const Counted kAb{2, {'a', 'b'}};
int kSomething = 0;

// The address is known only at run time, so its expected bytes are taken from the pointer itself.
Bytes pointer_bytes(const void* p) {
  Bytes b(sizeof p);
  std::memcpy(b.data(), &p, sizeof p);
  return b;
}

using PackingTest = TableTest;

// Each key is stored as its packed form, and fetched back as the same bytes
// and no more.
TEST_F(PackingTest, FieldsAreStoredAndFetchedInTheirPackedForms) {
  struct Case {
    const char* name;
    int16_t code;
    tbl_field arg;
    Bytes packed;
  };
  const Case cases[] = {
      {"3-byte block", 3, {true, "abc", 0}, {'a', 'b', 'c'}},
      {"3-byte block, null", 3, {true, nullptr, 0}, {0, 0, 0}},
      {"text", -2, {true, "hi", 0}, {'h', 'i', 0}},
      {"text, null", -2, {true, nullptr, 0}, {0}},
      {"counted", -3, {true, &kAb, 0}, {2, 0, 'a', 'b'}},
      {"counted, null", -3, {true, nullptr, 0}, {0, 0}},
      {"32-bit", -6, {false, nullptr, -2}, {0xFE, 0xFF, 0xFF, 0xFF}},
      {"16-bit", -7, {false, nullptr, 0x1234}, {0x34, 0x12}},
      {"16-bit, other code", -8, {false, nullptr, -1}, {0xFF, 0xFF}},
      {"8-bit", -9, {false, nullptr, 0x1FF}, {0xFF}},
      {"unsigned 16-bit", -12, {false, nullptr, 65535}, {0xFF, 0xFF}},
      {"address-like number",
       -13,
       {false, nullptr, 0x0102030405060708},
       {8, 7, 6, 5, 4, 3, 2, 1}},
      {"address-like pointer",
       -10,
       {true, &kSomething, 0},
       pointer_bytes(&kSomething)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One key field with the code under test, then no value fields.
    const int16_t words[] = {1, c.code, 0};
    tbl_handle t = tbl_core::create(10, words, 3);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(tbl_core::put(t, &c.arg, 1), 1);
    const auto* stored =
        static_cast<const uint8_t*>(tbl_core::find_key(t, &c.arg, 1));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(Bytes(stored, stored + c.packed.size()), c.packed);

    // The extra 0xAA byte is a guard: a fetch that writes past the packed length changes it.
    Bytes fetched(c.packed.size() + 1, 0xAA);
    ASSERT_EQ(
        tbl_ent_keys(t, tbl_core::find_entry(t, &c.arg, 1), fetched.data()), 1);
    Bytes expected = c.packed;
    expected.push_back(0xAA);
    EXPECT_EQ(fetched, expected);
    tbl_destroy(t);
  }
  EXPECT_TRUE(handled().empty());
}

// A null and an empty argument are the same key.
TEST_F(PackingTest, NullAndEmptyTextAreOneKey) {
  tbl_handle t = make(10, 1, kTblText, 1, kTblInt16);
  ASSERT_EQ(tbl_put(t, nullptr, 1), 1);
  // Null and "" both pack to a lone terminator, so this put replaces the value 1 instead of adding
  // an entry.
  ASSERT_EQ(tbl_put(t, "", 2), 1);
  EXPECT_EQ(tbl_count(t), 1u);
  int16_t value = 0;
  ASSERT_EQ(tbl_get(t, nullptr, &value), 1);
  EXPECT_EQ(value, 2);
}

}  // namespace
