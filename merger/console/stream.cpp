/*
 * Carries reads and writes through one buffer whose meaning depends on the mode. While reading,
 * the bytes from pos_ to len_ are still to be taken and the file stands ahead of the caller; while
 * writing, the first len_ bytes are waiting and the file stands behind. start_reading and
 * start_writing make the switch, and flush returns a writing stream to idle. file_pos_ follows the
 * file's own position, from which tell() works out the caller's. Failures pass through fail(),
 * which records the error and returns false.
 */
#include "merger/console/stream.h"

#include <algorithm>
#include <cstring>

namespace merger {

namespace {

constexpr size_t kBufferSize = 16384;

struct ParsedMode {
  bool ok = false;
  dos::OpenMode open = dos::OpenMode::kRead;
  bool readable = false;
  bool writable = false;
  bool create_then_update = false;  // "w+": create, then reopen for update
};

// The first letter picks the mode and the rest may come in any order, so "rb+" and "r+b" are the
// same. Any other character, or a first letter such as 'a', returns with ok still false.
ParsedMode parse_mode(std::string_view mode) {
  ParsedMode m;
  if (mode.empty()) return m;
  bool plus = false;
  for (char c : mode.substr(1)) {
    if (c == '+') {
      plus = true;
    } else if (c != 'b' && c != 't') {
      return m;
    }
  }
  switch (mode[0]) {
    case 'r':
      m.open = plus ? dos::OpenMode::kUpdate : dos::OpenMode::kRead;
      m.readable = true;
      m.writable = plus;
      break;
    case 'w':
      m.open = dos::OpenMode::kCreate;
      m.readable = plus;
      m.writable = true;
      m.create_then_update = plus;
      break;
    default:
      return m;
  }
  m.ok = true;
  return m;
}

}  // namespace

std::unique_ptr<Stream> Stream::open(dos::FileSystem& fs,
                                     const std::string& path,
                                     std::string_view mode,
                                     dos::Status* status,
                                     std::unique_ptr<Stream>* spare) {
  dos::Status result;
  std::unique_ptr<Stream> stream;
  ParsedMode m = parse_mode(mode);
  if (!m.ok) {
    result = dos::Status::Error(dos::kGeneralFailure);
  } else if (path.empty()) {
    result = dos::Status::Error(dos::kPathNotFound);
  } else {
    std::unique_ptr<dos::File> file;
    result = fs.open(path, m.open, &file);
    // The first open creates or empties the file, the second gives a handle that can also read. If
    // the second fails, no stream is returned but the emptied file remains.
    if (result.ok() && m.create_then_update) {
      file->close();
      file.reset();
      result = fs.open(path, dos::OpenMode::kUpdate, &file);
    }
    // A spare that is still open is left alone and a new stream is made instead. attach() clears
    // the position, end-of-file flag and error of the earlier use.
    if (result.ok() && spare && *spare && !(*spare)->is_open()) {
      stream = std::move(*spare);
      stream->attach(std::move(file), m.readable, m.writable);
    } else if (result.ok()) {
      stream =
          std::make_unique<Stream>(std::move(file), m.readable, m.writable);
    }
  }
  if (status) *status = result;
  return stream;
}

Stream::Stream(std::unique_ptr<dos::File> file, bool readable, bool writable)
    // Not zeroed: only bytes read or written into it are ever used.
    : buf_(new char[kBufferSize]) {
  attach(std::move(file), readable, writable);
}

Stream::~Stream() { close(); }

void Stream::attach(std::unique_ptr<dos::File> file, bool readable,
                    bool writable) {
  file_ = std::move(file);
  readable_ = readable;
  writable_ = writable;
  mode_ = Mode::kIdle;
  pos_ = len_ = 0;
  // The file need not stand at 0 when handed over, so the count starts from where it is.
  file_pos_ = file_ ? file_->tell() : 0;
  eof_ = false;
  last_error_ = dos::kOk;
}

// An ok status is turned into a general failure, so that error() is true after every failure
// recorded here.
bool Stream::fail(dos::Status status) {
  last_error_ = status.ok() ? dos::kGeneralFailure : status.error;
  return false;
}

void Stream::drop_read_buffer() {
  pos_ = len_ = 0;
  mode_ = Mode::kIdle;
}

bool Stream::start_reading() {
  if (!file_) return fail(dos::kInvalidHandle);
  if (!readable_) return fail(dos::kAccessDenied);
  // Waiting bytes go out first, so that a read does not overtake them. The flush leaves the buffer
  // empty, and the first read then fills it from the file.
  if (mode_ == Mode::kWriting && !flush()) return false;
  mode_ = Mode::kReading;
  return true;
}

bool Stream::start_writing() {
  if (!file_) return fail(dos::kInvalidHandle);
  if (!writable_) return fail(dos::kAccessDenied);
  // For example, with 100 bytes read from the start and 10 of them taken, file_pos_ is 100 and
  // tell() gives 10. tell() must run before the buffer is dropped, as it needs the unread count.
  if (mode_ == Mode::kReading) {
    // The file is ahead of the reader by the unread bytes: go back to where
    // the reader stands before writing there.
    int64_t here = tell();
    dos::Status s = file_->seek(here, dos::Whence::kSet);
    if (!s.ok()) return fail(s);
    file_pos_ = here;
    drop_read_buffer();
  }
  mode_ = Mode::kWriting;
  return true;
}

// Called only when every buffered byte has been taken, since it overwrites the buffer. A failed
// read leaves the buffer empty and does not set eof_.
bool Stream::fill() {
  size_t got = 0;
  dos::Status s = file_->read(buf_.get(), kBufferSize, &got);
  pos_ = 0;
  len_ = 0;
  if (!s.ok()) return fail(s);
  len_ = got;
  file_pos_ += static_cast<int64_t>(got);
  if (got == 0) eof_ = true;
  return got > 0;
}

// A size of 6 leaves room for 5 bytes, so "SMITHERS" and its LF come out as "SMITH" and then "ERS"
// with the LF. A line that crosses the buffer's end is put together over several fills. If the
// file ends or fails midway, the part already gathered is returned as a line.
bool Stream::read_line(std::string* line, size_t size) {
  line->clear();
  if (size < 2 || !start_reading()) return false;
  size_t room = size - 1;
  while (line->size() < room) {
    if (pos_ == len_ && !fill()) break;
    size_t take = std::min(len_ - pos_, room - line->size());
    const char* from = buf_.get() + pos_;
    const void* lf = std::memchr(from, '\n', take);
    if (lf) take = static_cast<const char*>(lf) - from + 1;
    line->append(from, take);
    pos_ += take;
    if (lf) break;
  }
  return !line->empty();
}

size_t Stream::read(void* buf, size_t n) {
  if (n == 0 || !start_reading()) return 0;
  char* out = static_cast<char*>(buf);
  size_t done = 0;
  while (done < n) {
    // The direct read is taken only when the buffer is empty; otherwise it would skip the bytes
    // waiting there. A request for 20000 with 100 buffered takes those first, then asks the file
    // for the other 19900.
    if (pos_ == len_) {
      // A large read goes straight into the caller's buffer.
      if (n - done >= kBufferSize) {
        size_t got = 0;
        dos::Status s = file_->read(out + done, n - done, &got);
        if (!s.ok()) {
          fail(s);
          break;
        }
        file_pos_ += static_cast<int64_t>(got);
        if (got == 0) {
          eof_ = true;
          break;
        }
        done += got;
        continue;
      }
      if (!fill()) break;
    }
    size_t take = std::min(len_ - pos_, n - done);
    std::memcpy(out + done, buf_.get() + pos_, take);
    pos_ += take;
    done += take;
  }
  return done;
}

int Stream::read_byte() {
  // Unsigned, so that a byte of 0xFF comes back as 255 and is not mistaken for -1.
  unsigned char c;
  return read(&c, 1) == 1 ? c : -1;
}

int Stream::byte_at(int64_t offset) {
  if (file_ && !readable_) fail(dos::kAccessDenied);
  // flush() changes nothing while reading, so unread bytes stay in place. An offset past the end
  // gives -1 without recording an error.
  if (!file_ || !readable_ || !flush()) return -1;
  unsigned char c;
  size_t got = 0;
  dos::Status s = file_->read_at(offset, &c, 1, &got);
  if (!s.ok()) fail(s);
  return s.ok() && got == 1 ? c : -1;
}

bool Stream::write(const void* buf, size_t n) {
  if (!start_writing()) return false;
  const char* in = static_cast<const char*>(buf);
  // With 16000 bytes waiting, 500 more would make 16500, over the 16384 held, so the old bytes go
  // out before the new are copied in. Text of a full buffer or more then goes directly to the
  // file, behind what was flushed.
  if (len_ + n > kBufferSize) {
    if (!flush()) return false;
    // flush() has set the mode to idle; without this line tell() and the next flush would overlook
    // the bytes copied in below.
    mode_ = Mode::kWriting;
    if (n >= kBufferSize) {
      dos::Status s = file_->write(in, n);
      if (!s.ok()) return fail(s);
      file_pos_ += static_cast<int64_t>(n);
      return true;
    }
  }
  std::memcpy(buf_.get() + len_, in, n);
  len_ += n;
  return true;
}

bool Stream::flush() {
  if (!file_) return fail(dos::kInvalidHandle);
  if (mode_ != Mode::kWriting) return true;
  dos::Status s = len_ ? file_->write(buf_.get(), len_) : dos::Status::Ok();
  if (s.ok()) file_pos_ += static_cast<int64_t>(len_);
  // The buffer is emptied even when the write failed: those bytes are not tried again, and the
  // failure shows only in the result and the recorded error.
  len_ = 0;
  mode_ = Mode::kIdle;
  return s.ok() ? true : fail(s);
}

bool Stream::seek(int64_t offset, dos::Whence whence) {
  if (!file_) return fail(dos::kInvalidHandle);
  if (!flush()) return false;
  // A relative move counts from the caller's place, not the file's. With the file at 100 and 90
  // bytes unread, moving by 5 must lead to 15, not 105.
  if (whence == dos::Whence::kCurrent) {
    offset += tell();
    whence = dos::Whence::kSet;
  }
  dos::Status s = file_->seek(offset, whence);
  if (!s.ok()) return fail(s);
  drop_read_buffer();
  // Asked of the file, because after a seek from the end only the file knows the resulting offset.
  file_pos_ = file_->tell();
  eof_ = false;
  return true;
}

int64_t Stream::tell() const {
  if (mode_ == Mode::kReading)
    return file_pos_ - static_cast<int64_t>(len_ - pos_);
  if (mode_ == Mode::kWriting) return file_pos_ + static_cast<int64_t>(len_);
  return file_pos_;
}

bool Stream::size(int64_t* bytes) {
  // flush() fails on a closed stream, so file_ is not null past this line; sync() and truncate()
  // rely on the same check.
  if (!flush()) return false;
  dos::Status s = file_->size(bytes);
  return s.ok() ? true : fail(s);
}

bool Stream::sync() {
  if (!flush()) return false;
  dos::Status s = file_->sync();
  return s.ok() ? true : fail(s);
}

bool Stream::truncate(int64_t len) {
  if (!flush()) return false;
  dos::Status s = file_->truncate(len);
  return s.ok() ? true : fail(s);
}

bool Stream::close() {
  if (!file_) return false;
  // The file is closed even when the flush failed, and let go even when the close failed, so the
  // result is the only sign of either besides the recorded error. The buffer stays allocated,
  // ready for open() to reuse.
  bool flushed = flush();
  dos::Status s = file_->close();
  file_.reset();
  mode_ = Mode::kIdle;
  if (!s.ok()) return fail(s);
  return flushed;
}

}  // namespace merger
