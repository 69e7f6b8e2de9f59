// A running 64-bit hash over the bytes of a file from its start, so that
// "the file still begins with the bytes read before" can be checked later
// by hashing the same prefix again.
//
// The bytes go in as 8-byte words, each mixed into one accumulator by a step
// that is a bijection of the accumulator for a given word and of the word for
// a given accumulator: two inputs of the same length that differ in a single
// word always hash apart, and others with overwhelming probability. The
// bytes of a partial word wait in a carry buffer, so the value does not
// depend on how the bytes were split into add() calls. Not cryptographic.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace merger {
namespace prefix_hash_detail {

constexpr uint64_t kSeed = 0x27d4eb2f165667c5ull;
constexpr uint64_t kWordFactor = 0xc2b2ae3d27d4eb4full;
constexpr uint64_t kStepFactor = 0x9e3779b185ebca87ull;

constexpr uint64_t rotate_left(uint64_t x, int bits) {
  return x << bits | x >> (64 - bits);
}

constexpr uint64_t step(uint64_t acc, uint64_t word) {
  return rotate_left(acc + word * kWordFactor, 31) * kStepFactor;
}

// The value of an accumulator after `length` bytes, the last length % 8 of
// them in `tail` (zero above them).
constexpr uint64_t finish(uint64_t acc, uint64_t tail, uint64_t length) {
  uint64_t h = step(step(acc, tail), length);
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  h ^= h >> 33;
  return h;
}

}  // namespace prefix_hash_detail

class PrefixHash {
 public:
  // The value of no bytes at all.
  static constexpr uint64_t kEmpty =
      prefix_hash_detail::finish(prefix_hash_detail::kSeed, 0, 0);

  void add(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    size_t carried = static_cast<size_t>(length_ & 7);
    length_ += n;
    if (carried != 0) {
      size_t take = n < 8 - carried ? n : 8 - carried;
      std::memcpy(carry_ + carried, p, take);
      p += take;
      n -= take;
      if (carried + take < 8) return;
      acc_ = prefix_hash_detail::step(acc_, word_at(carry_));
    }
    for (; n >= 8; p += 8, n -= 8) {
      acc_ = prefix_hash_detail::step(acc_, word_at(p));
    }
    std::memcpy(carry_, p, n);
  }

  uint64_t value() const {
    unsigned char tail[8] = {};
    std::memcpy(tail, carry_, static_cast<size_t>(length_ & 7));
    return prefix_hash_detail::finish(acc_, word_at(tail), length_);
  }

 private:
  // The word of 8 bytes, least significant first whatever the machine.
  static uint64_t word_at(const unsigned char* p) {
    uint64_t word = 0;
    for (int i = 7; i >= 0; --i) word = word << 8 | p[i];
    return word;
  }

  uint64_t acc_ = prefix_hash_detail::kSeed;
  uint64_t length_ = 0;
  unsigned char carry_[8] = {};
};

}  // namespace merger
