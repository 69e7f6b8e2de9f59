/*
 * Merges two mail files into per-sender files while holding both in memory; messages are views
 * into those buffers, so their text goes to write() uncopied. A map keyed by file name remembers
 * each file's state for the whole run, and a list of pointers into it tracks the open ones. That
 * map also drives the final sync, which has to succeed before the two inputs are deleted.
 */
#include "merger/bench/least_work_filer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace bench {

namespace {

// An fd of -1 means not open now, though the file may already exist from earlier writes.
// last_write is a running write number, not a time.
struct FileState {
  int fd = -1;
  uint64_t last_write = 0;
};

// text points into the string the mail was read into, which must outlive the message.
struct Message {
  std::string_view text;
  int64_t when;  // minutes, comparable
};

// The size comes from seeking to the end; a read that returns fewer bytes counts as failure.
bool read_whole(const std::string& path, std::string* text) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  off_t size = lseek(fd, 0, SEEK_END);
  text->resize(size > 0 ? static_cast<size_t>(size) : 0);
  bool ok = size >= 0 && pread(fd, text->data(), text->size(), 0) == size;
  return close(fd) == 0 && ok;
}

// write() may take only part of the bytes, so the loop goes on with the rest.
bool write_all(int fd, const char* bytes, size_t n) {
  while (n > 0) {
    ssize_t w = write(fd, bytes, n);
    if (w < 0) return false;
    bytes += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

int digits(std::string_view text, size_t at, size_t n) {
  int value = 0;
  for (size_t i = at; i < at + n && i < text.size(); ++i) {
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// Line n, counted from 1, without its CR LF; the text must have that many lines, each with a CR.
std::string_view line(std::string_view text, int n) {
  size_t at = 0;
  for (int i = 1; i < n; ++i) at = text.find('\n', at) + 1;
  return text.substr(at, text.find('\r', at) - at);
}

// " dd-Mon-yy hh:mm" as minutes; years below 50 follow 99.
int64_t minutes_of(std::string_view date) {
  static const char kMonths[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
  size_t at = date.find_first_not_of(' ');
  // The offset of the name in kMonths divided by 3: "Mar" is at 6, giving month 2.
  int64_t month =
      static_cast<int64_t>(
          std::strstr(kMonths, std::string(date.substr(at + 3, 3)).c_str()) -
          kMonths) /
      3;
  int64_t year = digits(date, at + 7, 2);
  if (year < 50) year += 100;
  // Every month counts as 31 days, so the result is no true minute count, but it still sorts in
  // date order.
  return (((year * 12 + month) * 31 + digits(date, at, 2)) * 24 +
          digits(date, at + 10, 2)) *
             60 +
         digits(date, at + 13, 2);
}

std::vector<Message> messages_of(std::string_view text) {
  std::vector<Message> out;
  size_t start = text.find("#:");
  while (start != std::string_view::npos) {
    // Only a "#:" at the start of a line begins a message; next + 1 leaves the newline with the
    // message before it.
    size_t next = text.find("\n#:", start);
    size_t end = next == std::string_view::npos ? text.size() : next + 1;
    std::string_view message = text.substr(start, end - start);
    out.push_back({message, minutes_of(line(message, 2))});
    start = next == std::string_view::npos ? next : next + 1;
  }
  return out;
}

// The sender's last name, its letters upper-cased, at most 8, with ".M".
std::string file_name_of(std::string_view message) {
  // "Fm: Lee Qbaa 60001,1" loses "Fm:", then everything from the first digit, then the trailing
  // blanks; the word after the last blank gives "QBAA.M".
  std::string_view from = line(message, 4).substr(3);
  size_t end = from.find_first_of("0123456789");
  from = from.substr(0, end == std::string_view::npos ? from.size() : end);
  from = from.substr(0, from.find_last_not_of(' ') + 1);
  std::string name;
  for (char c : from.substr(from.find_last_of(' ') + 1)) {
    if (name.size() == 8) break;
    name += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  }
  return name + ".M";
}

}  // namespace

bool file_least_work(const std::string& dir, int max_open, FilerSync sync,
                     FilerCounts* counts) {
  *counts = FilerCounts{};
  std::string received, sent;
  if (!read_whole(dir + "EASYPLEX.MSG", &received) ||
      !read_whole(dir + "EASYPLEX.SAV", &sent)) {
    return false;
  }
  const std::vector<Message> from_msg = messages_of(received);
  const std::vector<Message> from_sav = messages_of(sent);
  std::unordered_map<std::string, FileState> files;
  std::vector<FileState*> open_files;
  uint64_t writes = 0;
  size_t m = 0, s = 0;
  while (m < from_msg.size() || s < from_sav.size()) {
    // On the same minute the sent message comes first.
    bool take_sent =
        m == from_msg.size() ||
        (s < from_sav.size() && from_sav[s].when <= from_msg[m].when);
    const Message& message = take_sent ? from_sav[s++] : from_msg[m++];
    std::string name = file_name_of(message.text);
    // References to unordered_map elements survive a rehash, so the pointers kept in open_files
    // stay valid as new names are added.
    FileState& file = files[name];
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
        open_files.erase(open_files.begin() + static_cast<long>(oldest));
        ++counts->closes_for_a_slot;
      }
      // O_APPEND lets a file closed for a slot continue at its end when it is opened again.
      file.fd = open((dir + name).c_str(),
                     O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
      if (file.fd < 0) return false;
      ++counts->opens;
      open_files.push_back(&file);
    }
    if (!write_all(file.fd, message.text.data(), message.text.size())) {
      return false;
    }
    file.last_write = ++writes;
  }
  if (sync == FilerSync::kOneSyncfs) {
    for (auto& [name, file] : files) {
      if (file.fd >= 0 && close(file.fd) != 0) return false;
    }
    int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || syncfs(fd) != 0 || close(fd) != 0) return false;
    ++counts->syncs;
  } else {
    for (auto& [name, file] : files) {
      if (file.fd >= 0) {
        if (fsync(file.fd) != 0 || close(file.fd) != 0) return false;
      } else {
        // A file closed earlier for a slot is opened again just for its fsync, which works on the
        // file and not on the descriptor that wrote it.
        int fd = open((dir + name).c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || fsync(fd) != 0 || close(fd) != 0) return false;
      }
      ++counts->syncs;
    }
  }
  // Reached only when every sync succeeded, so the mail is on disk in its new files before the
  // originals go.
  return unlink((dir + "EASYPLEX.MSG").c_str()) == 0 &&
         unlink((dir + "EASYPLEX.SAV").c_str()) == 0;
}

}  // namespace bench
