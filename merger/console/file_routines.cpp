/*
 * Resolves directory and name pairs to files and holds small text helpers for paths, extensions
 * and key lists. Each file operation first builds its path with path_join, whose empty result
 * stands for a path that is too long. Opening for append is the longest route: file_open turns the
 * mode into an update mode, falls back to creating the file, and leaves the positioning to
 * seek_append_point. The routines keep no state between calls.
 */
#include "merger/console/file_routines.h"

#include "platform/dos/ascii.h"
#include "platform/dos/dos_name.h"

namespace merger {

// A combined length of 79 is joined; 80 gives the empty text.
std::string path_join(std::string_view dir, std::string_view name) {
  if (dir.size() + name.size() >= kPathLimit) return std::string();
  std::string path(dir.size() + name.size(), '\0');
  dir.copy(path.data(), dir.size());
  name.copy(path.data() + dir.size(), name.size());
  return path;
}

namespace {

// A stdio mode made of a head and the rest of another mode, held in place
// unless it is longer than any usual mode.
class ModeText {
 public:
  ModeText(std::string_view head, std::string_view rest) {
    // Exactly 8 characters still fit, since the view carries the length and no terminator is
    // stored.
    if (head.size() + rest.size() > sizeof text_) {
      long_text_.assign(head);
      long_text_ += rest;
      view_ = long_text_;
      return;
    }
    head.copy(text_, head.size());
    rest.copy(text_ + head.size(), rest.size());
    view_ = std::string_view(text_, head.size() + rest.size());
  }
  // view_ may point into this object's own text_, so a copied view would still refer to the source
  // object.
  ModeText(const ModeText&) = delete;
  ModeText& operator=(const ModeText&) = delete;
  std::string_view view() const { return view_; }

 private:
  char text_[8];
  std::string long_text_;
  std::string_view view_;
};

}  // namespace

std::unique_ptr<Stream> file_open(dos::FileSystem& fs, std::string_view dir,
                                  std::string_view name, std::string_view mode,
                                  dos::Status* status,
                                  std::unique_ptr<Stream>* spare,
                                  int* byte_before) {
  // Set before any open, so a plain mode, a failed open and a newly created file all report -1.
  if (byte_before) *byte_before = -1;
  std::string path = path_join(dir, name);
  if (mode.empty() || mode[0] != 'a')
    return Stream::open(fs, path, mode, status, spare);

  // "a+b" leaves "b", giving "r+b" and then "wb"; "ab+" leaves "b+", giving "r+b+" and then "wb+".
  std::string_view rest = mode.substr(1);
  if (!rest.empty() && rest[0] == '+') rest.remove_prefix(1);
  std::unique_ptr<Stream> stream =
      Stream::open(fs, path, ModeText("r+", rest).view(), status, spare);
  if (stream) {
    int before = seek_append_point(stream.get());
    if (byte_before) *byte_before = before;
    return stream;
  }
  return Stream::open(fs, path, ModeText("w", rest).view(), status, spare);
}

dos::Status file_sync(dos::FileSystem& fs, std::string_view dir,
                      std::string_view name) {
  std::string path = path_join(dir, name);
  if (path.empty()) return dos::Status::Error(dos::kPathNotFound);
  std::unique_ptr<dos::File> file;
  dos::Status status = fs.open(path, dos::OpenMode::kRead, &file);
  if (!status.ok()) return status;
  // The close runs whatever sync returned, and its outcome counts only when the sync succeeded.
  status = file->sync();
  dos::Status closed = file->close();
  return status.ok() ? closed : status;
}

int seek_append_point(Stream* stream) {
  if (!stream) return -1;
  // The size and then the last byte, in that order and with nothing
  // between: a file system may tell both with one look at the file.
  int64_t at = 0;  // the byte looked at is the one before `at`
  if (!stream->size(&at)) return -1;
  int c = -1;
  if (at > 0) {
    c = stream->byte_at(at - 1);
    // With "ab" and three marks, at goes from 5 to 2 and c ends as 'b'. With three marks alone it
    // stops at 1, which keeps the first byte.
    while (c == kEofMark && at > 1) {
      --at;
      c = stream->byte_at(at - 1);
    }
  }
  stream->seek(at, dos::Whence::kSet);
  // A file of nothing but marks is written from its first byte on.
  return c == kEofMark ? -1 : c;
}

bool file_exists(dos::FileSystem& fs, std::string_view dir,
                 std::string_view name) {
  std::string pattern = path_join(dir, name);
  if (pattern.empty()) return false;
  dos::DirectorySearch search(fs);
  dos::FoundFile found;
  return search.find_first(pattern, &found).ok();
}

int file_remove(dos::FileSystem& fs, std::string_view dir,
                std::string_view name, dos::Status* status) {
  std::string path = path_join(dir, name);
  dos::Status result =
      path.empty() ? dos::Status::Error(dos::kPathNotFound) : fs.remove(path);
  if (status) *status = result;
  return result.ok() ? 0 : -1;
}

int file_rename(dos::FileSystem& fs, std::string_view dir,
                std::string_view old_name, std::string_view new_name,
                dos::Status* status) {
  std::string from = path_join(dir, old_name);
  dos::Status result = from.empty() || new_name.empty()
                           ? dos::Status::Error(dos::kPathNotFound)
                           : fs.rename(from, std::string(new_name));
  if (status) *status = result;
  return result.ok() ? 0 : -1;
}

std::string& dir_normalize(std::string& dir) {
  // "C:" stays as it is, because a backslash would change the drive's current directory into its
  // root.
  if (!dir.empty() && dir.back() != '\\' && dir.back() != ':') dir += '\\';
  dir = dos::dos_upper(dir);
  return dir;
}

std::string& ext_normalize(std::string& ext) {
  // "text" becomes ".TEX" and an empty extension "."; one that already has its dot is not
  // shortened, so ".text" becomes ".TEXT".
  if (ext.empty() || ext[0] != '.') ext = "." + ext.substr(0, 3);
  ext = dos::dos_upper(ext);
  return ext;
}

void trim_right(std::string& text) {
  size_t end = text.find_last_not_of(' ');
  // A text that is empty or all blanks has no last non-blank, and is erased from 0.
  text.erase(end == std::string::npos ? 0 : end + 1);
}

std::string_view skip_char(std::string_view text, char c) {
  size_t start = text.find_first_not_of(c);
  return start == std::string_view::npos ? text.substr(text.size())
                                         : text.substr(start);
}

char* copy_max(char* dest, const char* src, size_t n) {
  // n is tested first, so src needs no terminator when it holds at least n characters.
  while (n > 0 && *src) {
    *dest++ = *src++;
    --n;
  }
  *dest = '\0';
  return dest;
}

bool has_no_lower(std::string_view text, size_t n) {
  for (size_t i = 0; i < text.size() && i < n && text[i]; ++i) {
    if (dos::is_lower(text[i])) return false;
  }
  return true;
}

int find_code(int code, const uint16_t* list) {
  // The ending 0 is never compared, so code 0 always gives 0.
  for (int place = 1; *list; ++list, ++place) {
    if (*list == code) return place;
  }
  return 0;
}

}  // namespace merger
