#include "merger/journal/record_log.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace merger {
namespace {

// Eight tables, so that eight bytes are taken at a time: table k gives the
// CRC of a byte followed by k zero bytes. Made by the compiler: the program
// holds them as constants.
using CrcTables = std::array<std::array<uint32_t, 256>, 8>;

constexpr CrcTables make_crc_tables() {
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

constexpr CrcTables kCrcTables = make_crc_tables();

uint32_t load_u32(const unsigned char* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 |
         uint32_t{p[3]} << 24;
}

uint32_t get_u32(std::string_view bytes) {
  return load_u32(reinterpret_cast<const unsigned char*>(bytes.data()));
}

bool only_zero_bytes(std::string_view bytes) {
  return bytes.find_first_not_of('\0') == std::string_view::npos;
}

}  // namespace

uint32_t crc32(std::string_view bytes, uint32_t crc) {
  const CrcTables& t = kCrcTables;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t n = bytes.size();
  crc = ~crc;
  for (; n >= 8; n -= 8, p += 8) {
    uint32_t low = crc ^ load_u32(p);
    uint32_t high = load_u32(p + 4);
    crc = t[7][low & 0xFF] ^ t[6][(low >> 8) & 0xFF] ^
          t[5][(low >> 16) & 0xFF] ^ t[4][low >> 24] ^ t[3][high & 0xFF] ^
          t[2][(high >> 8) & 0xFF] ^ t[1][(high >> 16) & 0xFF] ^
          t[0][high >> 24];
  }
  for (; n > 0; --n, ++p) crc = t[0][(crc ^ *p) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void RecordWriter::grow() {
  records_.resize(std::max(held_, 2 * records_.size()));
}

void RecordWriter::seal(char* record, size_t payload_size) {
  // The checksum and the length, both low byte first, make one 8-byte
  // number, which the compiler stores at once.
  uint64_t header =
      crc32(std::string_view(record + 8, 1 + payload_size)) |
      uint64_t{static_cast<uint32_t>(payload_size)} << 32;
  for (int i = 0; i < 8; ++i) record[i] = static_cast<char>(header >> (8 * i));
}

void RecordWriter::hold(uint8_t type, std::string_view payload) {
  hold_in_place(type, payload.size(), [payload](char* at) {
    if (!payload.empty()) std::memcpy(at, payload.data(), payload.size());
  });
}

dos::Status RecordWriter::add(uint8_t type, std::string_view payload) {
  hold(type, payload);
  return flush();
}

dos::Status RecordWriter::flush() {
  if (held_ == 0) return dos::Status::Ok();
  dos::Status status = file_->append(records_.data(), held_);
  held_ = 0;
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
