/*
 * Keeps the durable bytes, the live bytes and the changes between them for each file, and the same
 * with names for each directory, so that a crash state is the durable side with a chosen prefix of
 * the changes applied again. apply() changes the live side and lengthens the lists; a sync copies
 * live to durable and empties one list. Names and handles refer to files by their index in files_,
 * which is never shortened, so a file outlives renames and removals. crash_state() matches choices
 * by position, so they have to be made from the model as it stands, before another apply().
 */
#include "testing/crash_model.h"

#include <algorithm>
#include <stdexcept>

namespace test_support {

namespace {

// /d/F gives /d, and /F gives the empty string.
std::string parent_of(const std::string& path) {
  return path.substr(0, path.rfind('/'));
}

// For a truncate, offset is the new length and the data is ignored. n is passed apart from the
// data so that crash_state() can apply just the front of a write.
void apply_data(std::string& bytes, bool truncate, int64_t offset,
                const char* data, size_t n) {
  const size_t at = static_cast<size_t>(offset);
  if (truncate) {
    bytes.resize(at, '\0');
    return;
  }
  // A write past the end fills the gap with zero bytes: X at 5 in a file holding old gives old,
  // two zeros, X.
  if (bytes.size() < at + n) bytes.resize(at + n, '\0');
  bytes.replace(at, n, data, n);
}

void apply_name(std::map<std::string, int>& names, const NameChange& change) {
  switch (change.kind) {
    case NameChange::kMade:
      names[change.path] = change.file;
      break;
    case NameChange::kRenamed: {
      auto from = names.find(change.path);
      if (from == names.end()) break;
      // Copied before the erase ends the iterator. Assigning to the target then replaces the file
      // that held that name.
      const int file = from->second;
      names.erase(from);
      names[change.to] = file;
      break;
    }
    case NameChange::kRemoved:
      names.erase(change.path);
      break;
  }
}

}  // namespace

CrashModel::CrashModel(const DiskImage& durable)
    : directories_(durable.directories) {
  for (const std::string& dir : durable.directories) names_[dir];
  for (const auto& [path, bytes] : durable.files) {
    files_.push_back(File{path, bytes, bytes, {}, 0});
    Directory& dir = directory_of(path);
    dir.durable[path] = dir.live[path] = static_cast<int>(files_.size()) - 1;
  }
}

CrashModel::Directory& CrashModel::directory_of(const std::string& path) {
  const std::string dir = parent_of(path);
  directories_.insert(dir);
  return names_[dir];
}

int CrashModel::live_file(const std::string& path) {
  Directory& dir = directory_of(path);
  auto it = dir.live.find(path);
  if (it == dir.live.end()) {
    throw std::logic_error("the model holds no file " + path);
  }
  return it->second;
}

// Goes by handle, not path, so writes still find a file renamed or removed since it was opened.
// The reference holds only until kCreate grows files_.
CrashModel::File& CrashModel::open_file(int handle) {
  auto it = handles_.find(handle);
  if (it == handles_.end()) {
    throw std::logic_error("the model holds no open file " +
                           std::to_string(handle));
  }
  return files_[static_cast<size_t>(it->second)];
}

void CrashModel::change(File& file, DataChange data) {
  apply_data(file.live, data.truncate, data.offset, data.bytes.data(),
             data.bytes.size());
  // Set only for the first change after a sync, so it stays the number of the oldest one, by which
  // the choice order is sorted.
  if (file.unsynced.empty()) file.unsynced_since = applied_;
  file.unsynced.push_back(std::move(data));
}

void CrashModel::change(Directory& dir, NameChange name) {
  apply_name(dir.live, name);
  if (dir.unsynced.empty()) dir.unsynced_since = applied_;
  dir.unsynced.push_back(std::move(name));
}

void CrashModel::apply(const Operation& op) {
  ++applied_;
  switch (op.kind) {
    case OpKind::kOpen:
      handles_[op.handle] = live_file(op.path);
      return;
    case OpKind::kCreate: {
      Directory& dir = directory_of(op.path);
      auto it = dir.live.find(op.path);
      if (it != dir.live.end()) {
        // The file stays under its name and loses its bytes.
        handles_[op.handle] = it->second;
        change(files_[static_cast<size_t>(it->second)],
               DataChange{true, 0, ""});
        return;
      }
      // The new file has no durable bytes, and its name becomes durable only with a directory
      // sync, so a crash can take either one alone.
      files_.push_back(File{op.path, "", "", {}, 0});
      const int file = static_cast<int>(files_.size()) - 1;
      change(dir, NameChange{NameChange::kMade, op.path, "", file});
      handles_[op.handle] = file;
      return;
    }
    case OpKind::kWrite:
      change(open_file(op.handle), DataChange{false, op.offset, op.bytes});
      return;
    case OpKind::kTruncate:
      change(open_file(op.handle), DataChange{true, op.offset, ""});
      return;
    case OpKind::kSync: {
      File& file = open_file(op.handle);
      // Only the bytes become durable; a pending name stays in its directory's unsynced list.
      file.durable = file.live;
      file.unsynced.clear();
      return;
    }
    case OpKind::kRename: {
      // Each directory's list is kept or lost on its own, and a NameChange sits in one list, so a
      // move between two directories has no place here.
      if (parent_of(op.path) != parent_of(op.to)) {
        throw std::logic_error("a rename across directories: " + op.path +
                               " to " + op.to);
      }
      if (op.path == op.to) return;
      // Called for its exception when the source does not exist.
      live_file(op.path);
      change(directory_of(op.path),
             NameChange{NameChange::kRenamed, op.path, op.to, 0});
      return;
    }
    case OpKind::kRemove: {
      // The entry in files_ remains, because a lost removal brings the name back and an open
      // handle may still write to it.
      live_file(op.path);
      change(directory_of(op.path),
             NameChange{NameChange::kRemoved, op.path, "", 0});
      return;
    }
    case OpKind::kSyncDirectory: {
      directories_.insert(op.path);
      Directory& dir = names_[op.path];
      dir.durable = dir.live;
      dir.unsynced.clear();
      return;
    }
  }
}

DiskImage CrashModel::live() const {
  DiskImage image;
  image.directories = directories_;
  for (const auto& entry : names_) {
    for (const auto& [path, file] : entry.second.live) {
      image.files[path] = files_[static_cast<size_t>(file)].live;
    }
  }
  return image;
}

std::vector<const CrashModel::Directory*> CrashModel::unsynced_directory_order(
    std::vector<std::string>* paths) const {
  // One operation changes at most one directory, so no two times here are equal and the pointers,
  // whose order could vary between runs, never decide.
  std::vector<std::pair<uint64_t, const std::string*>> order;
  for (const auto& [path, dir] : names_) {
    if (!dir.unsynced.empty()) order.emplace_back(dir.unsynced_since, &path);
  }
  std::sort(order.begin(), order.end());
  std::vector<const Directory*> dirs;
  for (const auto& entry : order) {
    paths->push_back(*entry.second);
    dirs.push_back(&names_.at(*entry.second));
  }
  return dirs;
}

std::vector<const CrashModel::File*> CrashModel::unsynced_file_order() const {
  std::vector<const File*> files;
  for (const File& file : files_) {
    if (!file.unsynced.empty()) files.push_back(&file);
  }
  std::stable_sort(files.begin(), files.end(),
                   [](const File* a, const File* b) {
                     return a->unsynced_since < b->unsynced_since;
                   });
  return files;
}

std::vector<UnsyncedDirectory> CrashModel::unsynced_directories() const {
  std::vector<std::string> paths;
  std::vector<const Directory*> dirs = unsynced_directory_order(&paths);
  std::vector<UnsyncedDirectory> list;
  for (size_t i = 0; i < dirs.size(); ++i) {
    list.push_back({paths[i], dirs[i]->unsynced});
  }
  return list;
}

std::vector<UnsyncedFile> CrashModel::unsynced_files() const {
  std::vector<UnsyncedFile> list;
  for (const File* file : unsynced_file_order()) {
    UnsyncedFile entry{file->known_as, {}};
    for (const DataChange& data : file->unsynced) {
      entry.sizes.push_back(data.truncate ? 0 : data.bytes.size());
    }
    list.push_back(std::move(entry));
  }
  return list;
}

DiskImage CrashModel::crash_state(const CrashChoices& choices) const {
  std::vector<std::string> paths;
  const std::vector<const Directory*> dirs = unsynced_directory_order(&paths);
  const std::vector<const File*> files = unsynced_file_order();
  if (choices.names_kept.size() != dirs.size() ||
      choices.data_kept.size() != files.size()) {
    throw std::invalid_argument("choices for another set of changes");
  }
  // Keyed by address because the loop below goes through names_ by path, while the choices come in
  // order of age.
  std::map<const Directory*, size_t> names_kept;
  for (size_t i = 0; i < dirs.size(); ++i) {
    if (choices.names_kept[i] > dirs[i]->unsynced.size()) {
      throw std::invalid_argument("too many name changes kept in " + paths[i]);
    }
    names_kept[dirs[i]] = choices.names_kept[i];
  }
  std::map<const File*, FileKept> data_kept;
  for (size_t i = 0; i < files.size(); ++i) {
    const FileKept& kept = choices.data_kept[i];
    const File& file = *files[i];
    if (kept.operations > file.unsynced.size()) {
      throw std::invalid_argument("too many operations kept of " +
                                  file.known_as);
    }
    if (kept.operations > 0) {
      const DataChange& last = file.unsynced[kept.operations - 1];
      // For a write of 4 bytes, 1 to 4 are accepted. Keeping 0 is refused, as that choice is
      // written as one operation less; an empty write can only have 0.
      if (!last.truncate && (kept.last_bytes > last.bytes.size() ||
                             (kept.last_bytes == 0 && !last.bytes.empty()))) {
        throw std::invalid_argument("a cut outside the last write of " +
                                    file.known_as);
      }
    }
    data_kept[&file] = kept;
  }

  DiskImage image;
  image.directories = directories_;
  for (const auto& entry : names_) {
    const Directory& dir = entry.second;
    // Names are replayed first and decide which files exist: bytes kept for a file whose name was
    // lost do not show up.
    std::map<std::string, int> names = dir.durable;
    auto kept_names = names_kept.find(&dir);
    const size_t kept = kept_names == names_kept.end() ? 0 : kept_names->second;
    for (size_t i = 0; i < kept; ++i) apply_name(names, dir.unsynced[i]);
    for (const auto& [path, id] : names) {
      const File& file = files_[static_cast<size_t>(id)];
      std::string bytes = file.durable;
      auto kept_data = data_kept.find(&file);
      const FileKept cut =
          kept_data == data_kept.end() ? FileKept() : kept_data->second;
      for (size_t i = 0; i < cut.operations; ++i) {
        const DataChange& data = file.unsynced[i];
        // Only the last kept write is cut. With old, AB at 3, CDE at 5 and a choice of 2
        // operations and 1 byte, the steps give oldAB, then oldABC.
        const size_t n = i + 1 == cut.operations && !data.truncate
                             ? cut.last_bytes
                             : data.bytes.size();
        apply_data(bytes, data.truncate, data.offset, data.bytes.data(), n);
      }
      image.files[path] = std::move(bytes);
    }
  }
  return image;
}

}  // namespace test_support
