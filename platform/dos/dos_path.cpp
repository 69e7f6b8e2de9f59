/*
 * Turns a DOS path into a host path in two stages. parse_dos_path works on text alone, choosing a
 * host root and the components below it; resolve then walks those components, asking the
 * DirectoryCache for the real name of each and appending it to a growing host directory. The
 * resolve_* functions at the end differ in how many components must be directories and in what a
 * missing last one means. Lookups report failure through an empty name and errno, which is turned
 * into a DOS error.
 */
#include "platform/dos/dos_path.h"

#include <limits.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/dos/dos_name.h"

namespace dos {

namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

// Parts are stored only when not empty, so leading, trailing and doubled separators vanish:
// "SUB\\FOO.TXT" with two backslashes still gives SUB and FOO.TXT.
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

// PATH_MAX counts the terminating null, so a combined length equal to it is already too long,
// hence ">=". NAME_MAX does not count it, hence ">". The sum needs no extra separator because dir
// ends in "/".
bool too_long(const std::string& dir, const std::string& component) {
  return component.size() > NAME_MAX ||
         dir.size() + component.size() >= PATH_MAX;
}

// The last component of a path, in the host directory dir that the
// components before it led to (exact tells whether they all were held under
// the names the path gives).
Status resolve_last(const std::string& dir, const std::string& component,
                    bool exact, size_t watch_end, LastComponent last,
                    DirectoryCache& cache, HostPath* out) {
  if (too_long(dir, component)) return Status::Error(kPathNotFound);
  std::string found = cache.find_entry(dir, component);
  if (found.empty()) {
    // Read errno before anything else can change it. Only ENOENT means the name is absent; other
    // failures, such as an unreadable directory, are reported even for kMayBeNew.
    int err = errno;
    if (err != ENOENT) return Status::Error(dos_error_from_errno(err));
    if (last == LastComponent::kMustExist) return Status::Error(kFileNotFound);
    *out = HostPath{dir, component, false, exact, watch_end};
    return Status::Ok();
  }
  exact = exact && found == component;
  *out = HostPath{dir, std::move(found), true, exact, watch_end};
  return Status::Ok();
}

// The first "directories" components must be directories; the one after them, if there is one,
// goes to resolve_last. With no components, or when all are directories, the loop ends normally
// and out gets an empty name. On an error out is not written.
Status resolve(const DosPath& path, size_t directories, LastComponent last,
               DirectoryCache& cache, HostPath* out) {
  std::string current = path.root;
  bool exact = true;
  size_t watch_end = 0;
  for (size_t i = 0; i < path.components.size(); ++i) {
    const std::string& component = path.components[i];
    if (i >= directories) {
      return resolve_last(current, component, exact, watch_end, last, cache,
                          out);
    }
    if (too_long(current, component)) return Status::Error(kPathNotFound);
    bool plain_directory = false;
    std::string found = cache.find_entry(current, component, &plain_directory);
    if (found.empty()) {
      int err = errno;
      if (err == ENOENT) return Status::Error(kPathNotFound);
      return Status::Error(dos_error_from_errno(err));
    }
    // Taken before found is appended, so the length covers the directory that was searched. With
    // MAIL held as "Mail" in "/work/", watch_end is 6, the length of "/work/". A later mismatch
    // overwrites it with a longer length; exact stays false once cleared.
    if (found != component) {
      exact = false;
      watch_end = current.size();
    }
    current += found;
    // A link, or anything not seen as a directory, is followed.
    if (!plain_directory) {
      struct stat st;
      if (stat(current.c_str(), &st) != 0) {
        return Status::Error(errno == ENOENT ? kPathNotFound
                                             : dos_error_from_errno(errno));
      }
      if (!S_ISDIR(st.st_mode)) return Status::Error(kPathNotFound);
    }
    current += "/";
  }
  *out = HostPath{current, "", true, exact, watch_end};
  return Status::Ok();
}

}  // namespace

// The pointer at stands one past the character tested, so its offset is the result: "C:\TAPCIS\X"
// gives 10 and "q:X" gives 2.
size_t last_component_start(const std::string& path) {
  const char* begin = path.data();
  for (const char* at = begin + path.size(); at != begin; --at) {
    if (is_separator(at[-1])) return static_cast<size_t>(at - begin);
  }
  return path.size() >= 2 && path[1] == ':' ? 2 : 0;
}

Status parse_dos_path(const std::string& path, const std::string& current_dir,
                      const DriveMap& drives, DosPath* out) {
  std::string rest = path;
  std::vector<std::string> parts;
  // A drive has no current directory of its own here: "C:X" and "C:\X" both start at the mapped
  // root. Dots are applied before the lookup, so "C:\TAPCIS\MAIL\..\X" is not caught by an entry
  // for C:\TAPCIS\MAIL.
  if (rest.size() >= 2 && rest[1] == ':') {
    char letter = dos_upper(rest.substr(0, 1))[0];
    // The names are needed whole to find the entry that holds them.
    parts = apply_dots(split_components(rest.substr(2), is_separator));
    const DriveMapping* drive = drives.find(letter, parts);
    if (drive == nullptr) return Status::Error(kInvalidDrive);
    out->root = with_trailing_slash(drive->host_dir);
    // find returns an entry whose dirs begin parts, so this range lies within parts. The entry's
    // host_dir already stands for those names.
    parts.erase(parts.begin(), parts.begin() + long(drive->dirs.size()));
    rest.clear();
  } else if (!rest.empty() && is_separator(rest[0])) {
    out->root = "/";
  } else {
    out->root = "/";
    // Split at "/" only, since a backslash can be part of a host file name.
    parts = split_components(current_dir, is_host_separator);
  }
  for (const std::string& part : split_components(rest, is_separator)) {
    parts.push_back(part);
  }
  // On a drive path this changes nothing. On a relative path it lets ".." consume current_dir:
  // "..\X" in /work/data gives work, X.
  out->components = apply_dots(parts);
  return Status::Ok();
}

Status resolve_host_path(const DosPath& path, LastComponent last,
                         DirectoryCache& cache, HostPath* out) {
  size_t directories = path.components.empty() ? 0 : path.components.size() - 1;
  return resolve(path, directories, last, cache, out);
}

Status resolve_in_directory(const std::string& dir, const std::string& name,
                            LastComponent last, DirectoryCache& cache,
                            HostPath* out) {
  return resolve_last(dir, name, true, 0, last, cache, out);
}

Status resolve_host_directory(const DosPath& path, DirectoryCache& cache,
                              std::string* host_path, bool* exact,
                              size_t* watch_end) {
  HostPath resolved;
  // Counting every component as a directory means resolve_last is not reached, so kMustExist has
  // no effect here. The outputs are set only on success.
  Status status = resolve(path, path.components.size(),
                          LastComponent::kMustExist, cache, &resolved);
  if (status.ok()) *host_path = resolved.dir;
  if (status.ok() && exact) *exact = resolved.exact;
  if (status.ok() && watch_end) *watch_end = resolved.dir_watch_end;
  return status;
}

}  // namespace dos
