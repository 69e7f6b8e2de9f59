/*
 * Moves directory trees between the disk and a DiskImage, and puts the differences between two
 * images into words. An image is keyed by full host path strings, so it can go back only to the
 * places its paths name. In write_image the roots decide what is emptied, while the image alone
 * decides what is made. image_difference works on the two images in memory and does not look at
 * the disk.
 */
#include "testing/disk_image.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace test_support {

namespace {

namespace fs = std::filesystem;

std::string read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in),
                     std::istreambuf_iterator<char>());
}

void write_bytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the stream's buffer, so a write that fails only at that point still sets the
  // state tested below.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

DiskImage read_image(const std::vector<std::string>& roots) {
  DiskImage image;
  for (const std::string& root : roots) {
    // The iterator yields only what lies below the root, so the root is added by hand; an empty
    // root still appears in the image.
    image.directories.insert(root);
    for (const fs::directory_entry& entry :
         fs::recursive_directory_iterator(root)) {
      const std::string path = entry.path().string();
      if (entry.is_directory()) {
        image.directories.insert(path);
      } else if (entry.is_regular_file()) {
        image.files[path] = read_bytes(path);
      }
    }
  }
  return image;
}

void write_image(const DiskImage& image,
                 const std::vector<std::string>& roots) {
  for (const std::string& root : roots) {
    for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
      fs::remove_all(entry.path());
    }
  }
  // Directories come first because opening a file for writing does not make its parent.
  // create_directories also accepts a directory that is already there, as the roots are.
  for (const std::string& dir : image.directories) fs::create_directories(dir);
  for (const auto& [path, bytes] : image.files) write_bytes(path, bytes);
}

std::string PathNames::operator()(const std::string& path) const {
  for (const auto& [root, label] : roots_) {
    // The root must be followed by a slash or the end of the path: root "/t/a" matches "/t/a/x"
    // but not "/t/ab". Roots are tried in the order they were added, and the first match wins.
    if (path.compare(0, root.size(), root) == 0 &&
        (path.size() == root.size() || path[root.size()] == '/')) {
      return label + path.substr(root.size());
    }
  }
  return path;
}

std::string image_difference(const DiskImage& expected, const DiskImage& got,
                             const PathNames& names) {
  std::string text;
  auto note = [&](const std::string& path, const std::string& what) {
    text += (text.empty() ? "" : "; ") + names(path) + " " + what;
  };
  for (const std::string& dir : expected.directories) {
    if (!got.directories.count(dir)) note(dir, "(a directory) is missing");
  }
  for (const std::string& dir : got.directories) {
    if (!expected.directories.count(dir)) note(dir, "(a directory) is extra");
  }
  for (const auto& [path, bytes] : expected.files) {
    auto it = got.files.find(path);
    if (it == got.files.end()) {
      note(path, "is missing");
    } else if (it->second != bytes) {
      // Contents of equal length can differ too, so both numbers in the message may be the same.
      note(path, "differs (" + std::to_string(it->second.size()) + " bytes, " +
                     std::to_string(bytes.size()) + " expected)");
    }
  }
  for (const auto& entry : got.files) {
    if (!expected.files.count(entry.first)) note(entry.first, "is extra");
  }
  return text;
}

}  // namespace test_support
