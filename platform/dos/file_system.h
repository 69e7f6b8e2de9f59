// The DOS file services as the programs see them: DOS paths, DOS error
// numbers, bytes in and out with no conversion of any kind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos/status.h"

namespace dos {

enum class OpenMode {
  kRead,    // existing file, read only ("rb")
  kCreate,  // create or truncate, write only ("wb")
  kUpdate,  // existing file, read and write, positioned at 0 ("r+b")
};

enum class Whence { kSet, kCurrent, kEnd };

// An open file. Every call reports its own failure; a failed call leaves the
// position where it was unless said otherwise.
class File {
 public:
  virtual ~File() = default;

  // Reads up to n bytes; *got is the number read (0 at end of file).
  virtual Status read(void* buf, size_t n, size_t* got) = 0;
  // Writes all n bytes or fails.
  virtual Status write(const void* buf, size_t n) = 0;
  virtual Status seek(int64_t offset, Whence whence) = 0;
  virtual int64_t tell() const = 0;
  // The file's length in bytes. The default seeks to the end and back.
  virtual Status size(int64_t* bytes);
  // Reads up to n bytes from offset on, as read does, without moving the
  // position. The default seeks there and back.
  virtual Status read_at(int64_t offset, void* buf, size_t n, size_t* got);
  // Cuts the file to len bytes; the position is not moved.
  virtual Status truncate(int64_t len) = 0;
  // Forces the written bytes to the disk.
  virtual Status sync() = 0;
  // Closes the file; later calls fail with error 6. Closing twice is harmless.
  virtual Status close() = 0;
};

// One directory entry found by find_first / find_next.
struct FoundFile {
  std::string name;  // upper-cased 8.3 name, no directory
  int64_t size = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Whatever *file held is let go first. No file on failure.
  virtual Status open(const std::string& path, OpenMode mode,
                      std::unique_ptr<File>* file) = 0;
  virtual Status remove(const std::string& path) = 0;
  // Renames a file; an existing target is replaced in one step.
  virtual Status rename(const std::string& from, const std::string& to) = 0;
  // True when the path names an existing regular file.
  virtual bool exists(const std::string& path) = 0;
  // Every regular file whose DOS name matches the wildcard pattern of the
  // last path component, in the order the directory gives them; the
  // directory part has no wildcards. An empty list is error 18 (no more
  // files) when the directory exists, 3 when it does not.
  virtual Status find(const std::string& pattern,
                      std::vector<FoundFile>* found) = 0;

  // Maps the drive of named_dir, a DOS directory on a drive that no mapping
  // gives (as a data directory that a parameter file names), to the host
  // directory that stands for its root, judged from found_in, the DOS
  // directory the parameter file was read from (see infer_drive_root).
  // True when a drive was mapped; a drive mapped already is left alone.
  virtual bool infer_drive(const std::string& found_in,
                           const std::string& named_dir) {
    (void)found_in;
    (void)named_dir;
    return false;
  }
  // The first drive letter that a path named while it was not mapped (DOS
  // error 15), or 0.
  virtual char unmapped_drive() const { return 0; }
  // The absolute host path of a DOS directory ("" is the current one), as
  // opens find it, drives inferred included, without a trailing "/": for
  // state a program keeps about a directory outside it. A file system with
  // no host paths says the path is not found.
  virtual Status host_directory(const std::string& dos_dir,
                                std::string* host_path) {
    (void)dos_dir;
    host_path->clear();
    return Status::Error(kPathNotFound);
  }
};

// Directory search the DOS way: find_first, then find_next until it fails.
class DirectorySearch {
 public:
  explicit DirectorySearch(FileSystem& fs) : fs_(fs) {}
  Status find_first(const std::string& pattern, FoundFile* out);
  Status find_next(FoundFile* out);

 private:
  FileSystem& fs_;
  std::vector<FoundFile> found_;
  size_t next_ = 0;
};

}  // namespace dos
