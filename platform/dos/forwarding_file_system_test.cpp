/*
 * Checks that the two forwarding wrappers pass calls on unchanged. NotingFileSystem and NotingFile
 * stand in as the inner objects: they append a line per call to a shared list and return made-up
 * results. A test makes the calls through the wrapper, compares the results one by one, and at the
 * end compares the whole list, which also catches extra, missing or reordered calls. A call added
 * to the interfaces needs a noting override here and a line in the matching test.
 */
#include "platform/dos/forwarding_file_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace dos {
namespace {

using Calls = std::vector<std::string>;

// Notes each call with its arguments and answers with results that no
// default of the interface gives, so that a call the wrapper left to a
// default, or answered itself, shows in the notes or the result.
class NotingFile : public File {
 public:
  // The list is borrowed and must outlive the file.
  explicit NotingFile(Calls* calls) : calls_(calls) {}

  Status read(void* buf, size_t n, size_t* got) override {
    note("read " + std::to_string(n));
    // Writes one byte whatever n is, so the caller's buffer must hold at least one. The letter
    // differs from the one read_at gives, which tells the two calls apart.
    static_cast<char*>(buf)[0] = 'r';
    *got = 1;
    // Each call has an error number of its own, so a wrapper that forwarded to the wrong call
    // would return the wrong number.
    return Status::Error(201);
  }
  Status write(const void* buf, size_t n) override {
    note("write " + std::string(static_cast<const char*>(buf), n));
    return Status::Error(202);
  }
  Status seek(int64_t offset, Whence whence) override {
    // Only kEnd is spelled out in the note; kSet and kCurrent would look the same.
    note("seek " + std::to_string(offset) +
         (whence == Whence::kEnd ? " end" : ""));
    return Status::Error(203);
  }
  int64_t tell() const override {
    note("tell");
    return 42;
  }
  // File's default would call tell and then seek, and would return seek's 203 instead of 204.
  Status size(int64_t* bytes) override {
    note("size");
    *bytes = 9;
    return Status::Error(204);
  }
  Status read_at(int64_t offset, void* buf, size_t n, size_t* got) override {
    note("read_at " + std::to_string(offset) + " " + std::to_string(n));
    static_cast<char*>(buf)[0] = 'a';
    *got = 1;
    return Status::Error(205);
  }
  Status truncate(int64_t len) override {
    note("truncate " + std::to_string(len));
    return Status::Error(206);
  }
  Status sync() override {
    note("sync");
    return Status::Error(207);
  }
  Status close() override {
    note("close");
    return Status::Error(208);
  }

 private:
  // Const so that tell can use it; it changes the list pointed to, not the file.
  void note(const std::string& call) const { calls_->push_back(call); }

  Calls* calls_;
};

class NotingFileSystem : public FileSystem {
 public:
  // Noted from the const calls too.
  mutable Calls calls;
  // Not owned: the file belongs to the caller of open, and the pointer is kept only to compare
  // identities.
  const File* opened = nullptr;

  Status open(const std::string& path, OpenMode mode,
              std::unique_ptr<File>* file) override {
    note("open " + path + (mode == OpenMode::kUpdate ? " update" : ""));
    *file = std::make_unique<NotingFile>(&calls);
    opened = file->get();
    // Hands out a file and an error together, which a real open does not do, so that the test sees
    // both pass through the wrapper.
    return Status::Error(101);
  }
  Status remove(const std::string& path) override {
    note("remove " + path);
    return Status::Error(102);
  }
  Status rename(const std::string& from, const std::string& to) override {
    note("rename " + from + " " + to);
    return Status::Error(103);
  }
  bool exists(const std::string& path) override {
    note("exists " + path);
    // True here and in infer_drive, since the interface's default for infer_drive answers false.
    return true;
  }
  Status find(const std::string& pattern,
              std::vector<FoundFile>* found) override {
    note("find " + pattern);
    found->push_back(FoundFile{"FOUND.TXT", 3});
    return Status::Error(104);
  }
  bool infer_drive(const std::string& found_in,
                   const std::string& named_dir) override {
    note("infer_drive " + found_in + " " + named_dir);
    return true;
  }
  std::string unmapped_path() const override {
    note("unmapped_path");
    // Not empty, because the interface's default returns an empty string.
    return "X:\\UNMAPPED";
  }
  std::optional<DriveMapping> guessed_directory() const override {
    note("guessed_directory");
    DriveMapping guess;
    guess.host_dir = "/guessed";
    return guess;
  }
  Status host_directory(const std::string& dos_dir,
                        std::string* host_path) override {
    note("host_directory " + dos_dir);
    *host_path = "/host";
    return Status::Error(105);
  }
  Status directory_identity(const std::string& dos_dir,
                            DirectoryIdentity* identity) override {
    note("directory_identity " + dos_dir);
    identity->inode = 7;
    return Status::Error(106);
  }
  Status sync_directory(const std::string& dos_dir) override {
    note("sync_directory " + dos_dir);
    // An error, because the interface's default reports success.
    return Status::Error(107);
  }

