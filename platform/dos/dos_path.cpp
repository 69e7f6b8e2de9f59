#include "platform/dos/dos_path.h"

#include <dirent.h>
#include <limits.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>

#include "platform/dos/dos_name.h"

namespace dos {

namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

std::vector<std::string> split_components(const std::string& text,
                                          bool (*separator)(char)) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : text) {
    if (separator(c)) {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

bool is_host_separator(char c) { return c == '/'; }

std::string with_trailing_slash(const std::string& dir) {
  if (!dir.empty() && dir.back() == '/') return dir;
  return dir + "/";
}

// Applies "." and ".." to the components; ".." at the root stays there.
std::vector<std::string> apply_dots(const std::vector<std::string>& parts) {
  std::vector<std::string> out;
  for (const std::string& part : parts) {
    if (part == ".") continue;
    if (part == "..") {
      if (!out.empty()) out.pop_back();
      continue;
    }
    out.push_back(part);
  }
  return out;
}

bool too_long(const std::string& host_path, const std::string& component) {
  return component.size() > NAME_MAX || host_path.size() >= PATH_MAX;
}

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

// Finds name in the host directory dir: the exact entry when it exists,
// else the entry equal to it ignoring case, the first in byte order among
// several. Returns the host name, or the empty text with errno set: ENOENT
// when dir has no such entry, ENOTDIR when dir itself is missing (a drive
// or current directory that is not there).
std::string find_entry(const std::string& dir, const std::string& name) {
  struct stat st;
  if (lstat((dir + name).c_str(), &st) == 0) return name;
  if (errno != ENOENT) return "";
  std::unique_ptr<DIR, DirCloser> handle(opendir(dir.c_str()));
  if (!handle) {
    if (errno == ENOENT) errno = ENOTDIR;
    return "";
  }
  std::string best;
  while (dirent* entry = readdir(handle.get())) {
    std::string candidate = entry->d_name;
    if (equal_ignoring_case(candidate, name) &&
        (best.empty() || candidate < best)) {
      best = candidate;
    }
  }
  errno = ENOENT;
  return best;
}

Status resolve(const DosPath& path, size_t directories, LastComponent last,
               std::string* host_path) {
  std::string current = path.root;
  for (size_t i = 0; i < path.components.size(); ++i) {
    const std::string& component = path.components[i];
    bool is_directory = i < directories;
    if (too_long(current + component, component)) {
      return Status::Error(kPathNotFound);
    }
    std::string found = find_entry(current, component);
    if (found.empty()) {
      int err = errno;
      if (err == ENOENT) {
        if (is_directory) return Status::Error(kPathNotFound);
        if (last == LastComponent::kMustExist) {
          return Status::Error(kFileNotFound);
        }
        *host_path = current + component;
        return Status::Ok();
      }
      return Status::Error(dos_error_from_errno(err));
    }
    current += found;
    if (is_directory) {
      struct stat st;
      if (stat(current.c_str(), &st) != 0) {
        return Status::Error(errno == ENOENT ? kPathNotFound
                                             : dos_error_from_errno(errno));
      }
      if (!S_ISDIR(st.st_mode)) return Status::Error(kPathNotFound);
      current += "/";
    }
  }
  *host_path = current;
  return Status::Ok();
}

}  // namespace

DriveMap parse_drive_map(const std::string& text) {
  DriveMap drives;
  auto semicolon = [](char c) { return c == ';'; };
  for (const std::string& entry : split_components(text, +semicolon)) {
    if (entry.size() < 3 || entry[1] != '=') continue;
    char letter = dos_upper(entry.substr(0, 1))[0];
    if (letter < 'A' || letter > 'Z') continue;
    drives[letter] = entry.substr(2);
  }
  return drives;
}

Status parse_dos_path(const std::string& path, const std::string& current_dir,
                      const DriveMap& drives, DosPath* out) {
  std::string rest = path;
  std::vector<std::string> parts;
  if (rest.size() >= 2 && rest[1] == ':') {
    char letter = dos_upper(rest.substr(0, 1))[0];
    auto drive = drives.find(letter);
    if (drive == drives.end()) return Status::Error(kInvalidDrive);
    out->root = with_trailing_slash(drive->second);
    rest = rest.substr(2);
  } else if (!rest.empty() && is_separator(rest[0])) {
    out->root = "/";
  } else {
    out->root = "/";
    parts = split_components(current_dir, is_host_separator);
  }
  for (const std::string& part : split_components(rest, is_separator)) {
    parts.push_back(part);
  }
  out->components = apply_dots(parts);
  return Status::Ok();
}

Status resolve_host_path(const DosPath& path, LastComponent last,
                         std::string* host_path) {
  size_t directories = path.components.empty() ? 0 : path.components.size() - 1;
  return resolve(path, directories, last, host_path);
}

Status resolve_host_directory(const DosPath& path, std::string* host_path) {
  return resolve(path, path.components.size(), LastComponent::kMustExist,
                 host_path);
}

}  // namespace dos
