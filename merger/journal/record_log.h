// A log of checksummed records: the writer adds each record at the end of a
// state file in one write, the reader takes a log's bytes back apart. Each
// record is
//   checksum  4 bytes  CRC-32 of the type and the payload
//   length    4 bytes  payload length
//   type      1 byte   what the record means (the caller's business)
//   payload   length bytes
// all numbers little-endian. A record torn by a kill or a power loss can
// only be the last one: the reader drops it. A bad record with further
// records (anything but zero bytes) behind it is damage, and the reader
// reports it instead of guessing past it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/state_store.h"

namespace merger {

constexpr size_t kRecordHeaderSize = 4 + 4 + 1;

uint32_t crc32(std::string_view bytes, uint32_t crc = 0);

class RecordWriter {
 public:
  explicit RecordWriter(std::unique_ptr<platform::StateAppender> file)
      : file_(std::move(file)) {}

  // Hands the record, after any held ones, to the operating system in one
  // write call.
  dos::Status add(uint8_t type, std::string_view payload);
  // Keeps the record back until the next add or flush, so that several
  // records cost one write.
  void hold(uint8_t type, std::string_view payload);
  // The same as hold for a payload of payload_size bytes that fill(char*)
  // writes straight into its place among the held records, so that a
  // record is built without a string of its own. fill writes every one of
  // them: the place still holds bytes of records handed over before.
  template <class Fill>
  void hold_in_place(uint8_t type, size_t payload_size, const Fill& fill) {
    size_t start = held_;
    held_ += kRecordHeaderSize + payload_size;
    if (held_ > records_.size()) grow();
    char* record = &records_[start];
    record[8] = static_cast<char>(type);
    fill(record + kRecordHeaderSize);
    seal(record, payload_size);
  }
  dos::Status flush();
  size_t held() const { return held_; }
  dos::Status sync() { return file_->sync(); }

 private:
  // Makes room for the held records.
  void grow();
  // Writes the header of a record, once its type and payload are in place.
  static void seal(char* record, size_t payload_size);

  std::unique_ptr<platform::StateAppender> file_;
  // The held records are its first held_ bytes. It keeps its size, so
  // that a record is added without an allocation, or the string's work of
  // growing and filling.
  std::string records_;
  size_t held_ = 0;
};

struct LogRecord {
  uint8_t type;
  std::string payload;
};

struct ReadLog {
  std::vector<LogRecord> records;  // the good records, in order
  bool torn_tail = false;          // a last record was cut off and dropped
  bool damaged = false;            // a bad record stands before others
};

ReadLog read_records(std::string_view bytes);

}  // namespace merger
