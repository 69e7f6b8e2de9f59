#include "platform/dos/held_descriptors.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace dos {
namespace {

int new_descriptor() { return ::open("/dev/null", O_RDONLY | O_CLOEXEC); }

bool is_open(int fd) { return fcntl(fd, F_GETFD) != -1; }

// A descriptor comes back only in the generation it was held in; one held
// from an earlier generation, one beyond the capacity and all of them at
// the end are closed.
TEST(HeldDescriptors, GivesBackOnlyWhatStillHoldsAndClosesTheRest) {
  HeldDescriptors held(2);
  const int a = new_descriptor(), b = new_descriptor(), c = new_descriptor();
  held.hold(0, a, 7);
  EXPECT_EQ(held.take(0, 7), a);
  EXPECT_EQ(held.take(0, 7), -1);
  held.hold(0, a, 7);
  EXPECT_EQ(held.take(0, 8), -1);
  EXPECT_FALSE(is_open(a));

  const int d = new_descriptor();
  held.hold(1, b, 1);
  held.hold(2, c, 1);
  held.hold(3, d, 1);  // beyond the capacity: b, let go first, is closed
  EXPECT_FALSE(is_open(b));
  EXPECT_EQ(held.take(1, 1), -1);
  EXPECT_EQ(held.held_count(), 2u);

  const int e = new_descriptor();
  held.hold(2, e, 1);  // the place holds one already
  EXPECT_FALSE(is_open(e));
  EXPECT_EQ(held.take(2, 1), c);
  held.hold(2, c, 1);

  held.close_all();
  EXPECT_FALSE(is_open(c));
  EXPECT_FALSE(is_open(d));
  const int f = new_descriptor();
  held.hold(4, f, 1);
  EXPECT_FALSE(is_open(f));
  EXPECT_EQ(held.held_count(), 0u);
}

}  // namespace
}  // namespace dos
