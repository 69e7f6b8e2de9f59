/*
 * Checks the record log and its CRC from both ends. The log tests write the same three records
 * into a string through an in-memory appender, then cut, pad or flip bytes of that string and look
 * at what read_records makes of it: a broken end must count as torn, a broken start as damaged,
 * and neither as both. The CRC tests hold crc32 against a slow version over many lengths, starts
 * and initial values.
 */
#include "merger/journal/record_log.h"

#include <gtest/gtest.h>

#include "testing/memory_appender.h"

namespace merger {
namespace {

using test_support::MemoryAppender;

// An empty payload and one longer than 65535 bytes, so that a length kept in 16 bits would show.
const std::vector<LogRecord> kRecords = {
    {1, "first"}, {2, ""}, {3, std::string(70000, 'x')}};

std::string written_log(int* writes) {
  std::string bytes;
  RecordWriter writer(std::make_unique<MemoryAppender>(&bytes, writes));
  for (const LogRecord& r : kRecords)
    EXPECT_TRUE(writer.add(r.type, r.payload).ok());
  return bytes;
}

void expect_records(const ReadLog& log, size_t count, const std::string& what) {
  ASSERT_EQ(log.records.size(), count) << what;
  for (size_t i = 0; i < count; ++i) {
    EXPECT_EQ(log.records[i].type, kRecords[i].type) << what;
    EXPECT_EQ(log.records[i].payload, kRecords[i].payload) << what;
  }
}

TEST(RecordLog, RecordsComeBackAsWrittenOneWriteEach) {
  int writes = 0;
  std::string bytes = written_log(&writes);
  EXPECT_EQ(writes, 3);
  EXPECT_EQ(bytes.size(), 3 * kRecordHeaderSize + 5 + 70000);
  ReadLog log = read_records(bytes);
  expect_records(log, 3, "whole log");
  EXPECT_FALSE(log.torn_tail);
  EXPECT_FALSE(log.damaged);
}

TEST(RecordLog, ATornLastRecordIsDroppedWhereverTheCutFalls) {
  int writes = 0;
  std::string bytes = written_log(&writes);
  size_t second_end = 2 * kRecordHeaderSize + 5;
  // The first cut leaves one byte of the third record. After cuts in its last 4096 bytes the zeros
  // fill the gap, so the log is long enough and only its content shows the tear.
  for (size_t cut = second_end + 1; cut < bytes.size(); cut += 997) {
    std::string what = "cut at " + std::to_string(cut);
    for (const std::string& tail : {std::string(), std::string(4096, '\0')}) {
      ReadLog log = read_records(bytes.substr(0, cut) + tail);
      expect_records(log, 2, what + (tail.empty() ? "" : " + zeros"));
      EXPECT_TRUE(log.torn_tail) << what;
      EXPECT_FALSE(log.damaged) << what;
    }
  }
}

TEST(RecordLog, DamageBeforeOtherRecordsIsReported) {
  int writes = 0;
  std::string bytes = written_log(&writes);
  // The second place is the "i" of "first". Whole records follow the damage, so it cannot pass for
  // an unfinished last write.
  for (size_t at : {size_t(2), size_t(kRecordHeaderSize + 1)}) {
    std::string bad = bytes;
    bad[at] ^= 0x40;
    ReadLog log = read_records(bad);
    EXPECT_TRUE(log.damaged) << at;
    EXPECT_FALSE(log.torn_tail) << at;
    EXPECT_TRUE(log.records.empty()) << at;
  }
}

// Bit by bit, as the polynomial defines it.
uint32_t crc32_bitwise(std::string_view bytes, uint32_t crc) {
  // Undoes the complement that ended the previous call, so a CRC passed in goes on as if the bytes
  // had been one run.
  crc = ~crc;
  for (unsigned char b : bytes) {
    crc ^= b;
    for (int k = 0; k < 8; ++k)
      crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return ~crc;
}

TEST(RecordLog, Crc32IsTheStandardOne) {
  EXPECT_EQ(crc32("123456789"), 0xCBF43926u);
  // Every length around the four-byte steps, and a CRC carried on.
  std::string bytes;
  for (int i = 0; i < 13; ++i) bytes += static_cast<char>(0xF1 - 37 * i);
  for (size_t n = 0; n <= bytes.size(); ++n) {
    std::string_view part = std::string_view(bytes).substr(0, n);
    EXPECT_EQ(crc32(part), crc32_bitwise(part, 0)) << n;
    EXPECT_EQ(crc32(part, 0x12345678u), crc32_bitwise(part, 0x12345678u)) << n;
  }
}

TEST(RecordLog, Crc32TakesLongBytesAsTheBitwiseOneDoes) {
  // Past several eight-byte steps, every length up to them, and every start
  // within the data, so that no step depends on where the bytes lie.
  std::string bytes;
  for (int i = 0; i < 80; ++i) bytes += static_cast<char>(i * 151 + 7);
  for (size_t from = 0; from < 8; ++from) {
    for (size_t n = 0; from + n <= bytes.size(); ++n) {
      std::string_view part = std::string_view(bytes).substr(from, n);
      EXPECT_EQ(crc32(part, 0xFFFF0000u), crc32_bitwise(part, 0xFFFF0000u))
          << from << " " << n;
    }
  }
}

}  // namespace
}  // namespace merger
