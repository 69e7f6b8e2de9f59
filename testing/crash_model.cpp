#include "testing/crash_model.h"

#include <stdexcept>

namespace test_support {

namespace {

std::string parent_of(const std::string& path) {
  return path.substr(0, path.rfind('/'));
}

void apply_data(std::string& bytes, bool truncate, int64_t offset,
                const char* data, size_t n) {
  const size_t at = static_cast<size_t>(offset);
  if (truncate) {
    bytes.resize(at, '\0');
    return;
  }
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
    files_.push_back(File{path, bytes, bytes, {}});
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
  file.unsynced.push_back(std::move(data));
}

void CrashModel::apply(const Operation& op) {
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
        change(files_[static_cast<size_t>(it->second)], DataChange{true, 0, ""});
        return;
      }
      files_.push_back(File{op.path, "", "", {}});
      const int file = static_cast<int>(files_.size()) - 1;
      dir.live[op.path] = file;
      dir.unsynced.push_back(NameChange{NameChange::kMade, op.path, "", file});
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
      file.durable = file.live;
      file.unsynced.clear();
      return;
    }
    case OpKind::kRename: {
      if (parent_of(op.path) != parent_of(op.to)) {
        throw std::logic_error("a rename across directories: " + op.path +
                               " to " + op.to);
      }
      if (op.path == op.to) return;
      const int file = live_file(op.path);
      Directory& dir = directory_of(op.path);
      dir.live.erase(op.path);
      dir.live[op.to] = file;
      dir.unsynced.push_back(NameChange{NameChange::kRenamed, op.path, op.to, 0});
      return;
    }
    case OpKind::kRemove: {
      live_file(op.path);
      Directory& dir = directory_of(op.path);
      dir.live.erase(op.path);
      dir.unsynced.push_back(NameChange{NameChange::kRemoved, op.path, "", 0});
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

std::vector<UnsyncedDirectory> CrashModel::unsynced_directories() const {
  std::vector<UnsyncedDirectory> list;
  for (const auto& [path, dir] : names_) {
    if (!dir.unsynced.empty()) list.push_back({path, dir.unsynced});
  }
  return list;
}

std::vector<UnsyncedFile> CrashModel::unsynced_files() const {
  std::vector<UnsyncedFile> list;
  for (const File& file : files_) {
    if (file.unsynced.empty()) continue;
    UnsyncedFile entry{file.known_as, {}};
    for (const DataChange& data : file.unsynced) {
      entry.sizes.push_back(data.truncate ? 0 : data.bytes.size());
    }
    list.push_back(std::move(entry));
  }
  return list;
}

DiskImage CrashModel::crash_state(const CrashChoices& choices) const {
  DiskImage image;
  image.directories = directories_;
  size_t dir_index = 0;
  std::map<std::string, int> names;
  for (const auto& entry : names_) {
    const Directory& dir = entry.second;
    std::map<std::string, int> kept = dir.durable;
    if (!dir.unsynced.empty()) {
      if (dir_index >= choices.names_kept.size() ||
          choices.names_kept[dir_index] > dir.unsynced.size()) {
        throw std::invalid_argument("no fitting choice for " + entry.first);
      }
      for (size_t i = 0; i < choices.names_kept[dir_index]; ++i) {
        apply_name(kept, dir.unsynced[i]);
      }
      ++dir_index;
    }
    names.insert(kept.begin(), kept.end());
  }
  if (dir_index != choices.names_kept.size()) {
    throw std::invalid_argument("more directory choices than directories");
  }

  std::map<int, FileKept> data_kept;
  size_t file_index = 0;
  for (size_t id = 0; id < files_.size(); ++id) {
    const File& file = files_[id];
    if (file.unsynced.empty()) continue;
    if (file_index >= choices.data_kept.size()) {
      throw std::invalid_argument("no choice for " + file.known_as);
    }
    const FileKept& kept = choices.data_kept[file_index++];
    if (kept.operations > file.unsynced.size()) {
      throw std::invalid_argument("too many operations kept of " +
                                  file.known_as);
    }
    if (kept.operations > 0) {
      const DataChange& last = file.unsynced[kept.operations - 1];
      if (!last.truncate &&
          (kept.last_bytes > last.bytes.size() ||
           (kept.last_bytes == 0 && !last.bytes.empty()))) {
        throw std::invalid_argument("a cut outside the last write of " +
                                    file.known_as);
      }
    }
    data_kept[static_cast<int>(id)] = kept;
  }
  if (file_index != choices.data_kept.size()) {
    throw std::invalid_argument("more file choices than files");
  }

  for (const auto& [path, id] : names) {
    const File& file = files_[static_cast<size_t>(id)];
    std::string bytes = file.durable;
    auto kept = data_kept.find(id);
    const size_t operations =
        kept == data_kept.end() ? 0 : kept->second.operations;
    for (size_t i = 0; i < operations; ++i) {
      const DataChange& data = file.unsynced[i];
      const size_t n =
          i + 1 == operations && !data.truncate ? kept->second.last_bytes
                                                : data.bytes.size();
      apply_data(bytes, data.truncate, data.offset, data.bytes.data(), n);
    }
    image.files[path] = std::move(bytes);
  }
  return image;
}

}  // namespace test_support
