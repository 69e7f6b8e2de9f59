// A buffered stream over one open DOS file, in the manner of a C stdio
// stream: reads and writes go through one buffer, a line reader scans the
// buffer instead of the file, and switching between reading and writing
// needs no seek from the caller. Bytes pass unchanged; there is no text mode.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/dos/file_system.h"

namespace merger {

class Stream {
 public:
  // Opens path with a stdio mode: "r" reads an existing file, "r+" reads
  // and writes it from 0, "w" creates or truncates it for writing, "w+" the
  // same for reading and writing; "b" and "t" are accepted and ignored. The
  // append modes are file_open's.
  // Returns no stream when the open fails or the mode is not one of these;
  // *status (when given) receives the outcome.
  // A program that closes one file to open the next passes the closed
  // stream as *spare: the opened stream is that object, buffer and all,
  // taken from *spare only when the open succeeds; otherwise *spare stays.
  static std::unique_ptr<Stream> open(dos::FileSystem& fs,
                                      const std::string& path,
                                      std::string_view mode,
                                      dos::Status* status = nullptr,
                                      std::unique_ptr<Stream>* spare = nullptr);

  Stream(std::unique_ptr<dos::File> file, bool readable, bool writable);
  // Closes the file; a failure is lost, so callers that care call close().
  ~Stream();
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;

  // Reads one line as fgets does into a buffer of `size` bytes: up to and
  // including the next LF, but at most size - 1 bytes. *line is replaced.
  // False, with *line empty, at end of file or on a read error.
  bool read_line(std::string* line, size_t size);
  // The bytes that reading has put in the buffer and not yet taken, for a
  // caller that scans them in place; none when the stream is not reading.
  // They stay put until the next call that reads, writes or moves the
  // stream. Nothing is read from the file.
  std::string_view buffered() const {
    if (mode_ != Mode::kReading) return {};
    return std::string_view(buf_.get() + pos_, len_ - pos_);
  }
  // Takes the first n bytes of buffered() (n at most its size) as a read
  // would.
  void take_buffered(size_t n) { pos_ += n; }
  // Reads up to n bytes; returns the number read (short at end of file).
  size_t read(void* buf, size_t n);
  // One byte, or -1 at end of file or on error.
  int read_byte();
  // The byte at offset in the file, or -1 past its end or on error. Neither
  // the position nor the buffer moves; buffered writes go out first.
  int byte_at(int64_t offset);

  // Writes all bytes (buffered) or returns false.
  bool write(const void* buf, size_t n);
  bool write(std::string_view text) { return write(text.data(), text.size()); }

  // Moves the position; buffered writes go out first.
  bool seek(int64_t offset, dos::Whence whence);
  int64_t tell() const;
  // The file's length in bytes; buffered writes go out first.
  bool size(int64_t* bytes);

  // Hands buffered bytes to the file.
  bool flush();
  // Flushes, then forces the file's bytes to the disk.
  bool sync();
  // Flushes, then cuts the file to len bytes; the position is not moved.
  bool truncate(int64_t len);
  // Flushes and closes; false when either failed. Later calls fail.
  bool close();

  bool is_open() const { return file_ != nullptr; }
  // The end of the file was met by a read (cleared by a seek).
  bool eof() const { return eof_; }
  // Some call failed since the stream was opened or the error was cleared.
  bool error() const { return last_error_ != dos::kOk; }
  // The DOS error number of the last failure, 0 when none.
  int dos_error() const { return last_error_; }
  void clear_error() { last_error_ = dos::kOk; }

 private:
  enum class Mode { kIdle, kReading, kWriting };

  // Starts the stream afresh on file, as the constructor does; the buffer
  // is kept.
  void attach(std::unique_ptr<dos::File> file, bool readable, bool writable);
  bool fail(dos::Status status);
  bool fail(int error) { return fail(dos::Status::Error(error)); }
  bool start_reading();
  bool start_writing();
  bool fill();
  void drop_read_buffer();

  std::unique_ptr<dos::File> file_;
  bool readable_ = false;
  bool writable_ = false;
  Mode mode_ = Mode::kIdle;
  std::unique_ptr<char[]> buf_;
  size_t pos_ = 0;        // next unread byte in buf_ (reading)
  size_t len_ = 0;        // bytes held in buf_
  int64_t file_pos_ = 0;  // the file's own position
  bool eof_ = false;
  int last_error_ = dos::kOk;
};

}  // namespace merger
