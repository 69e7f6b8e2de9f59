/*
 * Translates errno values to DOS error numbers in a single switch that keeps no state; an errno
 * without a case of its own becomes the general failure, 31.
 */
#include "platform/dos/status.h"

#include <cerrno>

namespace dos {

int dos_error_from_errno(int err) {
  switch (err) {
    case 0:
      return kOk;
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return kAccessDenied;
    case EBADF:
      return kInvalidHandle;
    case ENOMEM:
      return kOutOfMemory;
    case EXDEV:
      return kNotSameDevice;
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    // Compiled only where the two values differ, since equal ones would be a duplicate case label.
    case EWOULDBLOCK:
#endif
    case EBUSY:
      return kSharingViolation;
    case ENOSPC:
      return kDiskFull;
    case EEXIST:
      return kFileExists;
    default:
      return kGeneralFailure;
  }
}

}  // namespace dos
