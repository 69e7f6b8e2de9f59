/*
 * Builds sets of choices for how much of a crash model's unsynced state survives, and puts such a
 * set into words. For a directory the choice is how many of its changes are kept, counted from the
 * first; for a file it is how many operations are kept and how many bytes of the last of them.
 * Choices are matched to the model's directories and files by index alone. A set must therefore be
 * described against a model that still lists the same entries in the same order.
 */
#include "testing/crash_choices.h"

namespace test_support {

namespace {

// A draw from 0 to n, the same on every host for a given generator.
size_t draw(std::mt19937_64& random, size_t n) {
  // The generator's raw output is reduced directly because the results of the standard
  // distributions may differ between library implementations. n + 1 must not wrap to zero.
  return static_cast<size_t>(random() % (n + 1));
}

CrashChoices fixed(const CrashModel& model, bool names, bool bytes) {
  CrashChoices choices;
  for (const UnsyncedDirectory& dir : model.unsynced_directories()) {
    choices.names_kept.push_back(names ? dir.changes.size() : 0);
  }
  for (const UnsyncedFile& file : model.unsynced_files()) {
    FileKept kept;
    if (bytes) {
      kept.operations = file.sizes.size();
      // Keeping the last operation whole means keeping its full size. This needs at least one size
      // in the list, since back() on an empty vector is undefined.
      kept.last_bytes = file.sizes.back();
    }
    choices.data_kept.push_back(kept);
  }
  return choices;
}

std::string change_in_words(const NameChange& change, const PathNames& names) {
  switch (change.kind) {
    case NameChange::kMade:
      return "made " + names(change.path);
    case NameChange::kRenamed:
      return "renamed " + names(change.path) + " to " + names(change.to);
    case NameChange::kRemoved:
      return "removed " + names(change.path);
  }
  return "?";
}

}  // namespace

CrashChoices all_kept(const CrashModel& model) {
  return fixed(model, true, true);
}

CrashChoices all_lost(const CrashModel& model) {
  return fixed(model, false, false);
}

CrashChoices names_kept_bytes_lost(const CrashModel& model) {
  return fixed(model, true, false);
}

CrashChoices bytes_kept_names_lost(const CrashModel& model) {
  return fixed(model, false, true);
}

// The order and number of draws decide what a seed produces, so changing either makes an old seed
// replay a different crash.
CrashChoices random_choices(const CrashModel& model, std::mt19937_64& random) {
  CrashChoices choices;
  for (const UnsyncedDirectory& dir : model.unsynced_directories()) {
    choices.names_kept.push_back(draw(random, dir.changes.size()));
  }
  for (const UnsyncedFile& file : model.unsynced_files()) {
    FileKept kept;
    kept.operations = draw(random, file.sizes.size());
    if (kept.operations > 0) {
      // operations is a count, so the last kept operation sits one below it.
      const size_t size = file.sizes[kept.operations - 1];
      kept.last_bytes = size;
      // A size of 0 or 1 has no shorter non-empty part, so it is never cut and uses no second
      // draw. For a size of 40, the cut keeps 1 + (0 to 38), that is 1 to 39 bytes.
      if (size > 1 && draw(random, 1) == 1) {
        kept.last_bytes = 1 + draw(random, size - 2);
      }
    }
    choices.data_kept.push_back(kept);
  }
  return choices;
}

std::string describe(const CrashChoices& choices, const CrashModel& model,
                     const PathNames& names) {
  std::string text;
  auto add = [&](const std::string& part) {
    text += (text.empty() ? "" : "; ") + part;
  };
  const std::vector<UnsyncedDirectory> dirs = model.unsynced_directories();
  for (size_t i = 0; i < dirs.size() && i < choices.names_kept.size(); ++i) {
    const std::vector<NameChange>& changes = dirs[i].changes;
    const size_t kept = choices.names_kept[i];
    if (kept == changes.size()) continue;
    std::string part = names(dirs[i].path) + ": " + std::to_string(kept) +
                       " of " + std::to_string(changes.size()) +
                       " name changes kept (";
    for (size_t c = 0; c < changes.size(); ++c) {
      // The marker goes before the first lost change. With two changes, keeping one gives "first;
      // lost: second" and keeping none gives "lost: first, second".
      if (c == kept)
        part += c == 0 ? "lost: " : "; lost: ";
      else if (c > 0)
        part += ", ";
      part += change_in_words(changes[c], names);
    }
    add(part + ")");
  }
  const std::vector<UnsyncedFile> files = model.unsynced_files();
  for (size_t i = 0; i < files.size() && i < choices.data_kept.size(); ++i) {
    const std::vector<size_t>& sizes = files[i].sizes;
    const FileKept& kept = choices.data_kept[i];
    // The count is tested first so that the index cannot fall below zero. Keeping 17 bytes of a
    // 40-byte last operation is a cut; keeping all 40 is not.
    const bool cut =
        kept.operations > 0 && kept.last_bytes < sizes[kept.operations - 1];
    // A file with every operation kept is still listed when its last one is cut.
    if (kept.operations == sizes.size() && !cut) continue;
    std::string part = names(files[i].known_as) + ": " +
                       std::to_string(kept.operations) + " of " +
                       std::to_string(sizes.size()) + " operations kept";
    if (cut) {
      part += ", the last cut to " + std::to_string(kept.last_bytes) + " of " +
              std::to_string(sizes[kept.operations - 1]) + " bytes";
    }
    add(part);
  }
  return text.empty() ? "everything kept" : text;
}

}  // namespace test_support
