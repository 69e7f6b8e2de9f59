// A running 64-bit FNV-1a hash over the bytes of a file from its start, so
// that "the file still begins with the bytes read before" can be checked
// later by hashing the same prefix again.
#pragma once

#include <cstddef>
#include <cstdint>

namespace merger {

class PrefixHash {
 public:
  static constexpr uint64_t kEmpty = 0xcbf29ce484222325ull;

  PrefixHash() = default;
  explicit PrefixHash(uint64_t state) : state_(state) {}

  void add(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
      state_ ^= p[i];
      state_ *= 0x100000001b3ull;
    }
  }
  uint64_t value() const { return state_; }

 private:
  uint64_t state_ = kEmpty;
};

}  // namespace merger