 private:
  void note(const std::string& call) const { calls.push_back(call); }
};

TEST(ForwardingFileSystemTest, EveryCallReachesTheInnerFileSystem) {
  NotingFileSystem inner;
  ForwardingFileSystem fs(inner);

  std::unique_ptr<File> file;
  EXPECT_EQ(fs.open("A.TXT", OpenMode::kUpdate, &file).error, 101);
  // The same object, not a wrapped one: ForwardingFileSystem leaves opened files as they are.
  EXPECT_EQ(file.get(), inner.opened);
  EXPECT_EQ(fs.remove("B.TXT").error, 102);
  EXPECT_EQ(fs.rename("C.TXT", "D.TXT").error, 103);
  EXPECT_TRUE(fs.exists("E.TXT"));
  std::vector<FoundFile> found;
  EXPECT_EQ(fs.find("*.TXT", &found).error, 104);
  // Stops the test here if the list is empty, before found[0] is used.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].name, "FOUND.TXT");
  EXPECT_TRUE(fs.infer_drive("C:\\PARAMS", "D:\\DATA"));
  EXPECT_EQ(fs.unmapped_path(), "X:\\UNMAPPED");
  // guessed_directory is called here and again on the next line, which is why the expected list
  // holds it twice.
  ASSERT_TRUE(fs.guessed_directory().has_value());
  EXPECT_EQ(fs.guessed_directory()->host_dir, "/guessed");
  std::string host_path;
  EXPECT_EQ(fs.host_directory("C:\\H", &host_path).error, 105);
  EXPECT_EQ(host_path, "/host");
  DirectoryIdentity identity;
  EXPECT_EQ(fs.directory_identity("C:\\I", &identity).error, 106);
  EXPECT_EQ(identity.inode, 7u);
  EXPECT_EQ(fs.sync_directory("C:\\S").error, 107);

  // The order must match the calls above exactly; the notes carry the arguments, so swapped names
  // in rename or infer_drive would show.
  EXPECT_EQ(
      inner.calls,
      (Calls{"open A.TXT update", "remove B.TXT", "rename C.TXT D.TXT",
             "exists E.TXT", "find *.TXT", "infer_drive C:\\PARAMS D:\\DATA",
             "unmapped_path", "guessed_directory", "guessed_directory",
             "host_directory C:\\H", "directory_identity C:\\I",
             "sync_directory C:\\S"}));
}

TEST(ForwardingFileTest, EveryCallReachesTheInnerFile) {
  // Declared before the file that writes to it, so it is destroyed after it.
  Calls calls;
  ForwardingFile file(std::make_unique<NotingFile>(&calls));

  char buf[4] = {};
  size_t got = 0;
  EXPECT_EQ(file.read(buf, 4, &got).error, 201);
  EXPECT_EQ(got, 1u);
  EXPECT_EQ(buf[0], 'r');
  EXPECT_EQ(file.write("ab", 2).error, 202);
  // Uses kEnd because that is the value the note shows; a dropped whence would leave "seek 5".
  EXPECT_EQ(file.seek(5, Whence::kEnd).error, 203);
  EXPECT_EQ(file.tell(), 42);
  int64_t bytes = 0;
  EXPECT_EQ(file.size(&bytes).error, 204);
  EXPECT_EQ(bytes, 9);
  // Reset because read has already set it to 1; otherwise the check below would pass even if
  // read_at left it alone.
  got = 0;
  EXPECT_EQ(file.read_at(6, buf, 4, &got).error, 205);
  EXPECT_EQ(got, 1u);
  EXPECT_EQ(buf[0], 'a');
  EXPECT_EQ(file.truncate(8).error, 206);
  EXPECT_EQ(file.sync().error, 207);
  EXPECT_EQ(file.close().error, 208);

  // size and read_at arrive as themselves, not as File's seeks around a
  // tell or a read.
  EXPECT_EQ(calls, (Calls{"read 4", "write ab", "seek 5 end", "tell", "size",
                          "read_at 6 4", "truncate 8", "sync", "close"}));
}

}  // namespace
}  // namespace dos
