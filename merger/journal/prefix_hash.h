// A running 64-bit hash over the bytes of a file from its start, so that
// "the file still begins with the bytes read before" can be checked later
// by hashing the same prefix again.
//
// The bytes go in as 8-byte words, each mixed into one accumulator by a step
// that is a bijection of the accumulator for a given word and of the word for
// a given accumulator: two inputs of the same length that differ in a single
// word always hash apart, and others with overwhelming probability. The
// bytes of a partial word wait until it is whole, so the value does not
// depend on how the bytes were split into add() calls. Not cryptographic.
#pragma once

#include <cstddef>
#include <cstdint>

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
    using prefix_hash_detail::step;
    const auto* p = static_cast<const unsigned char*>(data);
    size_t carried = static_cast<size_t>(length_ & 7);
    length_ += n;
    if (carried != 0) {
      size_t take = n < 8 - carried ? n : 8 - carried;
      tail_ |= low_bytes(p, take) << 8 * carried;
      p += take;
      n -= take;
      if (carried + take < 8) return;
      acc_ = step(acc_, tail_);
    }
    // Eight words a turn: the loop's own work is a fair part of a step.
    uint64_t acc = acc_;
    for (; n >= 64; p += 64, n -= 64) {
      for (int i = 0; i < 64; i += 8) acc = step(acc, word_at(p + i));
    }
    for (; n >= 8; p += 8, n -= 8) acc = step(acc, word_at(p));
    acc_ = acc;
    tail_ = low_bytes(p, n);
  }

  uint64_t value() const {
    return prefix_hash_detail::finish(acc_, tail_, length_);
  }

 private:
  // The word of 8 bytes, least significant first whatever the machine.
  static uint64_t word_at(const unsigned char* p) {
    return half_word_at(p) | half_word_at(p + 4) << 32;
  }
  static uint64_t half_word_at(const unsigned char* p) {
    return uint64_t{p[0]} | uint64_t{p[1]} << 8 | uint64_t{p[2]} << 16 |
           uint64_t{p[3]} << 24;
  }
  // The n bytes at p (n at most 8) as the low bytes of a word, zero above:
  // two words of four that may overlap, or the first, middle and last
  // byte of fewer.
  static uint64_t low_bytes(const unsigned char* p, size_t n) {
    if (n >= 4) return half_word_at(p) | half_word_at(p + n - 4) << 8 * (n - 4);
    if (n == 0) return 0;
    return uint64_t{p[0]} | uint64_t{p[n / 2]} << 8 * (n / 2) |
           uint64_t{p[n - 1]} << 8 * (n - 1);
  }

  uint64_t acc_ = prefix_hash_detail::kSeed;
  uint64_t length_ = 0;
  // The last length_ % 8 bytes, as the low bytes of a word (zero above).
  uint64_t tail_ = 0;
};

}  // namespace merger
