/*
 * Checks the choice of the state folder with small maps in place of the process environment, and
 * the store itself on real files in a temporary directory. The long store test is one sequence:
 * each step relies on the files the step before it left.
 */
#include "platform/posix_state_store.h"

#include <gtest/gtest.h>

#include "testing/temp_dir.h"

namespace platform {
namespace {

using test_support::TempDir;

TEST(StateFolder, ComesFromXdgStateHomeOrHome) {
  const struct {
    const char* what;
    Environment env;
    std::string folder;
  } cases[] = {
      {"XDG_STATE_HOME",
       {{"XDG_STATE_HOME", "/s"}, {"HOME", "/h"}},
       "/s/pigeon"},
      {"a relative XDG_STATE_HOME is ignored",
       {{"XDG_STATE_HOME", "s"}, {"HOME", "/h"}},
       "/h/.local/state/pigeon"},
      {"HOME alone", {{"HOME", "/h"}}, "/h/.local/state/pigeon"},
      {"neither", {}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(state_folder(c.env, "pigeon"), c.folder) << c.what;
  }
}

TEST(PosixStateStore, AppendsReadsRenamesAndRemovesInAFolderMadeOnDemand) {
  TempDir dir;
  // The first open_append has to make whatever is missing of this two-level path.
  PosixStateStore store(dir.path("state/pigeon"));
  std::string bytes;
  EXPECT_TRUE(store.read("log", &bytes).not_found());

  std::unique_ptr<StateAppender> file;
  ASSERT_TRUE(store.open_append("log", &file).ok());
  ASSERT_TRUE(file->append("ab", 2).ok());
  // Closes the file, so that "cd" is added through a second open and shows that reopening keeps
  // "ab".
  file.reset();
  ASSERT_TRUE(store.open_append("log", &file).ok());
  ASSERT_TRUE(file->append("cd", 2).ok());
  ASSERT_TRUE(file->sync().ok());
  ASSERT_TRUE(store.read("log", &bytes).ok());
  EXPECT_EQ(bytes, "abcd");

  // create() closes the appender still held in file. The new one stays open through the rename and
  // removal below, which on POSIX change only the name.
  ASSERT_TRUE(store.create("log", &file).ok());
  ASSERT_TRUE(store.read("log", &bytes).ok());
  EXPECT_EQ(bytes, "") << "create starts the file afresh";

  ASSERT_TRUE(store.rename("log", "old").ok());
  EXPECT_TRUE(store.read("log", &bytes).not_found());
  ASSERT_TRUE(store.remove("old").ok());
  EXPECT_TRUE(store.remove("old").not_found());
}

TEST(PosixStateStore, WithoutAFolderEveryCallFails) {
  PosixStateStore store("");
  EXPECT_FALSE(store.available());
  std::unique_ptr<StateAppender> file;
  EXPECT_FALSE(store.open_append("log", &file).ok());
  // A failed open must not hand out an appender.
  EXPECT_EQ(file, nullptr);
}

}  // namespace
}  // namespace platform
