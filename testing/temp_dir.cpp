/*
 * Manages a scratch directory tree for tests through POSIX calls and file streams. The constructor
 * fixes root_, and the other methods resolve the names they get beneath it. Writing a file does
 * not create its folder, so make_dir has to come first for nested names. On destruction owned_
 * decides whether the tree is deleted.
 */
#include "testing/temp_dir.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace test_support {

namespace {

// Reads errno, so call it before anything else can overwrite the failed call's value.
[[noreturn]] void fail(const std::string& what, const std::string& path) {
  throw std::runtime_error(what + " " + path + ": " + std::strerror(errno));
}

// Returns an empty list when the directory cannot be opened. Leaving out "." and ".." keeps
// remove_tree from climbing out of the tree.
std::vector<std::string> entries_of(const std::string& dir) {
  std::vector<std::string> names;
  DIR* handle = opendir(dir.c_str());
  if (handle == nullptr) return names;
  while (dirent* entry = readdir(handle)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(handle);
  return names;
}

void remove_tree(const std::string& path) {
  struct stat st;
  // lstat does not follow symbolic links, so a link is unlinked itself and its target stays
  // untouched.
  if (lstat(path.c_str(), &st) != 0) return;
  if (S_ISDIR(st.st_mode)) {
    // Tests may take permissions away; give them back so the tree can go.
    chmod(path.c_str(), 0700);
    for (const std::string& name : entries_of(path)) {
      remove_tree(path + "/" + name);
    }
    rmdir(path.c_str());
  } else {
    unlink(path.c_str());
  }
}

}  // namespace

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern =
      std::string(base != nullptr && *base != '\0' ? base : "/tmp") +
      "/dostest-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  // mkdtemp replaces the X characters in place, so it needs a writable, NUL-terminated buffer,
  // which then holds the real name.
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) fail("cannot make", pattern);
  root_ = buffer.data();
}

TempDir::TempDir(std::string existing_root)
    : root_(std::move(existing_root)), owned_(false) {}

TempDir::~TempDir() {
  if (owned_) remove_tree(root_);
}

std::string TempDir::path(const std::string& name) const {
  return root_ + "/" + name;
}

void TempDir::write_file(const std::string& name,
                         const std::string& bytes) const {
  std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing first flushes the buffered bytes, so a late write error also shows in the check below.
  out.close();
  if (!out) fail("cannot write", path(name));
}

std::string TempDir::read_file(const std::string& name) const {
  std::ifstream in(path(name), std::ios::binary);
  if (!in) fail("cannot read", path(name));
  return std::string(std::istreambuf_iterator<char>(in),
                     std::istreambuf_iterator<char>());
}

bool TempDir::exists(const std::string& name) const {
  struct stat st;
  return lstat(path(name).c_str(), &st) == 0;
}

void TempDir::make_dir(const std::string& name) const {
  std::string so_far = root_;
  size_t start = 0;
  // For "a/b" the first pass makes root_/a and sets start to 2; the second makes root_/a/b and
  // sets start to 4, past the size 3, which ends the loop.
  while (start <= name.size()) {
    size_t slash = name.find('/', start);
    if (slash == std::string::npos) slash = name.size();
    so_far += "/" + name.substr(start, slash - start);
    if (mkdir(so_far.c_str(), 0755) != 0 && errno != EEXIST) {
      fail("cannot make", so_far);
    }
    start = slash + 1;
  }
}

std::vector<std::string> TempDir::list() const {
  std::vector<std::string> names = entries_of(root_);
  std::sort(names.begin(), names.end());
  return names;
}

std::map<std::string, std::string> TempDir::files() const {
  std::map<std::string, std::string> files;
  for (const std::string& name : list()) {
    struct stat st;
    // stat follows links, so a link to a regular file is listed with its target's bytes.
    if (stat(path(name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
      files[name] = read_file(name);
    }
  }
  return files;
}

void TempDir::write_params_cis(const std::vector<std::string>& lines,
                               const std::string& folder) const {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  write_file(folder.empty() ? "PARAMS.CIS" : folder + "/PARAMS.CIS", text);
}

}  // namespace test_support
