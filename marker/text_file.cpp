#include "marker/text_file.h"

namespace marker {

namespace {

constexpr size_t kChunk = 64 * 1024;
constexpr char kCtrlZ = 26;

}  // namespace

TextFileReader::TextFileReader(dos::FileSystem& files,
                               const std::string& path) {
  std::unique_ptr<dos::File> file;
  dos::Status status = files.open(path, dos::OpenMode::kRead, &file);
  if (status.ok()) {
    file_ = std::move(file);
    buffer_.resize(kChunk);
  } else {
    unreadable_ = !status.not_found();
    open_error_ = status.error;
  }
}

void TextFileReader::close() {
  if (file_) (void)file_->close();
  file_.reset();
  // What is still buffered belongs to the closed file: drop it too.
  pos_ = end_ = 0;
  at_end_ = true;
}

bool TextFileReader::fill() {
  if (at_end_ || !file_) return false;
  size_t got = 0;
  if (!file_->read(buffer_.data(), buffer_.size(), &got).ok()) {
    unreadable_ = true;
    at_end_ = true;
    return false;
  }
  if (got == 0) {
    at_end_ = true;
    return false;
  }
  pos_ = 0;
  end_ = got;
  return true;
}

void expand_tab(std::string* line) {
  do {
    line->push_back(' ');
  } while (line->size() % 8 != 0);
}

bool TextFileReader::next_line(std::string* line) {
  line->clear();
  for (;;) {
    // A line cut short by a failed read is no line.
    if (pos_ == end_ && !fill()) return !unreadable_ && !line->empty();
    char c = buffer_[pos_++];
    if (c == kCtrlZ) {
      at_end_ = true;
      pos_ = end_;
      return !line->empty();
    }
    if (c == '\n') return true;
    if (c == '\r') {
      // CR LF is one line end; so is a lone CR.
      if (pos_ == end_ && !fill() && unreadable_) return false;
      if (pos_ < end_ && buffer_[pos_] == '\n') ++pos_;
      return true;
    }
    if (c == '\t')
      expand_tab(line);
    else
      line->push_back(c);
  }
}

}  // namespace marker
