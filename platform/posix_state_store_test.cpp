/*
 * Runs the state store on real files in a temporary folder, and checks the choice of that folder
 * from made-up environments. The store tests look at results through the store's own calls, so a
 * write is verified by a later read. Links, pipes and directories are made directly, since the
 * store itself does not create such files.
 */
#include "platform/posix_state_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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
  // Neither "state" nor "pigeon" exists yet: the first read finds nothing, and open_append then
  // has to make both levels.
  PosixStateStore store(dir.path("state/pigeon"));
  std::string bytes;
  EXPECT_TRUE(store.read("log", &bytes).not_found());

  std::unique_ptr<StateAppender> file;
  ASSERT_TRUE(store.open_append("log", &file).ok());
  ASSERT_TRUE(file->append("ab", 2).ok());
  // Closing and opening again shows that the second open adds after "ab" instead of writing over
  // it.
  file.reset();
  ASSERT_TRUE(store.open_append("log", &file).ok());
  ASSERT_TRUE(file->append("cd", 2).ok());
  ASSERT_TRUE(file->sync().ok());
  ASSERT_TRUE(store.read("log", &bytes).ok());
  EXPECT_EQ(bytes, "abcd");

  // The earlier appender is still open here; create() lets go of it before it opens the file
  // again.
  ASSERT_TRUE(store.create("log", &file).ok());
  ASSERT_TRUE(store.read("log", &bytes).ok());
  EXPECT_EQ(bytes, "") << "create starts the file afresh";

  ASSERT_TRUE(store.rename("log", "old").ok());
  EXPECT_TRUE(store.read("log", &bytes).not_found());
  ASSERT_TRUE(store.remove("old").ok());
  EXPECT_TRUE(store.remove("old").not_found());
}

TEST(PosixStateStore, ALockIsHeldByOneHolderAtATime) {
  TempDir dir;
  PosixStateStore store(dir.path("state/pigeon"));
  std::unique_ptr<StateLock> first, second;
  ASSERT_TRUE(store.lock("dir.lock", &first).ok());
  EXPECT_EQ(store.lock("dir.lock", &second).error, dos::kSharingViolation);
  EXPECT_EQ(second, nullptr);
  // Destroying the holder closes its descriptor, which is all that it takes to free the lock.
  first.reset();
  EXPECT_TRUE(store.lock("dir.lock", &second).ok()) << "let go with its holder";
  EXPECT_TRUE(store.sync_folder().ok());
}

TEST(PosixStateStore, AStateFileThatIsNotARegularFileIsNotRead) {
  TempDir dir;
  PosixStateStore store(dir.root());
  dir.make_dir("folder");
  // /dev/zero has no end, so reading through the link would never finish.
  ASSERT_EQ(symlink("/dev/zero", dir.path("link").c_str()), 0);
  // Nobody opens the pipe for writing, so a plain blocking open for reading would hang the test.
  ASSERT_EQ(mkfifo(dir.path("fifo").c_str(), 0600), 0);
  for (const char* name : {"folder", "link", "fifo"}) {
    // Starts non-empty to show that a refused read still clears the caller's string.
    std::string bytes = "x";
    EXPECT_EQ(store.read(name, &bytes).error, dos::kAccessDenied) << name;
    EXPECT_EQ(bytes, "") << name;
  }
}

TEST(PosixStateStore, WithoutAFolderEveryCallFails) {
  PosixStateStore store("");
  EXPECT_FALSE(store.available());
  std::unique_ptr<StateAppender> file;
  EXPECT_FALSE(store.open_append("log", &file).ok());
  EXPECT_EQ(file, nullptr);
}

}  // namespace
}  // namespace platform
