#include <algorithm>
#include <cstring>

#include "merger/merge/file_list.h"
#include "merger/merge/output_files.h"
#include "merger/naming/decide_keys.h"
#include "merger/naming/ppn_question.h"
#include "merger/reading/header.h"
#include "merger/reading/message_reader.h"
#include "merger/review/file_naming.h"
#include "merger/review/review_call.h"
#include "merger/run/correspondent.h"
#include "merger/run/decision.h"
#include "merger/run/merge_steps.h"
#include "merger/settings/settings.h"
#include "table/table.h"

namespace merger {

namespace {

constexpr size_t kDosBaseMax = 8, kDosExtMax = 3;

void kill_message(Run& run) { ++run.counters.killed_count; }

void note_decided(MessageDecision& decided, const std::string& ppn,
                  const Correspondent& record) {
  decided.correspondents.push_back(
      {ppn, name_of(record), file_name_of(record), record.stop_next != 0});
}

void kill_correspondent(Run& run, const std::string& key,
                        MessageDecision& decided) {
  tbl_put(run.correspondents.kill_table, key.c_str());
  decided.killed.push_back(key);
  ++run.counters.killed_ppn_count;
  ++run.counters.killed_count;
}

// The merge file's name as a record holds it: cut to 8 + 3 characters, as
// DOS cut a longer name, and kept off the EasyPlex files once more.
std::string merge_file_name(const Settings& settings) {
  const std::string& merge = settings.merge;
  size_t dot = merge.find('.');
  Settings cut = settings;
  cut.merge = merge.substr(0, std::min(dot, kDosBaseMax));
  if (dot != std::string::npos) cut.merge += merge.substr(dot, 1 + kDosExtMax);
  prepare_merge_name(cut);
  return cut.merge;
}

void copy_text(char* field, size_t size, const std::string& text) {
  std::memset(field, 0, size);
  text.copy(field, size - 1);
}

// A known correspondent's message: the save prompt when it asked to be
// stopped at. False when the message is not to be written.
bool decide_known(Run& run, Slot& slot, Correspondent& record,
                  const std::string& name, MessageDecision& decided) {
  if (record.stop_next) {
    std::string file_name = file_name_of(record);
    switch (review(run, ReviewVariant::kSavePrompt, &slot.ppn, name_of(record),
                   &file_name, slot)) {
      case kQuit:
        return false;
      case kKillThis:
        kill_message(run);
        return false;
      case kKillAll:
        kill_correspondent(run, slot.ppn, decided);
        return false;
      case kSaveAll:
        record.stop_next = 0;
        note_decided(decided, slot.ppn, record);
        break;
      default:
        break;
    }
  }
  if (record.name[0] == '\0' && !name.empty()) {
    copy_text(record.name, sizeof record.name, name);
    note_decided(decided, slot.ppn, record);
  }
  return true;
}

// Adds key to a table with a value of zeros and returns the value's
// place, as tbl_put with zeros would leave it; *added tells whether the key
// was new. A failure that tbl_find_or_add does not report goes through
// tbl_put, so that the handler hears of it as it would.
template <class Zero>
void* add_or_find(tbl_handle table, const std::string& key, Zero zero,
                  bool* added) {
  const uint32_t before = tbl_count(table);
  void* place = tbl_find_or_add(table, key.c_str());
  if (!place && tbl_errno != TEMEM && tbl_put(table, key.c_str(), zero)) {
    place = tbl_find_value(table, key.c_str());
  }
  *added = tbl_count(table) != before;
  return place;
}

// A new correspondent: its file is named (and the user asked) here. Returns
// the record the message is written to, or nullptr when it is not to be
// written; *place is the place of a record added here, and is left as it is
// for a record that was known.
Correspondent* decide_new(Run& run, Slot& slot, const std::string& name,
                          TrackedRecord** place, MessageDecision& decided) {
  std::string file_name;
  int decision;
  if (run.settings.merge_mode) {
    file_name = merge_file_name(run.settings);
    decision = kSaveAll;
  } else {
    bool had_ppn = !slot.ppn.empty();
    decision = propose_file_name(run, &slot.ppn, name, &file_name, slot);
    if (decision == kQuit) return nullptr;
    // The user recognised the correspondent of an existing file, whose PPN
    // this run may know already.
    if (!had_ppn && !slot.ppn.empty()) {
      if (tbl_exists(run.correspondents.kill_table, slot.ppn.c_str())) {
        kill_message(run);
        return nullptr;
      }
      if (Correspondent* known =
              find_correspondent(run.correspondents, slot.ppn)) {
        // The save prompt may have changed the tables: the record is
        // found again.
        if (!decide_known(run, slot, *known, name, decided)) return nullptr;
        return find_correspondent(run.correspondents, slot.ppn);
      }
    }
  }
  if (slot.ppn.empty()) slot.ppn = new_no_ppn_key(run);
  if (decision == kKillThis) {
    kill_message(run);
    return nullptr;
  }
  if (decision == kKillAll) {
    kill_correspondent(run, slot.ppn, decided);
    return nullptr;
  }
  Correspondent record{};
  copy_text(record.name, sizeof record.name, name);
  copy_text(record.file_name, sizeof record.file_name, file_name);
  record.stop_next = decision == kSaveThis ? 1 : 0;
  record.list_row =
      run.counters.ppn_count < kFileListRows ? run.counters.ppn_count : -1;
  // The key is new to ppn_table (a known one was decided above), so the
  // record goes into the place its addition makes.
  bool added = false;
  Correspondent* kept = static_cast<Correspondent*>(
      add_or_find(run.correspondents.ppn_table, slot.ppn,
                  static_cast<const Correspondent*>(nullptr), &added));
  if (kept) std::memcpy(kept, &record, sizeof record);
  note_decided(decided, slot.ppn, record);
  if (kept) *place = &track_correspondent(run.correspondents, *kept, slot.ppn);
  ++run.counters.ppn_count;
  void* stream_place = add_or_find(run.correspondents.file_table, file_name,
                                   static_cast<Stream*>(nullptr), &added);
  if (added) ++run.counters.file_count;
  // The file's entry is known now: its first open needs no look-up.
  OutputFile* file = kept ? (*place)->file : nullptr;
  if (file && !file->table_value && file->name == file_name) {
    file->table_value = stream_place;
  }
  return kept;
}

}  // namespace

MessageDecision decide_message(Run& run, Slot& slot) {
  MessageDecision decided;
  std::string name;
  slot.ppn.clear();
  parse_header(run, text_as_read(slot), &slot.ppn, &name);
  if (slot.ppn.empty()) find_ppn_by_name(run, slot, name, &slot.ppn);

  // Most runs kill nobody: an empty table needs no look-up.
  if (!slot.ppn.empty() && tbl_count(run.correspondents.kill_table) != 0 &&
      tbl_exists(run.correspondents.kill_table, slot.ppn.c_str())) {
    kill_message(run);
    return decided;
  }
  Correspondent* record =
      slot.ppn.empty() ? nullptr
                       : find_correspondent(run.correspondents, slot.ppn);
  // Only the save prompt can change the tables or the PPN; without it the
  // record found stays the one to write to. A new correspondent's record
  // is the one decide_new made.
  TrackedRecord* place = nullptr;
  if (record) {
    const bool tables_may_change = record->stop_next != 0;
    if (!decide_known(run, slot, *record, name, decided)) return decided;
    if (tables_may_change)
      record = find_correspondent(run.correspondents, slot.ppn);
  } else {
    record = decide_new(run, slot, name, &place, decided);
    if (!record) return decided;
  }
  if (!place) place = tracked_place(run.correspondents, *record);
  OutputFile& file =
      place ? *place->file
            : file_state(run.correspondents, file_name_of(*record));
  open_output_file(run, file);
  decided.write = true;
  decided.record = record;
  decided.place = place;
  decided.file = &file;
  ++run.counters.written_count;
  return decided;
}

}  // namespace merger
