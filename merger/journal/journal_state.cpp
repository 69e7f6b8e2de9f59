#include "merger/journal/journal_state.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace merger {
namespace {

// A payload's fields are numbers, little-endian in 1, 2 or 8 bytes, and
// texts, a 2-byte length and the bytes. Each record's fields are put by
// one function, run twice: over a FieldCounter for the payload's size, then
// over a FieldWriter into its place, so that the record needs no string of
// its own and the two passes cannot disagree about its layout.
class FieldCounter {
 public:
  void u8(uint64_t) { size_ += 1; }
  void u16(uint64_t) { size_ += 2; }
  void u64(uint64_t) { size_ += 8; }
  void text(std::string_view value) { size_ += 2 + value.size(); }
  size_t size() const { return size_; }

 private:
  size_t size_ = 0;
};

class FieldWriter {
 public:
  explicit FieldWriter(char* at) : at_(at) {}
  void u8(uint64_t value) { put<1>(value); }
  void u16(uint64_t value) { put<2>(value); }
  void u64(uint64_t value) { put<8>(value); }
  void text(std::string_view value) {
    u16(value.size());
    if (value.empty()) return;
    std::memcpy(at_, value.data(), value.size());
    at_ += value.size();
  }

 private:
  // A width known here, and a pointer that no byte written can change,
  // let the compiler write the number in one store.
  template <int kBytes>
  void put(uint64_t value) {
    char* at = at_;
    for (int i = 0; i < kBytes; ++i)
      at[i] = static_cast<char>(value >> (8 * i));
    at_ = at + kBytes;
  }

  char* at_;
};

// The payload that put(out) gives, as a string.
template <class Put>
std::string built_payload(const Put& put) {
  FieldCounter count;
  put(count);
  std::string bytes(count.size(), '\0');
  FieldWriter out(bytes.data());
  put(out);
  return bytes;
}

// The same payload, held by writer as a record of the given type.
template <class Put>
void hold_payload(RecordWriter& writer, uint8_t type, const Put& put) {
  FieldCounter count;
  put(count);
  writer.hold_in_place(type, count.size(), [&put](char* at) {
    FieldWriter out(at);
    put(out);
  });
}

template <class Out>
void put_processed(Out& out, const std::array<ReadPoint, 2>& points,
                   int16_t no_ppn_counter, std::string_view written_file,
                   uint64_t length_after) {
  for (const ReadPoint& p : points) {
    out.u64(p.offset);
    out.u64(p.hash);
  }
  out.u16(static_cast<uint16_t>(no_ppn_counter));
  out.text(written_file);
  out.u64(length_after);
}

// Takes a payload apart; any field that runs past its end makes ok() false
// and reads as zero or empty from then on.
class PayloadReader {
 public:
  explicit PayloadReader(const std::string& payload) : payload_(payload) {}
  uint64_t number(int bytes) {
    if (!has(bytes)) return 0;
    uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) {
      value = value << 8 | static_cast<unsigned char>(payload_[at_ + i]);
    }
    at_ += bytes;
    return value;
  }
  std::string text() {
    size_t size = number(2);
    if (!has(size)) return "";
    std::string value = payload_.substr(at_, size);
    at_ += size;
    return value;
  }
  ReadPoint point() {
    ReadPoint p;
    p.offset = number(8);
    p.hash = number(8);
    return p;
  }
  // Every byte was read and none was missing.
  bool ok() const { return ok_ && at_ == payload_.size(); }

 private:
  bool has(size_t n) {
    if (payload_.size() - at_ < n) ok_ = false;
    return ok_;
  }
  const std::string& payload_;
  size_t at_ = 0;
  bool ok_ = true;
};

void put_correspondent(std::vector<JournalCorrespondent>& list,
                       const JournalCorrespondent& c) {
  auto same = std::find_if(list.begin(), list.end(),
                           [&](const auto& e) { return e.ppn == c.ppn; });
  if (same == list.end()) {
    list.push_back(c);
  } else {
    *same = c;
  }
}

