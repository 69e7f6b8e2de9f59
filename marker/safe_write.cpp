/*
 * Collects lines in memory, writes them in large pieces to a temporary file and puts that file in
 * place of the old one in commit. The first failure sets failed_, after which lines are dropped
 * and no more data is written, so callers need to check only commit's result. file_ is null only
 * when failed_ is set or commit has ended, and the write path relies on this.
 */
#include "marker/safe_write.h"

namespace marker {

namespace {

constexpr size_t kWriteChunk = 16 * 1024;

// The DOS directory of path: all of it up to its last separator or drive
// colon ("" for the current directory).
std::string directory_of(const std::string& path) {
  size_t cut = path.find_last_of("\\/:");
  return cut == std::string::npos ? "" : path.substr(0, cut + 1);
}

}  // namespace

std::string SafeTextWriter::temporary_name(const std::string& path) {
  // The search for the point starts behind the directory, so "C:\A.B\NOEXT" is not cut at "A.B".
  // Without an extension the name gets ".$$$".
  size_t name_at = path.find_last_of("\\/:");
  name_at = name_at == std::string::npos ? 0 : name_at + 1;
  size_t dot = path.find('.', name_at);
  std::string base = path.substr(0, dot);
  std::string ext = dot == std::string::npos ? "$$" : path.substr(dot + 1, 2);
  return base + ".$" + ext;
}

void SafeTextWriter::remove_leftover(dos::FileSystem& files,
                                     const std::string& path) {
  const std::string temp = temporary_name(path);
  if (files.exists(temp)) (void)files.remove(temp);
}

SafeTextWriter::SafeTextWriter(dos::FileSystem& files, const std::string& path)
    : files_(files), path_(path), temp_(temporary_name(path)) {
  if (files_.open(temp_, dos::OpenMode::kCreate, &file_).ok()) {
    created_ = true;
  } else {
    file_.reset();
    failed_ = true;
  }
}

SafeTextWriter::~SafeTextWriter() {
  if (committed_) return;
  if (file_) (void)file_->close();
  if (created_) (void)files_.remove(temp_);
}

void SafeTextWriter::line(const std::string& text) {
  if (failed_) return;
  buffer_ += text;
  buffer_ += "\r\n";
  // The size is tested after a whole line is added, so a piece can be longer than kWriteChunk but
  // does not end inside a line.
  if (buffer_.size() >= kWriteChunk) flush_buffer();
}

bool SafeTextWriter::flush_buffer() {
  if (failed_) return false;
  if (!buffer_.empty() && !file_->write(buffer_.data(), buffer_.size()).ok())
    failed_ = true;
  buffer_.clear();
  return !failed_;
}

bool SafeTextWriter::commit() {
  if (committed_) return !failed_;
  // Set before any work, so the destructor leaves the files alone; from here on commit cleans up
  // itself.
  committed_ = true;
  // flush_buffer returns false once failed_ is set, which keeps sync from being called on a null
  // file_ after a failed create.
  if (!flush_buffer() || !file_->sync().ok()) failed_ = true;
  // Closed after a failure too, so the file is no longer open when it is renamed or removed.
  if (file_ && !file_->close().ok()) failed_ = true;
  file_.reset();
  if (!failed_ && !files_.rename(temp_, path_).ok()) failed_ = true;
  if (failed_) {
    // created_ guards the removal: if the create failed, this writer has no file of its own to
    // delete.
    if (created_) (void)files_.remove(temp_);
    return false;
  }
  // The new file's name reaches the disk only with its directory's.
  if (!files_.sync_directory(directory_of(path_)).ok()) failed_ = true;
  return !failed_;
}

}  // namespace marker
