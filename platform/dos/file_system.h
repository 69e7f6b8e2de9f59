// The DOS file services as the programs see them: DOS paths, DOS error
// numbers, bytes in and out with no conversion of any kind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/drive_map.h"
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

// Which directory a DOS directory is on the host, however it was reached:
// through a link, another spelling or another drive mapping.
struct DirectoryIdentity {
  std::string resolved_path;  // absolute, every link resolved, no trailing "/"
  uint64_t device = 0;
  uint64_t inode = 0;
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

  // Maps named_dir, a DOS directory on a drive that no mapping reaches (as
  // a data directory that a parameter file names), judged from found_in,
  // the DOS directory the parameter file was read from: when the host
  // directory of found_in ends in the names of named_dir, the drive's root
  // is the host directory that holds them (see infer_drive_root); otherwise
  // named_dir itself, with what lies below it and nothing else of its
  // drive, is taken to be that host directory (a copied data directory
  // holds its own parameter file), and guessed_directory tells of it. True
  // when a mapping was added; a directory that a mapping reaches already is
  // left alone.
  virtual bool infer_drive(const std::string& found_in,
                           const std::string& named_dir) {
    (void)found_in;
    (void)named_dir;
    return false;
  }
  // The DOS path first named while no mapping held it (DOS error 15), or
  // empty.
  virtual std::string unmapped_path() const { return ""; }
  // The directory that infer_drive took to be the folder of the parameter
  // file on a guess, its host directory without a trailing "/"; nothing
  // when it made no guess.
  virtual std::optional<DriveMapping> guessed_directory() const {
    return std::nullopt;
  }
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
  // The identity of a DOS directory ("" is the current one). A file system
  // with no host directories says the path is not found.
  virtual Status directory_identity(const std::string& dos_dir,
                                    DirectoryIdentity* identity) {
    (void)dos_dir;
    *identity = DirectoryIdentity();
    return Status::Error(kPathNotFound);
  }
  // Forces the names made, renamed and removed in a DOS directory ("" is the
  // current one) to the disk: a file's own sync keeps its bytes, not its
  // name. A file system without a disk has nothing to do.
  virtual Status sync_directory(const std::string& dos_dir) {
    (void)dos_dir;
    return Status::Ok();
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
