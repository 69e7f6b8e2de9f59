// Wrappers that hand every call to an inner file system or file, so that a
// wrapper which watches or changes a few calls overrides only those and
// stays right when the interface gains a call: the new call is forwarded
// here, once, not left to its default in each wrapper.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/dos/file_system.h"

namespace dos {

// Owns the inner file, which goes with the wrapper.
class ForwardingFile : public File {
 public:
  explicit ForwardingFile(std::unique_ptr<File> inner)
      : inner_(std::move(inner)) {}

  Status read(void* buf, size_t n, size_t* got) override {
    return inner_->read(buf, n, got);
  }
  Status write(const void* buf, size_t n) override {
    return inner_->write(buf, n);
  }
  Status seek(int64_t offset, Whence whence) override {
    return inner_->seek(offset, whence);
  }
  int64_t tell() const override { return inner_->tell(); }
  // Forwarded rather than left to File's defaults, which would seek this
  // file and so miss a quicker way that the inner file has.
  Status size(int64_t* bytes) override { return inner_->size(bytes); }
  Status read_at(int64_t offset, void* buf, size_t n, size_t* got) override {
    return inner_->read_at(offset, buf, n, got);
  }
  Status truncate(int64_t len) override { return inner_->truncate(len); }
  Status sync() override { return inner_->sync(); }
  Status close() override { return inner_->close(); }

 protected:
  File& inner() { return *inner_; }
  const File& inner() const { return *inner_; }

 private:
  std::unique_ptr<File> inner_;
};

// Files opened through it are the inner file system's own, unwrapped; a
// wrapper that watches them overrides open.
class ForwardingFileSystem : public FileSystem {
 public:
  // inner must outlive this object.
  explicit ForwardingFileSystem(FileSystem& inner) : inner_(inner) {}

  Status open(const std::string& path, OpenMode mode,
              std::unique_ptr<File>* file) override {
    return inner_.open(path, mode, file);
  }
  Status remove(const std::string& path) override {
    return inner_.remove(path);
  }
  Status rename(const std::string& from, const std::string& to) override {
    return inner_.rename(from, to);
  }
  bool exists(const std::string& path) override { return inner_.exists(path); }
  Status find(const std::string& pattern,
              std::vector<FoundFile>* found) override {
    return inner_.find(pattern, found);
  }
  bool infer_drive(const std::string& found_in,
                   const std::string& named_dir) override {
    return inner_.infer_drive(found_in, named_dir);
  }
  std::string unmapped_path() const override { return inner_.unmapped_path(); }
  std::optional<DriveMapping> guessed_directory() const override {
    return inner_.guessed_directory();
  }
  Status host_directory(const std::string& dos_dir,
                        std::string* host_path) override {
    return inner_.host_directory(dos_dir, host_path);
  }
  Status directory_identity(const std::string& dos_dir,
                            DirectoryIdentity* identity) override {
    return inner_.directory_identity(dos_dir, identity);
  }
  Status sync_directory(const std::string& dos_dir) override {
    return inner_.sync_directory(dos_dir);
  }

 protected:
  FileSystem& inner() const { return inner_; }

 private:
  FileSystem& inner_;
};

}  // namespace dos
