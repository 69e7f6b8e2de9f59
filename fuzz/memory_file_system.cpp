/*
 * Keeps whole files as shared byte strings in a map and hands out handles that read and write
 * those strings directly. Opening looks up the upper-cased path and gives the handle a share of
 * the bytes, so a write is seen at once by other handles on the same file. Replacing, removing or
 * renaming a file changes only the map: a handle already open keeps the bytes it was opened with.
 */
#include "fuzz/memory_file_system.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace fuzz {

namespace {

// Names that differ only in the case of ASCII letters must meet in one entry, so each lookup and
// insertion goes through here.
std::string key_of(const std::string& path) {
  std::string key = path;
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

// An open file shares its bytes with the file system, so what one handle
// writes the next open sees.
class MemoryFile : public dos::File {
 public:
  MemoryFile(std::shared_ptr<std::string> bytes, bool readable, bool writable)
      : bytes_(std::move(bytes)), readable_(readable), writable_(writable) {}

  dos::Status read(void* buf, size_t n, size_t* got) override {
    *got = 0;
    if (closed_ || !readable_) return dos::Status::Error(dos::kInvalidHandle);
    // At or past the end the read succeeds with *got = 0, which is how a caller learns of the end
    // of the file.
    if (pos_ < static_cast<int64_t>(bytes_->size())) {
      *got = std::min(n, bytes_->size() - static_cast<size_t>(pos_));
      std::memcpy(buf, bytes_->data() + pos_, *got);
      pos_ += static_cast<int64_t>(*got);
    }
    return dos::Status::Ok();
  }

  dos::Status write(const void* buf, size_t n) override {
    if (closed_ || !writable_) return dos::Status::Error(dos::kInvalidHandle);
    size_t at = static_cast<size_t>(pos_);
    // A write beyond the end first grows the file with zero bytes: at position 5 of a 3-byte file,
    // writing 2 bytes makes it 7 long, with bytes 3 and 4 zero.
    if (bytes_->size() < at + n) bytes_->resize(at + n);
    std::memcpy(bytes_->data() + at, buf, n);
    pos_ += static_cast<int64_t>(n);
    return dos::Status::Ok();
  }

  dos::Status seek(int64_t offset, dos::Whence whence) override {
    if (closed_) return dos::Status::Error(dos::kInvalidHandle);
    int64_t base = whence == dos::Whence::kSet       ? 0
                   : whence == dos::Whence::kCurrent ? pos_
                                                     : static_cast<int64_t>(bytes_->size());
    // A target before the start is refused and leaves the position as it was; one past the end is
    // accepted.
    if (base + offset < 0) return dos::Status::Error(dos::kGeneralFailure);
    pos_ = base + offset;
    return dos::Status::Ok();
  }

  int64_t tell() const override { return pos_; }

  dos::Status truncate(int64_t len) override {
    if (closed_ || !writable_ || len < 0)
      return dos::Status::Error(dos::kInvalidHandle);
    // The position stays where it was, even if it now lies past the end. A longer length pads with
    // zero bytes.
    bytes_->resize(static_cast<size_t>(len));
    return dos::Status::Ok();
  }

  dos::Status sync() override {
    return closed_ ? dos::Status::Error(dos::kInvalidHandle) : dos::Status::Ok();
  }

  dos::Status close() override {
    closed_ = true;
    return dos::Status::Ok();
  }

 private:
  std::shared_ptr<std::string> bytes_;
  bool readable_;
  bool writable_;
  int64_t pos_ = 0;
  bool closed_ = false;
};

}  // namespace

void MemoryFileSystem::put(const std::string& path, std::string bytes) {
  files_[key_of(path)] = std::make_shared<std::string>(std::move(bytes));
}

dos::Status MemoryFileSystem::open(const std::string& path, dos::OpenMode mode,
                                   std::unique_ptr<dos::File>* file) {
  std::string key = key_of(path);
  auto it = files_.find(key);
  if (mode == dos::OpenMode::kCreate) {
    auto bytes = std::make_shared<std::string>();
    // A fresh string replaces the old entry instead of clearing it, so handles open on the former
    // file are not disturbed. The new handle can only write; reading takes another open.
    files_[key] = bytes;
    *file = std::make_unique<MemoryFile>(bytes, false, true);
    return dos::Status::Ok();
  }
  if (it == files_.end()) return dos::Status::Error(dos::kFileNotFound);
  *file = std::make_unique<MemoryFile>(it->second, true,
                                       mode == dos::OpenMode::kUpdate);
  return dos::Status::Ok();
}

dos::Status MemoryFileSystem::remove(const std::string& path) {
  return files_.erase(key_of(path)) ? dos::Status::Ok()
                                    : dos::Status::Error(dos::kFileNotFound);
}

dos::Status MemoryFileSystem::rename(const std::string& from,
                                     const std::string& to) {
  auto it = files_.find(key_of(from));
  if (it == files_.end()) return dos::Status::Error(dos::kFileNotFound);
  // This share keeps the bytes alive across the erase. A file already under the new name is
  // replaced, and renaming a file to its own name leaves it in place.
  auto bytes = it->second;
  files_.erase(it);
  files_[key_of(to)] = bytes;
  return dos::Status::Ok();
}

bool MemoryFileSystem::exists(const std::string& path) {
  return files_.count(key_of(path)) != 0;
}

dos::Status MemoryFileSystem::find(const std::string&,
                                   std::vector<dos::FoundFile>* found) {
  found->clear();
  return dos::Status::Error(dos::kNoMoreFiles);
}

}  // namespace fuzz