// Decisions made for the message being processed, held back until its
// processing is recorded.
struct Decisions {
  std::vector<JournalCorrespondent> correspondents;
  std::vector<std::string> killed;
  void apply_to(JournalState* state) {
    for (const auto& c : correspondents) {
      put_correspondent(state->correspondents, c);
    }
    for (const auto& ppn : killed) state->killed.push_back(ppn);
    *this = Decisions();
  }
};

// A message recorded processed into file_name: it begins where its
// EasyPlex file's point stood before, and in the file where the write
// recorded before it began, or where the file's last message ended.
void note_filed(JournalState* state, const std::array<ReadPoint, 2>& before,
                const std::string& file_name, uint64_t length_after) {
  // A record that moves no point carries a length over from an earlier
  // journal (write_state): no message of this run is behind it.
  if (state->points == before) {
    state->lengths[file_name] = length_after;
    return;
  }
  FiledMessage m;
  m.source = state->points[kMsgPoint].offset != before[kMsgPoint].offset
                 ? kMsgPoint
                 : kSavPoint;
  m.source_start = before[m.source].offset;
  const std::optional<PendingWrite>& write = state->pending_write;
  auto known = state->lengths.find(file_name);
  if (write && write->file_name == file_name) {
    m.file_start = write->length_before;
  } else if (known != state->lengths.end()) {
    m.file_start = known->second;
  } else {
    m.file_start = length_after;  // unknown: nothing of it can be told
  }
  m.file_end = length_after;
  state->lengths[file_name] = length_after;
  state->filed[file_name].push_back(m);
}

bool replay_one(const LogRecord& record, JournalState* state,
                Decisions* decisions) {
  PayloadReader in(record.payload);
  switch (record.type) {
    case kJournalBegin:
      // A journal of another format, or hashed another way, is not read.
      if (in.number(1) != kJournalVersion) return false;
      state->message_dir = in.text();
      break;
    case kJournalCorrespondent: {
      JournalCorrespondent c;
      c.ppn = in.text();
      c.name = in.text();
      c.file_name = in.text();
      c.stop_next = in.number(1) != 0;
      put_correspondent(decisions->correspondents, c);
      break;
    }
    case kJournalKilled:
      decisions->killed.push_back(in.text());
      break;
    case kJournalOpening: {
      std::string file_name = in.text();
      if (in.number(1) == 0) state->created.insert(file_name);
      break;
    }
    case kJournalWriting: {
      PendingWrite write;
      write.file_name = in.text();
      write.length_before = in.number(8);
      write.source = in.number(1) != 0 ? kSavPoint : kMsgPoint;
      write.source_offset = in.number(8);
      state->pending_write = write;
      break;
    }
    case kJournalProcessed: {
      const std::array<ReadPoint, 2> before = state->points;
      state->points[kMsgPoint] = in.point();
      state->points[kSavPoint] = in.point();
      state->no_ppn_counter = static_cast<int16_t>(in.number(2));
      std::string written_file = in.text();
      uint64_t length_after = in.number(8);
      if (!written_file.empty())
        note_filed(state, before, written_file, length_after);
      state->pending_write.reset();
      ++state->processed;
      decisions->apply_to(state);
      break;
    }
    case kJournalEasyplexDone: {
      uint64_t index = in.number(1);
      if (index > kSavPoint) return false;
      // The point stays: the step may not have reached the disk.
      state->done[index] = true;
      break;
    }
    case kJournalEndIntent: {
      std::array<EndIntent, 2> intent;
      for (EndIntent& step : intent) {
        uint64_t kind = in.number(1);
        if (kind > uint64_t(EndStep::kReplace)) return false;
        step.step = static_cast<EndStep>(kind);
        step.size = in.number(8);
        step.hash = in.number(8);
      }
      state->end_intent = intent;
      break;
    }
    default:
      return false;
  }
  return in.ok();
}

}  // namespace

