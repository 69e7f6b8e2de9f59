// The files under a few host directories, held in memory: read from the
// disk before a run, built by the crash model for a moment of the run, and
// written back into the same directories for the next run.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

struct DiskImage {
  std::set<std::string> directories;         // host paths, the roots too
  std::map<std::string, std::string> files;  // host path to bytes

  bool operator==(const DiskImage& o) const {
    return directories == o.directories && files == o.files;
  }
  bool operator!=(const DiskImage& o) const { return !(*this == o); }
};

// Every directory and regular file under the roots (host directories
// without a trailing "/"). Throws std::runtime_error when one cannot be
// read.
DiskImage read_image(const std::vector<std::string>& roots);

// Empties each root, which stays itself so that it keeps its identity,
// then makes the image's directories and files. Throws std::runtime_error
// when the host refuses.
void write_image(const DiskImage& image, const std::vector<std::string>& roots);

// Host paths shortened for messages: a path under a root begins with the
// root's label instead ("data/ARCHER.M").
class PathNames {
 public:
  void add(const std::string& root, const std::string& label) {
    roots_.emplace_back(root, label);
  }
  std::string operator()(const std::string& path) const;

 private:
  std::vector<std::pair<std::string, std::string>> roots_;
};

// The paths whose presence or bytes differ between two images, in words,
// or empty when they are the same.
std::string image_difference(const DiskImage& expected, const DiskImage& got,
                             const PathNames& names);

}  // namespace test_support
