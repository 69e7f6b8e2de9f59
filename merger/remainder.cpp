#include "merger/remainder.h"

#include <vector>

#include "merger/console/console.h"
#include "merger/console/file_routines.h"
#include "merger/console/stream.h"
#include "merger/fatal_error.h"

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
  Console& c = *run.console;
  c.select(Region::kPrompt);
  c.set_attr(c.colour(Role::kPrompt));
  c.write(text);
  c.clear_to_eol();
  // The step announced may take long (a large copy, a delete): the user
  // sees the text now, not at the next key.
  run.host.screen.present();
}

void write_remainder(Run& run, Slot& slot, const std::string& source_name,
                     const std::string& remainder_name) {
  bool replace = run.settings.easyplex == EasyplexMode::kDelete;
  if (slot.stream == nullptr) {
    if (replace) run.journal.easyplex_done(slot.from_sav);
    return;
  }
  const std::string& dir = run.settings.easyplex_dir;
  // The copy is written under the scratch name, which the next run removes,
  // and takes its place by one rename once it is whole: over the source with
  // the delete setting, else over the remainder of an earlier run. So a run
  // stopped part-way never leaves a partial copy under a name that counts.
  std::string written = scratch_name(remainder_name);
  const std::string& target = replace ? source_name : remainder_name;
  std::unique_ptr<Stream> out = file_open(run.host.files, dir, written, "wb");
  if (!out) fatal_error(run, "can't create %s", remainder_name.c_str());
  const char* name = remainder_name.c_str();
  auto write_failed = [&](int error) {
    discard(run, *out, written);
    fatal_error(run, "error %d writing to %s", error, name);
  };

  show_progress(run, "  Updating " + source_name +
                         (replace ? "" : " to " + remainder_name) + "...");

  if (!out->write("\r\n") || !out->write(slot.text) ||
      !out->write(slot.lookahead)) {
    write_failed(out->dos_error());
  }
  Stream& source = *slot.stream;
  std::vector<char> block(kTextBufferSize);
  while (size_t got = source.read(block.data(), block.size())) {
    if (!out->write(block.data(), got)) {
      write_failed(out->dos_error());
    }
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
  dos::Status status;
  if (file_rename(run.host.files, dir, written, path_join(dir, target),
                  &status) != 0) {
    discard(run, *out, written);
    fatal_error(run, "error %d renaming %s to %s", status.error,
                written.c_str(), target.c_str());
  }
  if (replace) run.journal.easyplex_done(slot.from_sav);
}

}  // namespace merger
