/*
 * Checks the crash model by feeding it hand-built operations on small disk images and comparing
 * whole file maps, so an extra file fails a case just as wrong bytes do. The first test is a
 * table; the later ones cover the ready-made and random choices, the order of the lists, the
 * refusals and the wording. In a choice, the first list has one count for each directory with
 * unsynced names, and the second one pair for each file with unsynced bytes: the operations kept
 * and the bytes kept of the last. Both must match what the operations leave unsynced.
 */
#include "testing/crash_model.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <stdexcept>

#include "testing/crash_choices.h"

namespace test_support {
namespace {

// For a truncate, offset carries the new length.
Operation op(OpKind kind, const std::string& path, int handle = 0,
             int64_t offset = 0, const std::string& bytes = "") {
  Operation o = operation_on(kind, path, handle);
  o.offset = offset;
  o.bytes = bytes;
  return o;
}

Operation rename_op(const std::string& from, const std::string& to) {
  Operation o = op(OpKind::kRename, from);
  o.to = to;
  return o;
}

// A directory /d holding F ("old"), before any operation.
DiskImage old_disk() {
  DiskImage image;
  image.directories = {"/d"};
  image.files = {{"/d/F", "old"}};
  return image;
}

// gleaner's way of rewriting F: a synced temporary file renamed over it.
const std::vector<Operation> kRewrite = {
    op(OpKind::kCreate, "/d/F.tmp", 1),
    op(OpKind::kWrite, "/d/F.tmp", 1, 0, "new"),
    op(OpKind::kSync, "/d/F.tmp", 1),
    rename_op("/d/F.tmp", "/d/F"),
};

std::vector<Operation> plus(std::vector<Operation> ops, const Operation& o) {
  ops.push_back(o);
  return ops;
}

using Files = std::map<std::string, std::string>;

TEST(CrashModel, EachChoiceGivesTheStateThatThePersistenceModelAllows) {
  const struct {
    const char* what;
    // kRewrite leaves two name changes in /d, the creation and the rename, and no unsynced bytes,
    // since F.tmp was synced. Keeping 1 therefore shows F as old beside F.tmp holding new.
    std::vector<Operation> ops;
    // A directory or file with nothing unsynced has no entry at all, which is why the rename
    // followed by a directory sync takes two empty lists and not a zero.
    CrashChoices choices;
    // In the case of the open file, the last write still names J.new, but handle 1 leads it to the
    // file now called J.
    Files files;
  } cases[] = {
      {"an unsynced rename lost, the temporary file too",
       kRewrite,
       {{0}, {}},
       {{"/d/F", "old"}}},
      {"the temporary file's name kept, the rename lost",
       kRewrite,
       {{1}, {}},
       {{"/d/F", "old"}, {"/d/F.tmp", "new"}}},
      {"an unsynced rename kept", kRewrite, {{2}, {}}, {{"/d/F", "new"}}},
      {"a synced rename is kept",
       plus(kRewrite, op(OpKind::kSyncDirectory, "/d")),
       {{}, {}},
       {{"/d/F", "new"}}},
      {"a file's sync does not keep its name",
       {op(OpKind::kCreate, "/d/G", 1), op(OpKind::kWrite, "/d/G", 1, 0, "g"),
        op(OpKind::kSync, "/d/G", 1)},
       {{0}, {}},
       {{"/d/F", "old"}}},
      {"a name kept without its unsynced bytes",
       {op(OpKind::kCreate, "/d/G", 1), op(OpKind::kWrite, "/d/G", 1, 0, "g")},
       {{1}, {{0, 0}}},
       {{"/d/F", "old"}, {"/d/G", ""}}},
      {"unsynced writes: the first kept, the second cut inside",
       {op(OpKind::kOpen, "/d/F", 1), op(OpKind::kWrite, "/d/F", 1, 3, "AB"),
        op(OpKind::kWrite, "/d/F", 1, 5, "CDE")},
       {{}, {{2, 1}}},
       {{"/d/F", "oldABC"}}},
      {"unsynced writes all lost",
       {op(OpKind::kOpen, "/d/F", 1), op(OpKind::kWrite, "/d/F", 1, 3, "AB")},
       {{}, {{0, 0}}},
       {{"/d/F", "old"}}},
      {"synced writes stay",
       {op(OpKind::kOpen, "/d/F", 1), op(OpKind::kWrite, "/d/F", 1, 0, "N"),
        op(OpKind::kSync, "/d/F", 1), op(OpKind::kWrite, "/d/F", 1, 3, "X")},
       {{}, {{0, 0}}},
       {{"/d/F", "Nld"}}},
      {"creating an existing file is a truncate that may be lost",
       {op(OpKind::kCreate, "/d/F", 1), op(OpKind::kWrite, "/d/F", 1, 0, "n")},
       {{}, {{0, 0}}},
       {{"/d/F", "old"}}},
      {"creating an existing file kept: nothing of the old bytes",
       {op(OpKind::kCreate, "/d/F", 1), op(OpKind::kWrite, "/d/F", 1, 0, "n")},
       {{}, {{2, 1}}},
       {{"/d/F", "n"}}},
      {"a truncate kept",
       {op(OpKind::kOpen, "/d/F", 1), op(OpKind::kTruncate, "/d/F", 1, 1)},
       {{}, {{1, 0}}},
       {{"/d/F", "o"}}},
      {"an open file is followed through a rename",
       {op(OpKind::kCreate, "/d/J.new", 1),
        op(OpKind::kWrite, "/d/J.new", 1, 0, "a"),
        rename_op("/d/J.new", "/d/J"),
        op(OpKind::kWrite, "/d/J.new", 1, 1, "b")},
       {{2}, {{2, 1}}},
       {{"/d/F", "old"}, {"/d/J", "ab"}}},
      {"an unsynced remove lost",
       {op(OpKind::kRemove, "/d/F")},
       {{0}, {}},
       {{"/d/F", "old"}}},
      {"an unsynced remove kept", {op(OpKind::kRemove, "/d/F")}, {{1}, {}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CrashModel model(old_disk());
    for (const Operation& o : c.ops) model.apply(o);
    DiskImage state = model.crash_state(c.choices);
    EXPECT_EQ(state.files, c.files);
    EXPECT_EQ(state.directories, std::set<std::string>{"/d"});
  }
}

TEST(CrashModel, EverythingKeptIsTheLiveDiskAndEverythingLostTheSyncedOne) {
  CrashModel model(old_disk());
  for (const Operation& o : kRewrite) model.apply(o);
  model.apply(op(OpKind::kCreate, "/d/G", 2));
  model.apply(op(OpKind::kWrite, "/d/G", 2, 0, "unsynced"));
  EXPECT_EQ(model.crash_state(all_kept(model)), model.live());
  EXPECT_EQ(model.live().files, (Files{{"/d/F", "new"}, {"/d/G", "unsynced"}}));
  EXPECT_EQ(model.crash_state(all_lost(model)).files, (Files{{"/d/F", "old"}}));
  // F is new although unsynced bytes are lost, because F.tmp was synced before the rename; G was
  // not synced and is left empty.
  EXPECT_EQ(model.crash_state(names_kept_bytes_lost(model)).files,
            (Files{{"/d/F", "new"}, {"/d/G", ""}}));
}

TEST(CrashModel, RandomMixesStayWithinTheModelAndReachEveryCut) {
  CrashModel model(old_disk());
  model.apply(op(OpKind::kOpen, "/d/F", 1));
  model.apply(op(OpKind::kWrite, "/d/F", 1, 3, "ABC"));
  std::set<std::string> seen;
  // A fixed seed makes the 200 draws start from the same numbers in each run.
  std::mt19937_64 random(7);
  for (int i = 0; i < 200; ++i) {
    seen.insert(model.crash_state(random_choices(model, random)).files["/d/F"]);
  }
  // The write of 3 bytes can be lost or kept up to byte 1, 2 or 3, so four contents are possible.
  // Comparing the sets also catches a content outside them.
  const std::set<std::string> every_cut = {"old", "oldA", "oldAB", "oldABC"};
  EXPECT_EQ(seen, every_cut);
}

TEST(CrashModel, ChoicesComeInTheOrderOfTheRunNotOfThePaths) {
  DiskImage disk = old_disk();
  // /a sorts before /d, so listing the directories by path would give the opposite of the order
  // expected below, where /d changed at operation 2 and /a at 3.
  disk.directories.insert("/a");
  CrashModel model(disk);
  model.apply(op(OpKind::kOpen, "/d/F", 1));
  model.apply(op(OpKind::kCreate, "/d/G", 2));
  model.apply(op(OpKind::kCreate, "/a/A", 3));
  model.apply(op(OpKind::kWrite, "/a/A", 3, 0, "a"));
  model.apply(op(OpKind::kWrite, "/d/F", 1, 0, "f"));
  const std::vector<UnsyncedDirectory> dirs = model.unsynced_directories();
  ASSERT_EQ(dirs.size(), 2u);
  EXPECT_EQ(dirs[0].path, "/d");
  EXPECT_EQ(dirs[1].path, "/a");
  // Age counts from the first unsynced write: A at operation 4, F at 5, though F was opened first.
  // G was created but never written, so it has no entry.
  const std::vector<UnsyncedFile> files = model.unsynced_files();
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].known_as, "/a/A");
  EXPECT_EQ(files[1].known_as, "/d/F");
}

TEST(CrashModel, WhatItCannotFollowIsRefused) {
  CrashModel model(old_disk());
  EXPECT_THROW(model.apply(op(OpKind::kOpen, "/d/NONE", 1)), std::logic_error);
  // Handle 9 was never opened. That /d/F exists does not help, since writes go by handle.
  EXPECT_THROW(model.apply(op(OpKind::kWrite, "/d/F", 9, 0, "x")),
               std::logic_error);
  EXPECT_THROW(model.apply(rename_op("/d/F", "/e/F")), std::logic_error);
  // The refused operations left no changes behind, so this removal is the only one: a count of 2
  // is more than there is, and empty choices lack a count for /d.
  model.apply(op(OpKind::kRemove, "/d/F"));
  EXPECT_THROW(model.crash_state(CrashChoices{{2}, {}}), std::invalid_argument);
  EXPECT_THROW(model.crash_state(CrashChoices{}), std::invalid_argument);
}

TEST(CrashChoices, TheWordsNameWhatIsLost) {
  CrashModel model(old_disk());
  for (const Operation& o : kRewrite) model.apply(o);
  // Opens the file made as F.tmp and now named F. The words below still call it F.tmp, the name it
  // was first known by.
  model.apply(op(OpKind::kOpen, "/d/F", 2));
  model.apply(op(OpKind::kWrite, "/d/F", 2, 3, "tail"));
  PathNames names;
  names.add("/d", "data");
  EXPECT_EQ(describe(CrashChoices{{1}, {{1, 2}}}, model, names),
            "data: 1 of 2 name changes kept (made data/F.tmp; lost: renamed "
            "data/F.tmp to data/F); data/F.tmp: 1 of 1 operations kept, the "
            "last cut to 2 of 4 bytes");
  EXPECT_EQ(describe(all_kept(model), model, names), "everything kept");
}

}  // namespace
}  // namespace test_support
