// The recording of a run: the data directory's and the state folder's
// operations in one log, each file under its host name.
#include <gtest/gtest.h>

#include <cerrno>

#include "testing/disk_image.h"
#include "testing/scenario.h"

namespace test_support {
namespace {

// Appends the handle to each operation's words, so that the expected list also checks which open a
// write belongs to; operations on a bare name show #0. The roots become labels because the
// temporary directories' paths are not known in advance.
std::vector<std::string> described(const OperationLog& log, Scenario& s) {
  PathNames names;
  names.add(s.dir().root(), "data");
  names.add(s.state_dir().root(), "state");
  std::vector<std::string> text;
  for (const Operation& op : log.operations()) {
    text.push_back(describe(op, names) + " #" + std::to_string(op.handle));
  }
  return text;
}

dos::Status write(dos::File& file, const std::string& bytes) {
  return file.write(bytes.data(), bytes.size());
}

TEST(Recording, EveryChangeOfTheDiskIsLoggedInOneOrder) {
  Scenario s;
  // The host names are in mixed case while the program asks in upper or lower case, so the log
  // must show the names the host holds.
  s.dir().make_dir("Mail");
  s.dir().write_file("Mail/Archer.M", "old");
  OperationLog log;
  s.record_operations(log);
  // Set after record_operations, which builds a new fault injector. The first write, "+1", passes
  // and the second, "failed", does not; it reaches neither the disk nor the log.
  s.files().fail_nth(dos::FaultOperation::kWrite, 2, ENOSPC);
  EXPECT_EQ(s.run([](platform::Host& h) {
    std::unique_ptr<dos::File> file;
    EXPECT_TRUE(
        h.files.open("MAIL\\ARCHER.M", dos::OpenMode::kUpdate, &file).ok());
    EXPECT_TRUE(file->seek(0, dos::Whence::kEnd).ok());
    EXPECT_TRUE(write(*file, "+1").ok());
    EXPECT_FALSE(write(*file, "failed").ok());
    // The file holds "old+1", 5 bytes, and is cut to "old+".
    EXPECT_TRUE(file->truncate(4).ok());
    EXPECT_TRUE(file->sync().ok());
    EXPECT_TRUE(file->close().ok());
    EXPECT_TRUE(h.files.open("new.tmp", dos::OpenMode::kCreate, &file).ok());
    EXPECT_TRUE(write(*file, "ab").ok());
    EXPECT_TRUE(file->close().ok());
    // NEW.TMP is found ignoring case and logged as new.tmp. There is no B.TXT yet, so the target
    // keeps the case given here.
    EXPECT_TRUE(h.files.rename("NEW.TMP", "B.TXT").ok());
    EXPECT_TRUE(h.files.remove("mail\\archer.m").ok());
    EXPECT_TRUE(h.files.sync_directory("MAIL\\").ok());

    std::unique_ptr<platform::StateAppender> journal;
    EXPECT_TRUE(h.state.create("j.new", &journal).ok());
    EXPECT_TRUE(journal->append("xy", 2).ok());
    EXPECT_TRUE(h.state.rename("j.new", "j").ok());
    // The appender was opened as j.new and is still logged under that name and #3, at offset 2
    // after "xy".
    EXPECT_TRUE(journal->append("z", 1).ok());
    EXPECT_TRUE(journal->sync().ok());
    EXPECT_TRUE(h.state.sync_folder().ok());
    std::unique_ptr<platform::StateAppender> again;
    // A second open of the same file gets its own handle, #4, and starts at the length 3 of "xyz".
    EXPECT_TRUE(h.state.open_append("j", &again).ok());
    EXPECT_TRUE(again->append("!", 1).ok());
    // k does not exist yet, so this open is logged as a create.
    EXPECT_TRUE(h.state.open_append("k", &again).ok());
    EXPECT_TRUE(h.state.remove("k").ok());
    return 0;
  }),
            0);
  // Seeks, closes and the failed write have no entry. The handles run on across both recorders: #1
  // and #2 are data files, #3 to #5 state files.
  EXPECT_EQ(described(log, s),
            (std::vector<std::string>{
                "open data/Mail/Archer.M #1",
                "write 2 bytes at 3 of data/Mail/Archer.M #1",
                "truncate data/Mail/Archer.M to 4 #1",
                "sync data/Mail/Archer.M #1",
                "create data/new.tmp #2",
                "write 2 bytes at 0 of data/new.tmp #2",
                "rename data/new.tmp to data/B.TXT #0",
                "remove data/Mail/Archer.M #0",
                "sync directory data/Mail #0",
                "create state/j.new #3",
                "write 2 bytes at 0 of state/j.new #3",
                "rename state/j.new to state/j #0",
                "write 1 bytes at 2 of state/j.new #3",
                "sync state/j.new #3",
                "sync directory state #0",
                "open state/j #4",
                "write 1 bytes at 3 of state/j #4",
                "create state/k #5",
                "remove state/k #0",
            }));
  // Read from the folder itself: appends logged under two names and two handles ended up in one
  // file.
  EXPECT_EQ(s.state_dir().read_file("j"), "xyz!");
}

}  // namespace
}  // namespace test_support
