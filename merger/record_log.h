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
  // record is built without a string of its own.
  template <class Fill>
  void hold_in_place(uint8_t type, size_t payload_size, const Fill& fill) {
    size_t start = open_record(type, payload_size);
    fill(&records_[start + kRecordHeaderSize]);
    close_record(start);
  }
  dos::Status flush();
  size_t held() const { return records_.size(); }
  dos::Status sync() { return file_->sync(); }

 private:
  // Makes room for a record at the end of the held ones; gives its start.
  size_t open_record(uint8_t type, size_t payload_size);
  // Writes the header of the last record, once its payload is in place.
  void close_record(size_t start);

  std::unique_ptr<platform::StateAppender> file_;
  std::string records_;  // held records; kept so adding allocates rarely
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
