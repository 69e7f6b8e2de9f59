// A state file kept in memory: what is appended lands in a string, and each
// append call is counted.
#pragma once

#include <string>

#include "platform/state_store.h"

namespace test_support {

class MemoryAppender : public platform::StateAppender {
 public:
  explicit MemoryAppender(std::string* bytes, int* appends = nullptr)
      : bytes_(bytes), appends_(appends) {}
  dos::Status append(const void* data, size_t n) override {
    bytes_->append(static_cast<const char*>(data), n);
    if (appends_) ++*appends_;
    return dos::Status::Ok();
  }
  dos::Status sync() override { return dos::Status::Ok(); }

 private:
  std::string* bytes_;
  int* appends_;
};

}  // namespace test_support
