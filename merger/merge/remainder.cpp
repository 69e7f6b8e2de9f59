#include "merger/merge/remainder.h"

#include <vector>

#include "merger/console/console.h"
#include "merger/console/file_routines.h"
#include "merger/console/stream.h"
#include "merger/screen/fatal_error.h"

namespace merger {

namespace {

// Removes a remainder file that could not be completed, so that no partial
// copy of an EasyPlex file is left behind.
void discard(Run& run, Stream& out, const std::string& name) {
  out.close();
  file_remove(run.host.files, run.settings.easyplex_dir, name);
}

// The name a remainder is written under before it replaces an earlier one.
std::string scratch_name(const std::string& remainder_name) {
  return remainder_name.substr(0, remainder_name.find('.')) + ".$$$";
}

}  // namespace

void remove_scratch_remainders(Run& run) {
  for (const char* name : {kMsgRemainder, kSavRemainder}) {
    file_remove(run.host.files, run.settings.easyplex_dir, scratch_name(name));
  }
}

void show_progress(Run& run, const std::string& text) {
  Console& c = *run.screen.console;
  c.select(Region::kPrompt);
  c.set_attr(c.colour(Role::kPrompt));
  c.write(text);
  c.clear_to_eol();
  // The step announced may take long (a large copy, a delete): the user
  // sees the text now, not at the next key.
  run.host.screen.present();
}

RemainderCopy write_remainder_copy(Run& run, Slot& slot,
                                   const std::string& source_name,
                                   const std::string& remainder_name) {
  const bool replace = run.settings.easyplex == EasyplexMode::kDelete;
  RemainderCopy copy;
  if (slot.stream == nullptr) return copy;
  const std::string& dir = run.settings.easyplex_dir;
  copy.scratch_name = scratch_name(remainder_name);
  copy.target = replace ? source_name : remainder_name;
  copy.remainder_name = remainder_name;
  const std::string& written = copy.scratch_name;
  show_progress(run, "  Updating " + source_name +
                         (replace ? "" : " to " + remainder_name) + "...");
  std::unique_ptr<Stream> out = file_open(run.host.files, dir, written, "wb");
  if (!out) fatal_error(run, "can't create %s", remainder_name.c_str());
  const char* name = remainder_name.c_str();
  auto write_failed = [&](int error) {
    discard(run, *out, written);
    fatal_error(run, "error %d writing to %s", error, name);
  };

  // What is written is hashed as it goes, so that a later run can tell
  // the remainder from the file it replaced.
  PrefixHash hash;
  uint64_t size = 0;
  auto put = [&](const char* bytes, size_t n) {
    if (!out->write(bytes, n)) write_failed(out->dos_error());
    hash.add(bytes, n);
    size += n;
  };
  put("\r\n", 2);
  put(slot.text.data(), slot.text.size());
  put(slot.lookahead.data(), slot.lookahead.size());
  Stream& source = *slot.stream;
  std::vector<char> block(kTextBufferSize);
  while (size_t got = source.read(block.data(), block.size())) {
    put(block.data(), got);
  }
  if (source.error()) {
    discard(run, *out, written);
    fatal_error(run, "error %d reading %s", source.dos_error(),
                source_name.c_str());
  }
  source.close();
  if (!out->sync() || !out->close()) {
    write_failed(out->dos_error());
  }
  copy.written = true;
  copy.identity = {EndStep::kReplace, size, hash.value()};
  return copy;
}

void put_remainder_in_place(Run& run, const RemainderCopy& copy) {
  if (!copy.written) return;
  const std::string& dir = run.settings.easyplex_dir;
  dos::Status status;
  if (file_rename(run.host.files, dir, copy.scratch_name,
                  path_join(dir, copy.target), &status) != 0) {
    file_remove(run.host.files, dir, copy.scratch_name);
    fatal_error(run, "error %d renaming %s to %s", status.error,
                copy.scratch_name.c_str(), copy.target.c_str());
  }
}

}  // namespace merger
