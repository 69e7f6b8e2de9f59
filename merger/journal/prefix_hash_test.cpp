/*
 * Checks that a PrefixHash depends on the bytes and their number but not on how add() received
 * them, and that its values stay fixed. hash_of() gives the value of one undivided add(), with
 * which split, changed and lengthened inputs are compared. The random generators have fixed seeds,
 * so a failure repeats with the same bytes.
 */
#include "merger/journal/prefix_hash.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace merger {
namespace {

uint64_t hash_of(const std::string& bytes) {
  PrefixHash hash;
  hash.add(bytes.data(), bytes.size());
  return hash.value();
}

std::string random_bytes(std::mt19937& random, size_t n) {
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

TEST(PrefixHash, NoBytesHashAsTheEmptyValue) {
  PrefixHash hash;
  EXPECT_EQ(hash.value(), PrefixHash::kEmpty);
  hash.add("", 0);
  EXPECT_EQ(hash.value(), PrefixHash::kEmpty);
  // One zero byte leaves the accumulator and the tail as they were; only the length, 1 instead of
  // 0, tells it from no bytes.
  EXPECT_NE(hash_of(std::string(1, '\0')), PrefixHash::kEmpty);
}

TEST(PrefixHash, KeepsTheValuesThatJournalsHold) {
  // A journal written by an earlier run is resumed by a later one: the
  // values must never change.
  std::string bytes;
  for (int i = 0; i < 300; ++i) bytes += static_cast<char>(i * 37 + 11);
  // The lengths stand on both sides of a word's end, and from 64 on they reach the loop of eight
  // words a turn: 299 is four turns, five single words and three bytes left over.
  const struct {
    size_t length;
    uint64_t value;
  } cases[] = {
      {0, 0x3ea712d6f4124a36ull},   {1, 0xe501518bfc697b6cull},
      {7, 0x244b1daadc0c1f31ull},   {8, 0x3aa282878e837db4ull},
      {9, 0xbfb1c5b3f6a99397ull},   {15, 0x5c47e738b98fdda4ull},
      {16, 0x2c01cc723bcf8359ull},  {31, 0x0cfc894d68bc3482ull},
      {32, 0x927272d83786cb0bull},  {33, 0x08ba5919a29574ffull},
      {64, 0x4a973690b4a7bffaull},  {299, 0x19512584386c9eedull},
      {300, 0x943ec473d6179311ull},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(hash_of(bytes.substr(0, c.length)), c.value) << c.length;
  }
}

TEST(PrefixHash, TheValueDoesNotDependOnHowTheBytesAreSplit) {
  std::mt19937 random(7);
  for (size_t size : {1u, 7u, 8u, 9u, 63u, 200u}) {
    std::string bytes = random_bytes(random, size);
    uint64_t whole = hash_of(bytes);
    for (int trial = 0; trial < 50; ++trial) {
      PrefixHash pieces;
      size_t at = 0;
      while (at < size) {
        // A piece has 0 to 44 bytes, so empty ones occur and none is long enough for the loop of
        // eight words, which the undivided 200 bytes do enter.
        size_t piece = std::min<size_t>(random() % 45, size - at);
        pieces.add(bytes.data() + at, piece);
        at += piece;
      }
      ASSERT_EQ(pieces.value(), whole) << "size " << size;
    }
  }
}

TEST(PrefixHash, OneFlippedBitAnywhereChangesTheValue) {
  std::mt19937 random(11);
  for (size_t size : {1u, 5u, 8u, 13u, 40u}) {
    std::string bytes = random_bytes(random, size);
    uint64_t original = hash_of(bytes);
    for (size_t bit = 0; bit < size * 8; ++bit) {
      std::string changed = bytes;
      changed[bit / 8] = static_cast<char>(changed[bit / 8] ^ (1 << bit % 8));
      // Inputs of one length that differ in a single word cannot collide, so no choice of seed
      // could make this fail by chance.
      ASSERT_NE(hash_of(changed), original)
          << "size " << size << " bit " << bit;
    }
  }
}

TEST(PrefixHash, TrailingZeroBytesChangeTheValue) {
  // A partial last word is padded with zeros: the length keeps it apart.
  std::string bytes = "abc";
  uint64_t before = hash_of(bytes);
  // The length runs from 4 to 12, past 8, where the padded tail becomes a whole word.
  for (int extra = 1; extra <= 9; ++extra) {
    bytes += '\0';
    EXPECT_NE(hash_of(bytes), before) << extra;
    before = hash_of(bytes);
  }
}

}  // namespace
}  // namespace merger
