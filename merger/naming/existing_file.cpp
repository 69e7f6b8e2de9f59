/*
 * Recognises a correspondent's message file by reading the first message of each candidate.
 * find_existing_file turns the proposed name into a wildcard and hands the matches to file_owner
 * until one is kThis. file_owner gives up the reserve file's handle while the candidate is open,
 * and first_message_owner reads and judges it in check_slot, so the message being named stays
 * untouched in its own slot.
 */
#include "merger/naming/existing_file.h"

#include <vector>

#include "merger/console/file_routines.h"
#include "merger/naming/ppn_question.h"
#include "merger/reading/header.h"
#include "merger/reading/message_reader.h"
#include "merger/screen/fatal_error.h"
#include "platform/dos/dos_name.h"
#include "platform/dos/status.h"

namespace merger {

namespace {

constexpr char kReserveName[] = "PIGEON.TMP";
constexpr size_t kPatternPrefix = 4;

Owner first_message_owner(Run& run, std::string* ppn, const std::string& name,
                          Stream& file, Slot& slot) {
  Slot& check = run.inputs.check_slot;
  // The check slot is used again for each candidate, so lookahead, offset and hash left from the
  // previous file must go before reading starts.
  check.lookahead.clear();
  check.read_offset = 0;
  check.read_hash = PrefixHash();
  // A file without a whole first message (empty, or cut off by a crash: it
  // then ends in a line without its end) tells nothing of its owner.
  if (!read_message(file, check) || check.added_line_end > 0) {
    check.text.clear();
    check.lookahead.clear();
    return Owner::kUnknown;
  }
  std::string file_ppn, file_name;
  const bool damaged =
      !read_header(text_as_read(check), &file_ppn, &file_name).empty();
  check.text.clear();
  check.lookahead.clear();
  if (damaged) return Owner::kUnknown;
  // A known PPN settles the matter alone, without the name or the user. Only an empty *ppn leads
  // on to the name comparison and the question.
  if (!ppn->empty()) return *ppn == file_ppn ? Owner::kThis : Owner::kOther;
  if (!names_match(name, file_name)) return Owner::kOther;
  if (!confirm_missing_ppn(run, slot, name, file_name, file_ppn)) {
    return Owner::kOther;
  }
  *ppn = file_ppn;
  return Owner::kThis;
}

}  // namespace

bool MessageDirLook::rules_out(const std::string& name) const {
  return !unmatched_form.empty() &&
         dos::search_forms_match(unmatched_form, dos::dos_search_form(name));
}

bool find_existing_file(Run& run, std::string* ppn, const std::string& name,
                        std::string* file_name, Slot& slot,
                        MessageDirLook* look) {
  // Cleared before any return, so a search that fails early or finds files rules out no name.
  if (look) look->unmatched_form.clear();
  bool dotted = (run.settings.naming & kDotted) != 0;
  // With the extension ".M", "SMITH" gives "SMIT*.M", or "SMIT*.*" for dotted forms; an empty
  // proposal gives "*.M".
  std::string pattern = file_name->substr(0, kPatternPrefix) + "*" +
                        (dotted ? std::string(".*") : run.settings.message_ext);
  std::string path = path_join(run.settings.message_dir, pattern);
  if (path.empty()) return false;
  std::vector<dos::FoundFile> found;
  dos::Status status = run.host.files.find(path, &found);
  // Only "no such file" in a directory that is there rules names out.
  if (look && status.error == dos::kNoMoreFiles) {
    look->unmatched_form = dos::dos_search_form(pattern);
  }
  if (!status.ok()) return false;
  for (const dos::FoundFile& file : found) {
    if (file_owner(run, ppn, name, file.name, slot) == Owner::kThis) {
      *file_name = file.name;
      return true;
    }
  }
  return false;
}

Owner file_owner(Run& run, std::string* ppn, const std::string& name,
                 const std::string& file_name, Slot& slot) {
  // The order matters: the reserve is closed before the candidate is opened, and the candidate is
  // closed before the reserve is made again, so the two never hold a handle at the same time.
  if (run.inputs.reserve_stream) run.inputs.reserve_stream->close();
  dos::Status status;
  std::unique_ptr<Stream> file = file_open(
      run.host.files, run.settings.message_dir, file_name, "rb", &status);
  if (!file)
    fatal_error(run, "error %d checking %s", status.error, file_name.c_str());
  Owner owner = first_message_owner(run, ppn, name, *file, slot);
  file->close();
  std::unique_ptr<Stream> reserve = file_open(
      run.host.files, run.settings.easyplex_dir, kReserveName, "wb", &status);
  if (!reserve) fatal_error(run, "error %d reopening temp file", status.error);
  run.inputs.reserve_stream = std::move(reserve);
  return owner;
}

}  // namespace merger
