#include "merger/record_log.h"

#include <array>

namespace merger {
namespace {

// Four tables, so that four bytes are taken at a time: table k gives the
// CRC of a byte followed by k zero bytes.
using CrcTables = std::array<std::array<uint32_t, 256>, 4>;

CrcTables make_crc_tables() {
  CrcTables tables{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    tables[0][n] = c;
  }
  for (size_t k = 1; k < tables.size(); ++k) {
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t before = tables[k - 1][n];
      tables[k][n] = (before >> 8) ^ tables[0][before & 0xFF];
    }
  }
  return tables;
}

void put_u32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>(value >> (8 * i));
}

uint32_t get_u32(std::string_view bytes) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) {
    value = value << 8 | static_cast<unsigned char>(bytes[i]);
  }
  return value;
}

bool only_zero_bytes(std::string_view bytes) {
  return bytes.find_first_not_of('\0') == std::string_view::npos;
}

}  // namespace

uint32_t crc32(std::string_view bytes, uint32_t crc) {
  static const CrcTables t = make_crc_tables();
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t n = bytes.size();
  crc = ~crc;
  for (; n >= 4; n -= 4, p += 4) {
    crc ^= uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 |
           uint32_t{p[3]} << 24;
    crc = t[3][crc & 0xFF] ^ t[2][(crc >> 8) & 0xFF] ^
          t[1][(crc >> 16) & 0xFF] ^ t[0][crc >> 24];
  }
  for (; n > 0; --n, ++p) crc = t[0][(crc ^ *p) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void RecordWriter::hold(uint8_t type, std::string_view payload) {
  size_t start = records_.size();
  records_.append(8, '\0');
  records_ += static_cast<char>(type);
  records_ += payload;
  std::string header;
  put_u32(header, crc32(std::string_view(records_).substr(start + 8)));
  put_u32(header, static_cast<uint32_t>(payload.size()));
  records_.replace(start, 8, header);
}

dos::Status RecordWriter::add(uint8_t type, std::string_view payload) {
  hold(type, payload);
  return flush();
}

dos::Status RecordWriter::flush() {
  if (records_.empty()) return dos::Status::Ok();
  dos::Status status = file_->append(records_.data(), records_.size());
  records_.clear();
  return status;
}

ReadLog read_records(std::string_view bytes) {
  ReadLog log;
  size_t at = 0;
  while (at < bytes.size()) {
    std::string_view rest = bytes.substr(at);
    bool whole = rest.size() >= kRecordHeaderSize &&
                 get_u32(rest.substr(4)) <= rest.size() - kRecordHeaderSize;
    size_t size = whole ? kRecordHeaderSize + get_u32(rest.substr(4)) : 0;
    if (whole && get_u32(rest) != crc32(rest.substr(8, size - 8))) {
      whole = false;
    }
    if (!whole) {
      // Only the last write can be torn: by a kill it ends the file, by a
      // power loss it may be followed by blocks the disk never got, which
      // read as zeros. Anything else behind a bad record is damage.
      bool last = size == 0 || size == rest.size() ||
                  only_zero_bytes(rest.substr(size));
      if (last) {
        log.torn_tail = true;
      } else {
        log.damaged = true;
      }
      return log;
    }
    log.records.push_back(
        {static_cast<uint8_t>(rest[8]), std::string(rest.substr(9, size - 9))});
    at += size;
  }
  return log;
}

}  // namespace merger
