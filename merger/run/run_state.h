// pigeon's settings and run state: filled with defaults, changed by the
// option sources, prepared once, then read by every step of the run. One
// Run object lives from start-up to exit and is passed to every operation.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "merger/journal/prefix_hash.h"
#include "merger/run/run_journal.h"
#include "platform/host.h"
#include "table/table.h"

namespace merger {

class Stream;   // merger/console/stream.h: a buffered file stream
class Console;  // merger/console/console.h: the text console and its dialogues

enum class EasyplexMode { kAsk, kSave, kDelete };
enum class KeySet { kAlt, kFunc };

// Naming bits of option N.
enum NamingBit : uint16_t {
  kFirstName = 0x001,
  kInitials = 0x002,
  kLastName = 0x004,
  kFirstLetter = 0x008,
  kSecondFirstName = 0x010,
  kSecondInitials = 0x020,
  kSecondLastName = 0x040,
  kSecondCut = 0x080,
  kDotted = 0x100,
};

struct Settings {
  std::string tappath;      // at most 79
  std::string message_dir;  // at most 79
  bool message_dir_given = false;
  std::string message_ext = ".M";  // at most 4, with its dot
  std::string merge = "EASYPLEX";  // at most 79
  bool merge_mode = false;
  uint16_t naming = kLastName;
  bool autoname = false;
  EasyplexMode easyplex = EasyplexMode::kAsk;
  bool beep = true;
  KeySet keys = KeySet::kAlt;
  bool stopmode = false;  // stop at every message instead of once
  bool expert = false;
  int16_t max_files = 10;
  bool mono = false;
  std::array<uint8_t, 5> colors{81, 23, 113, 49,
                                19};  // title files msgs prompt edit
  char wrong_letter = 0;  // 'F' or 'L' once those flags were used, else 0

  // Derived at start-up.
  std::string easyplex_dir;     // at most 79, normalised
  std::string user_first_name;  // at most 41 letters
  int max_open() const { return max_files - 3; }
};

// Room set aside for a slot's text at start-up (a longer message makes it
// grow), and the block size of the remainder copy.
constexpr size_t kTextBufferSize = 20480;
constexpr size_t kLookaheadSize = 100;

// One message source: the stream, the pending message and the line read
// past its end. An empty text means no message is pending.
struct Slot {
  Stream* stream = nullptr;  // none when the file is absent; owned by Run
  // Kept lines with their CR LF. It grows with the message: a message of
  // any length is held whole, so that it is written whole.
  std::string text;
  std::string lookahead;  // first piece of the next message's "#:" line
  // Bytes of line end (CR LF, or LF after a CR) that the reader put after a
  // last line that the end of the file cut off; they are written with the
  // message, but the header is read without them (message_reader.h).
  size_t added_line_end = 0;
  uint32_t timestamp = 0;
  bool from_sav = false;  // EASYPLEX.SAV: the message is "to" its correspondent
  // Where the pending message ends in its file: the offset of the first byte
  // after it (the next message's "#:" line, or the end of the file), and the
  // PrefixHash (merger/journal/prefix_hash.h) of every byte of the file before
  // that offset. Valid while text is not empty.
  uint64_t end_offset = 0;
  uint64_t end_hash = 0;
  // Every byte taken from the stream so far, the lookahead included: their
  // number and their PrefixHash. The reader adds each byte it takes, and
  // assumes nothing else about them: a caller may, before the first
  // read_message of a slot, read N bytes from the stream itself and add them
  // here (read_offset += N, read_hash.add), and the reader's offsets and
  // hashes go on from there as if it had read them. So that the next message
  // is found, those N bytes end at the start of a line (a message's end).
  uint64_t read_offset = 0;
  PrefixHash read_hash;
  std::string ppn;  // the correspondent's key, left by decide_message
};

// The record kept per correspondent in ppn_table, 64 bytes as stored.
#pragma pack(push, 1)
struct Correspondent {
  char name[41];       // as read, NUL-terminated
  char file_name[13];  // 8.3
  int16_t stop_next;   // 1 = ask again at the next message
  int16_t msg_count;   // messages written this run
  int16_t list_row;    // 0-15 in the file list, -1 = not shown
  int32_t last_write;  // clock ticks at the last write; never 0 once written
};
#pragma pack(pop)
static_assert(sizeof(Correspondent) == 64, "correspondent record is 64 bytes");

// A written correspondent's standing in the choice of the file to close:
// the earlier last_write first (signed), then the earlier in ppn_table's
// walking order, which is by bucket and within a bucket the later added
// first.
struct WriteRank {
  int32_t last_write;
  uint32_t bucket;
  uint32_t added;  // order of addition to ppn_table
  Correspondent* record;
  bool operator<(const WriteRank& o) const {
    if (last_write != o.last_write) return last_write < o.last_write;
    if (bucket != o.bucket) return bucket < o.bucket;
    return added > o.added;
  }
};

// A message file as the choice of the file to close sees it.
struct OutputFile {
  OutputFile() = default;
  // The nodes of written come from pool, which outlives the file.
  OutputFile(const std::string& file_name, std::pmr::memory_resource* pool)
      : name(file_name), written(pool) {}

