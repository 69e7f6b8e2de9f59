/*
 * Checks the translation from errno to DOS error numbers row by row, and that a status tells "not
 * found" from other failures. The expected numbers are written out as literals, so changing an
 * enumerator's value by accident fails here.
 */
#include "platform/dos/status.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace dos {
namespace {

// EIO, ELOOP and EDQUOT stand for errnos without a case of their own; an exceeded quota is thus
// 31, not the 39 of a full disk.
TEST(DosErrorFromErrno, MapsEveryTabulatedErrno) {
  struct Case {
    int err;
    const char* name;
    int dos;
  } cases[] = {
      {ENOENT, "ENOENT", 2},
      {ENOTDIR, "ENOTDIR", 3},
      {ENAMETOOLONG, "ENAMETOOLONG", 3},
      {EMFILE, "EMFILE", 4},
      {ENFILE, "ENFILE", 4},
      {EACCES, "EACCES", 5},
      {EPERM, "EPERM", 5},
      {EROFS, "EROFS", 5},
      {EISDIR, "EISDIR", 5},
      {EBADF, "EBADF", 6},
      {ENOMEM, "ENOMEM", 8},
      {EXDEV, "EXDEV", 17},
      {EAGAIN, "EAGAIN", 32},
      {EBUSY, "EBUSY", 32},
      {ENOSPC, "ENOSPC", 39},
      {EEXIST, "EEXIST", 80},
      {EIO, "EIO", 31},
      {ELOOP, "ELOOP", 31},
      {EDQUOT, "EDQUOT", 31},
      {0, "0", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dos_error_from_errno(c.err), c.dos) << c.name;
  }
}

TEST(Status, KeepsNotFoundApartFromOtherFailures) {
  EXPECT_TRUE(Status::Ok().ok());
  EXPECT_TRUE(Status::Error(kFileNotFound).not_found());
  EXPECT_TRUE(Status::Error(kPathNotFound).not_found());
  EXPECT_FALSE(Status::Error(kAccessDenied).not_found());
  EXPECT_FALSE(Status::Error(kAccessDenied).ok());
}

}  // namespace
}  // namespace dos