std::string begin_record(const std::string& message_dir) {
  return built_payload([&](auto& out) {
    out.u8(kJournalVersion);
    out.text(message_dir);
  });
}

std::string correspondent_record(const JournalCorrespondent& c) {
  return built_payload([&](auto& out) {
    out.text(c.ppn);
    out.text(c.name);
    out.text(c.file_name);
    out.u8(c.stop_next ? 1 : 0);
  });
}

std::string killed_record(const std::string& ppn) {
  return built_payload([&](auto& out) { out.text(ppn); });
}

std::string opening_record(const std::string& file_name, bool existed) {
  return built_payload([&](auto& out) {
    out.text(file_name);
    out.u8(existed ? 1 : 0);
  });
}

std::string writing_record(const std::string& file_name, uint64_t length_before,
                           int source, uint64_t source_offset) {
  return built_payload([&](auto& out) {
    out.text(file_name);
    out.u64(length_before);
    out.u8(source == kSavPoint ? 1 : 0);
    out.u64(source_offset);
  });
}

std::string processed_record(const std::array<ReadPoint, 2>& points,
                             int16_t no_ppn_counter,
                             const std::string& written_file,
                             uint64_t length_after) {
  return built_payload([&](auto& out) {
    put_processed(out, points, no_ppn_counter, written_file, length_after);
  });
}

void hold_processed(RecordWriter& writer,
                    const std::array<ReadPoint, 2>& points,
                    int16_t no_ppn_counter, std::string_view written_file,
                    uint64_t length_after) {
  hold_payload(writer, kJournalProcessed, [&](auto& out) {
    put_processed(out, points, no_ppn_counter, written_file, length_after);
  });
}

std::string easyplex_done_record(int point_index) {
  return built_payload(
      [&](auto& out) { out.u8(static_cast<uint64_t>(point_index)); });
}

std::string end_intent_record(const std::array<EndIntent, 2>& intent) {
  return built_payload([&](auto& out) {
    for (const EndIntent& step : intent) {
      out.u8(static_cast<uint64_t>(step.step));
      out.u64(step.size);
      out.u64(step.hash);
    }
  });
}

bool replay(const std::vector<LogRecord>& records, JournalState* state) {
  *state = JournalState();
  if (records.empty() || records.front().type != kJournalBegin) return false;
  Decisions decisions;
  for (const LogRecord& record : records) {
    if (!replay_one(record, state, &decisions)) return false;
  }
  return true;
}

dos::Status write_state(const JournalState& state, RecordWriter& writer) {
  std::vector<std::pair<uint8_t, std::string>> records;
  records.emplace_back(kJournalBegin, begin_record(state.message_dir));
  for (const std::string& file_name : state.created) {
    records.emplace_back(kJournalOpening, opening_record(file_name, false));
  }
  for (const auto& c : state.correspondents) {
    records.emplace_back(kJournalCorrespondent, correspondent_record(c));
  }
  for (const auto& ppn : state.killed) {
    records.emplace_back(kJournalKilled, killed_record(ppn));
  }
  // One processed record per file length; the count of processed messages
  // matters only as "none" or "some".
  auto processed = [&](const std::string& file_name, uint64_t length) {
    records.emplace_back(kJournalProcessed,
                         processed_record(state.points, state.no_ppn_counter,
                                          file_name, length));
  };
  // The first moves the points, the others carry the lengths alone, so that
  // none of them reads as a message filed.
  if (state.processed > 0 || !state.lengths.empty()) processed("", 0);
  for (const auto& [file_name, length] : state.lengths) {
    processed(file_name, length);
  }
  for (const auto& [type, payload] : records) {
    dos::Status status = writer.add(type, payload);
    if (!status.ok()) return status;
  }
  return dos::Status::Ok();
}

}  // namespace merger
