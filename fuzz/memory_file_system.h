// A file system held in memory: each file is a byte string under its
// upper-cased DOS path, so an input can be read through the same services
// as a disk file at no cost of disk access.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos/file_system.h"

namespace fuzz {

class MemoryFileSystem : public dos::FileSystem {
 public:
  // Puts a file in place, replacing one of the same name.
  void put(const std::string& path, std::string bytes);

  dos::Status open(const std::string& path, dos::OpenMode mode,
                   std::unique_ptr<dos::File>* file) override;
  dos::Status remove(const std::string& path) override;
  dos::Status rename(const std::string& from, const std::string& to) override;
  bool exists(const std::string& path) override;
  // Lists no directory: every search finds nothing.
  dos::Status find(const std::string& pattern,
                   std::vector<dos::FoundFile>* found) override;

 private:
  std::map<std::string, std::shared_ptr<std::string>> files_;
};

}  // namespace fuzz
