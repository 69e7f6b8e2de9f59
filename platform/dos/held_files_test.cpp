#include "platform/dos/held_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <string>

#include "testing/temp_dir.h"

namespace dos {
namespace {

int new_descriptor() { return ::open("/dev/null", O_RDONLY | O_CLOEXEC); }

bool is_open(int fd) { return fcntl(fd, F_GETFD) != -1; }

// A descriptor comes back only in the generation it was held in, and only
// to one file at a time; one held from an earlier generation, one beyond
// the capacity and all of them at the end are closed.
TEST(HeldFiles, GivesBackOnlyWhatStillHoldsAndClosesTheRest) {
  HeldFiles held(2);
  const int a = new_descriptor(), b = new_descriptor(), c = new_descriptor();
  ASSERT_TRUE(held.adopt(0, a, 7));
  EXPECT_EQ(held.take(0, 7), -1);  // in use
  held.let_go(0);
  EXPECT_EQ(held.take(0, 7), a);
  held.let_go(0);
  EXPECT_EQ(held.take(0, 8), -1);
  EXPECT_FALSE(is_open(a));

  const int d = new_descriptor();
  for (auto [place, fd] : {std::pair{1, b}, {2, c}, {3, d}}) {
    ASSERT_TRUE(held.adopt(place, fd, 1));
    held.let_go(place);
  }
  // Beyond the capacity: b, let go first, is closed.
  EXPECT_FALSE(is_open(b));
  EXPECT_EQ(held.take(1, 1), -1);
  EXPECT_EQ(held.held_count(), 2u);
  EXPECT_FALSE(held.adopt(2, new_descriptor(), 1));  // the place holds one

  EXPECT_EQ(held.take(2, 1), c);
  held.close_all();
  EXPECT_TRUE(is_open(c));  // in use until let go
  EXPECT_FALSE(is_open(d));
  held.let_go(2);
  EXPECT_FALSE(is_open(c));
  EXPECT_EQ(held.held_count(), 0u);
}

// Bytes appended are handed to the host in one piece where they belong:
// when asked, when the tail grows long, at the file's end as it is now
// when someone else changed it, and at the end.
TEST(HeldFiles, HandsEveryTailToTheHostWhereItBelongs) {
  test_support::TempDir dir;
  dir.write_file("A.M", "0123");
  const std::string path = dir.path("A.M");
  HeldFiles held(4);
  ASSERT_TRUE(held.adopt(0, ::open(path.c_str(), O_RDWR | O_CLOEXEC), 1));
  ASSERT_TRUE(held.append(0, 4, "ab", 2).ok());
  ASSERT_TRUE(held.append(0, 6, "cd", 2).ok());
  EXPECT_EQ(held.tail_at(0), 4);
  EXPECT_EQ(held.tail(0), "abcd");
  EXPECT_EQ(dir.read_file("A.M"), "0123");
  ASSERT_TRUE(held.hand_over(0).ok());
  EXPECT_EQ(dir.read_file("A.M"), "0123abcd");
  EXPECT_EQ(held.tail(0), "");

  // Someone else appends while the tail is held: it goes after what they
  // wrote.
  ASSERT_TRUE(held.append(0, 8, "ef", 2).ok());
  dir.write_file("A.M", "0123abcdXY");
  ASSERT_TRUE(held.hand_over(0).ok());
  EXPECT_EQ(dir.read_file("A.M"), "0123abcdXYef");

  // A long tail goes by itself.
  const std::string block(40 * 1024, 'z');
  ASSERT_TRUE(held.append(0, 12, block.data(), block.size()).ok());
  ASSERT_TRUE(held.append(0, 12 + 40 * 1024, block.data(), block.size()).ok());
  EXPECT_EQ(dir.read_file("A.M").size(), 12 + 40 * 1024u);
  EXPECT_EQ(held.tail(0).size(), 40 * 1024u);

  held.let_go(0);
  held.close_all();
  EXPECT_EQ(dir.read_file("A.M"), "0123abcdXYef" + block + block);
}

// The soft limit on open files rises toward the hard one, and with it the
// number of descriptors a table may hold.
TEST(HeldFiles, AProcessMakesRoomForTheDescriptorsItHolds) {
  struct rlimit was;
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &was), 0);
  if (was.rlim_max != RLIM_INFINITY && was.rlim_max < 2048)
    GTEST_SKIP() << "the hard limit leaves no room to raise";
  struct rlimit low = was;
  low.rlim_cur = 512;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  EXPECT_EQ(HeldFiles::capacity_for_this_process(), (512u - 256u) / 2);
  HeldFiles::raise_limit_for_this_process();
  struct rlimit now;
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &now), 0);
  EXPECT_GE(now.rlim_cur, 2048u);
  EXPECT_GT(HeldFiles::capacity_for_this_process(), 512u);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &was), 0);
}

}  // namespace
}  // namespace dos
