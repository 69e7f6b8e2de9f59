#include "merger/bench/least_work_filer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace bench {

namespace {

struct FileState {
  int fd = -1;
  uint64_t last_write = 0;
  bool closed_for_a_slot = false;
};

bool read_whole(const std::string& path, std::string* text) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  off_t size = lseek(fd, 0, SEEK_END);
  text->resize(size > 0 ? static_cast<size_t>(size) : 0);
  bool ok = size >= 0 && pread(fd, text->data(), text->size(), 0) == size;
  return close(fd) == 0 && ok;
}

bool write_all(int fd, const char* bytes, size_t n) {
  while (n > 0) {
    ssize_t w = write(fd, bytes, n);
    if (w < 0) return false;
    bytes += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

}  // namespace

bool file_least_work(const std::string& dir, const BenchMail& mail,
                     int max_open, FilerCounts* counts) {
  *counts = FilerCounts{};
  std::string sources[2];
  if (!read_whole(dir + "EASYPLEX.MSG", &sources[0]) ||
      !read_whole(dir + "EASYPLEX.SAV", &sources[1])) {
    return false;
  }
  size_t read_at[2] = {0, 0};
  std::unordered_map<std::string, FileState> files;
  std::vector<FileState*> open_files;
  uint64_t writes = 0;
  for (const PlacedMessage& m : mail.messages) {
    FileState& file = files[m.file_name];
    if (file.fd < 0) {
      if (static_cast<int>(open_files.size()) >= max_open) {
        size_t oldest = 0;
        for (size_t i = 1; i < open_files.size(); ++i) {
          if (open_files[i]->last_write < open_files[oldest]->last_write) {
            oldest = i;
          }
        }
        FileState* victim = open_files[oldest];
        if (close(victim->fd) != 0) return false;
        victim->fd = -1;
        victim->closed_for_a_slot = true;
        open_files.erase(open_files.begin() + static_cast<long>(oldest));
        ++counts->closes_for_a_slot;
      }
      file.fd = open((dir + m.file_name).c_str(),
                     O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
      if (file.fd < 0) return false;
      ++counts->opens;
      open_files.push_back(&file);
    }
    const int source = m.sent ? 1 : 0;
    if (!write_all(file.fd, sources[source].data() + read_at[source],
                   m.length)) {
      return false;
    }
    read_at[source] += m.length;
    file.last_write = ++writes;
  }
  for (auto& [name, file] : files) {
    if (file.fd >= 0) {
      if (fsync(file.fd) != 0 || close(file.fd) != 0) return false;
    } else {
      int fd = open((dir + name).c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0 || fsync(fd) != 0 || close(fd) != 0) return false;
    }
    ++counts->fsyncs;
  }
  return unlink((dir + "EASYPLEX.MSG").c_str()) == 0 &&
         unlink((dir + "EASYPLEX.SAV").c_str()) == 0;
}

}  // namespace bench