  // The first of its correspondents that have a last_write, in the order
  // of the choice; nullptr when it has none.
  const WriteRank* first_written() const {
    if (!written.empty()) return &*written.begin();
    return lone.record != nullptr ? &lone : nullptr;
  }

  std::string name;
  // Its correspondents that have a last_write. Most files have one
  // correspondent: while it is the only one written, it stands in lone
  // (record set) and written is empty; once another is written, all of
  // them are in written and lone is empty.
  WriteRank lone{};
  std::pmr::set<WriteRank> written;
  Stream* stream = nullptr;  // while open: the stream file_table holds
  // Where its file_table entry keeps the stream, once found: an entry and
  // its fixed value stay where they are while the table lives, so the
  // stream is set there without a look-up.
  void* table_value = nullptr;
  // The run journal's marks (merger/run/run_journal.h): whether it existed was
  // checked before its first open, and its first write was recorded.
  bool journal_checked = false;
  bool journal_written = false;
  // Messages are appended only at the start of a line: false once an open
  // found the file ending otherwise, until a line end is written.
  bool at_line_start = true;
  // Where a run that this one finishes knew the file to end, while the bytes
  // from there may still be that run's copies of the messages this run
  // files again (merger/merge/write_message.cpp); -1 once the file is appended
  // to at its end.
  int64_t resume_cursor = -1;
};

// Where a correspondent of ppn_table stands, from its addition on.
struct TrackedRecord {
  uint32_t bucket;
  uint32_t added;
  OutputFile* file;
};

struct Counters {
  int16_t written_count = 0;
  int16_t ppn_count = 0;
  int16_t file_count = 0;
  int16_t killed_count = 0;
  int16_t killed_ppn_count = 0;
  int16_t open_slots = 0;
  int16_t no_ppn_counter = 0;
};

// What pigeon shows: the console it draws on, and what it has drawn.
struct ScreenState {
  std::unique_ptr<Console> console;
  bool main_screen_drawn = false;
  bool rtfm_shown = false;  // the F1 panel is shown at most once a run
};

// The EasyPlex files as they are read, and the reserve file.
struct Inputs {
  std::unique_ptr<Stream> msg_stream;      // EASYPLEX.MSG
  std::unique_ptr<Stream> sav_stream;      // EASYPLEX.SAV
  std::unique_ptr<Stream> reserve_stream;  // PIGEON.TMP, never written
  Slot msg_slot;
  Slot sav_slot;
  Slot check_slot;  // the first message of an existing message file
};

// The correspondents and their files, in one home: the three tables, the
// message files with their streams, the file list's rows and what the
// choice of the file to close for a slot looks at.
struct Correspondents {
  tbl_handle ppn_table = nullptr;
  tbl_handle kill_table = nullptr;
  tbl_handle file_table = nullptr;
  // Message file streams opened during the run; file_table holds their
  // addresses. Whatever is left here is closed when the run ends.
  std::vector<std::unique_ptr<Stream>> output_streams;
  // The message files by name, the open ones among them, and every record
  // added to ppn_table with its walking place: the least recently written
  // file is found among the open files alone (merger/merge/output_files.h).
  // Their nodes, one or more per correspondent, come from state_pool and
  // are given back with it all at once when the run ends, not one by one.
  std::pmr::monotonic_buffer_resource state_pool;
  std::pmr::unordered_map<std::string, OutputFile> file_states{&state_pool};
  std::vector<OutputFile*> open_files;
  std::pmr::unordered_map<const Correspondent*, TrackedRecord> tracked_records{
      &state_pool};
  uint32_t records_added = 0;
  // The records that have a row in the file list (list_row 0 or more).
  std::vector<Correspondent*> listed_records;
};

struct Run {
  // Points the table library's error line at host.err for the run.
  explicit Run(platform::Host& host);
  // Destroys the three tables, closes every stream still open and gives the
  // table error line its earlier stream back.
  ~Run();
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  // The console, made on first use with the colour settings as they are
  // then (the start-up makes it once the options are read).
  Console& ensure_console();

  platform::Host& host;
  Settings settings;
  ScreenState screen;

  Inputs inputs;
  Correspondents correspondents;

  Counters counters;
  RunJournal journal;
  bool quit_requested = false;

 private:
  std::ostream* earlier_table_output_ = nullptr;
};

}  // namespace merger
